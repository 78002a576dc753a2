#include "terrain/tracing.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "platform/parallel.h"
#include "terrain/diffraction.h"
#include "terrain/families.h"
#include "terrain/smoothing.h"

namespace terrain {
namespace {

// What makes a point a wedge.
constexpr double least_bend_rad = 0.02 * DEG;
constexpr double least_face_wavelengths = 0.01;
// Ground must stand this far above a line of sight to block it.
constexpr double sight_allowance_ft = 0.0001;

// Launches go down far enough to meet the slope below a brink and leave off it at up to 30 degrees.
constexpr int lowest_launch_step = -60 * bins_per_degree;

// The rays of a fan that leave unreflected do so on the bin angles from half a degree above the wedge's far
// face. Those that reflect are followed from just above the face, so that what the ground beyond reflects
// reaches the face.
constexpr double fan_start_rad = 0.5 * DEG;
constexpr double fan_face_clearance_rad = 1e-4;
// Weaker rays than this add nothing that shows, however many there are.
constexpr double weakest_diffraction = 0.02;
constexpr double highest_diffracted_exit_rad = 30 * DEG + 1e-9;  // however a ray at just 30 degrees rounds
constexpr int highest_diffracted_bin = 30 * bins_per_degree;
constexpr double diffracted_allowance_ft = 0.001;

// Each thread that traces fans costs about 0.7 MB; beyond four, they cost more memory than they save time.
constexpr std::size_t fan_threads = 4;

// A launch along the line from its antenna to a wedge is left to that wedge's fan.
constexpr double wedge_ray_width_rad = 1e-7;

// The compound search steps its launch down until the reflected ray passes from one side of the wedge's top
// to the other, then halves that step until the ray clears the top by no more than the tolerance.
constexpr double search_step_rad = 0.025 * DEG;
constexpr int most_search_steps = 1000;
constexpr int most_halvings = 60;
constexpr double search_tolerance_ft = 0.1;

bool is_reflected(const History& history) { return !history.spans.empty() && !history.is_thrown_back; }

struct Antenna {
  double height_ft;  ///< above the profile's datum
  /// By point, the elevation of a wedge that the antenna sees; 0 for any other point.
  std::vector<double> WEDGEANG;
  /// The wedge of the last compound search.
  std::size_t KLAST = 0;
};

class Tracer {
 public:
  Tracer(const Site& site, const TraceListener& tell, FanRays& fans)
      : site_(site), points_(site.profile), tell_(tell), fans_(fans.over(site)) {
    for (std::size_t i = 1; i < points_.size(); ++i) spans_.emplace_back(points_[i - 1], points_[i]);
    for (std::size_t i = 0; i < points_.size(); ++i) WEDGEPT.push_back(is_wedge(i));
    for (double height_ft : site.HANT) {
      antennas_.push_back({points_.front().HG + height_ft, std::vector<double>(points_.size())});
    }
  }

  TracedRays run() && {
    tell_(TraceEvent::diffractions_begin);
    trace_fans();
    for (std::size_t point = 0; point < points_.size(); ++point) {
      if (!WEDGEPT[point]) continue;
      for (Antenna& antenna : antennas_) diffract_direct_ray(antenna, point);
    }
    tell_(TraceEvent::reflections_begin);
    for (Antenna& antenna : antennas_) launch_all(antenna);
    return std::move(rays_);
  }

 private:
  const Span& span_before(std::size_t point) const { return spans_[point - 1]; }
  const Span& span_after(std::size_t point) const { return spans_[point]; }

  bool is_wedge(std::size_t point) const {
    if (point == 0 || point == spans_.size()) return false;
    const Span& near_face = span_before(point);
    return std::abs(span_after(point).angle_rad - near_face.angle_rad) > least_bend_rad &&
           near_face.whole_length_ft() > least_face_wavelengths * wavelength_ft(site_.FREQ);
  }

  /// The field of one antenna, which has its share of the power and a beam with nulls at 60 degrees.
  double antenna_field(double elevation_rad) const {
    const double ANORM = 1 / std::sqrt(static_cast<double>(antennas_.size()));
    return std::cos(1.5 * elevation_rad) * ANORM;
  }

  Ray ray_from(const Antenna& antenna, double elevation_rad) const {
    return {antenna.height_ft, elevation_rad, antenna_field(elevation_rad)};
  }

  void diffract_direct_ray(Antenna& antenna, std::size_t wedge) {
    const ProfilePoint& top = points_[wedge];
    const double rise_ft = top.HG - antenna.height_ft;
    const double elevation_rad = SLOPEANG(top.DG, rise_ft);
    const auto blocks_sight = [&, slope = std::tan(elevation_rad)](const ProfilePoint& point) {
      return point.HG >= antenna.height_ft + point.DG * slope + sight_allowance_ft;
    };
    if (std::ranges::any_of(std::span(points_).first(wedge), blocks_sight)) return;

    antenna.WEDGEANG[wedge] = elevation_rad;
    const Ray arriving(top.HG, elevation_rad, antenna_field(elevation_rad), std::hypot(top.DG, rise_ft));
    spread_fan(wedge, arriving);
  }

  /// Sends diffracted rays from a wedge, from its far face up to where they leave above 30 degrees, with the
  /// field that arrives at its top.
  void spread_fan(std::size_t wedge, const Ray& arriving) {
    const double near_face_rad = span_before(wedge).angle_rad;
    const double WA = pi - near_face_rad + span_after(wedge).angle_rad;
    const double PHIP = near_face_rad - arriving.direction_rad();
    const double DIST = arriving.path_ft() / wavelength_ft(site_.FREQ);
    const Complex arrival = arriving.amplitude() * std::polar(1.0, WAVENO * arriving.path_ft());
    for (const FanRay& ray : fan_rays(wedge)) {
      const Complex coefficient = WEDGE(PHIP, WA, near_face_rad + pi - ray.direction_rad, DIST);
      if (std::abs(coefficient) < weakest_diffraction) continue;
      rays_.DIFMAT.push_back({ray.exit.bin, ray.exit.field * arrival * std::conj(coefficient)});
    }
  }

  /// The fans of every wedge, traced side by side, since each needs only the ground.
  void trace_fans() {
    std::vector<std::size_t> wedges;
    for (std::size_t point = 0; point < points_.size(); ++point) {
      if (WEDGEPT[point] && !fans_[point]) wedges.push_back(point);
    }
    platform::for_each_index_in_parallel(wedges.size(), fan_threads,
                                         [&](std::size_t i) { fan_rays(wedges[i]); });
  }

  /// The rays that leave a wedge's top and then the profile, whatever arrives there: those that leave
  /// unreflected do so on the bin angles, and of those that reflect, each bin gets the one of each family
  /// that leaves at its angle. Found once for every fan that the wedge spreads.
  const std::vector<FanRay>& fan_rays(std::size_t wedge) {
    if (fans_[wedge]) return *fans_[wedge];
    const double top_ft = points_[wedge].HG;
    const double far_face_rad = span_after(wedge).angle_rad;
    const auto walk_from_top = [&](double direction_rad) {
      return walk_of({top_ft, direction_rad}, wedge, diffracted_allowance_ft);
    };
    std::vector<FanRay>& rays = fans_[wedge].emplace();
    const auto keep = [&](double direction_rad, const Ray& ray) {
      if (ray.direction_rad() < 0 || ray.direction_rad() > highest_diffracted_exit_rad) return;
      rays.push_back({direction_rad, ray.leave(site_)});
    };

    std::vector<Sample> samples;
    if (far_face_rad + fan_face_clearance_rad <= highest_diffracted_exit_rad) {
      samples.push_back({far_face_rad + fan_face_clearance_rad,
                         walk_from_top(far_face_rad + fan_face_clearance_rad).history});
    }
    // A ray that leaves on a bin angle is not split between two bins, nor put on the far side of a boundary.
    const double lowest_rad = far_face_rad + fan_start_rad;
    const double first_rad = (std::floor(lowest_rad / bin_width_rad + 1e-9) + 1) * bin_width_rad;
    for (int i = 0; first_rad + i * bin_width_rad <= highest_diffracted_exit_rad; ++i) {
      const double direction_rad = first_rad + i * bin_width_rad;
      Ray ray(top_ft, direction_rad, 1);
      History history = follow_diffracted_ray(ray, wedge);
      if (history.spans.empty()) keep(direction_rad, ray);
      samples.push_back({direction_rad, std::move(history)});
    }

    for (const Family& family : families_of(samples, walk_from_top)) {
      if (!is_reflected(family.history)) continue;
      for (const Solved& solved : solved_starts(family, spans_, samples, 1, highest_diffracted_bin)) {
        Ray ray(top_ft, solved.start_rad, 1);
        if (follow_diffracted_ray(ray, wedge) == family.history) keep(solved.start_rad, ray);
      }
    }
    return rays;
  }

  /// Adds a crossing of a span to a history; true when it ends the walk.
  static bool ends_walk(History& history, std::size_t span, Crossing crossing) {
    if (crossing == Crossing::clear) return false;
    history.spans.push_back(span);
    history.is_thrown_back = crossing == Crossing::thrown_back;
    return history.is_thrown_back;
  }

  /// Follows a diffracted ray from its wedge to the end of the profile, or until the ground turns it back.
  History follow_diffracted_ray(Ray& ray, std::size_t wedge) const {
    History history;
    for (std::size_t span = wedge; span < spans_.size(); ++span) {
      if (ends_walk(history, span, ray.cross(spans_[span], site_, diffracted_allowance_ft))) break;
    }
    return history;
  }

  /// What the ground does to a course from a span on, as a ray's walk finds it, with its clearances.
  Walk walk_of(Course course, std::size_t first_span, double allowance_ft) const {
    Walk walk;
    walk.clearance_ft.resize(spans_.size());
    for (std::size_t span = first_span; span < spans_.size(); ++span) {
      const Course::Crossed crossed = course.cross(spans_[span], allowance_ft);
      walk.clearance_ft[span] = crossed.clearance_ft;
      if (ends_walk(walk.history, span, crossed.crossing)) break;
    }
    return walk;
  }

  struct LaunchWalk {
    History history;
    std::optional<ExitRay> exit;  ///< none for a launch that is left to a wedge's fan or thrown back
  };

  /// The launches of one antenna. Those that go up and leave unreflected are the direct rays of their bins;
  /// of those that reflect, whichever way they started, each bin gets the one of each family that leaves at
  /// its angle.
  void launch_all(Antenna& antenna) {
    std::vector<Sample> samples;
    std::vector<ExitRay> direct;
    for (int step = lowest_launch_step; step <= highest_bin; ++step) {
      LaunchWalk walk = follow_launch(antenna, step * bin_width_rad, true);
      if (step > 0 && walk.history.spans.empty() && walk.exit) direct.push_back(*walk.exit);
      samples.push_back({step * bin_width_rad, std::move(walk.history)});
    }
    const auto walk_from_antenna = [&](double launch_rad) {
      return walk_of({antenna.height_ft, launch_rad}, 0, 0);
    };
    for (const Family& family : families_of(samples, walk_from_antenna)) {
      if (!is_reflected(family.history)) continue;
      for (const Solved& solved : solved_starts(family, spans_, samples, 1, highest_bin)) {
        const LaunchWalk walk = follow_launch(antenna, solved.start_rad, false);
        if (walk.exit && walk.history == family.history) rays_.launches.push_back({true, *walk.exit});
      }
    }
    for (const ExitRay& ray : direct) rays_.launches.push_back({false, ray});
  }

  /// Follows a launch over the ground. The first reflection of a grid launch that aims at a wedge beyond the
  /// last one searched starts a compound search, when `may_search` is set.
  LaunchWalk follow_launch(Antenna& antenna, double launch_rad, bool may_search) {
    LaunchWalk walk;
    bool is_on_wedge_ray = false;
    Ray ray = ray_from(antenna, launch_rad);
    for (std::size_t point = 1; point < points_.size(); ++point) {
      const double wedge_rad = antenna.WEDGEANG[point];
      is_on_wedge_ray |= wedge_rad != 0 && std::abs(wedge_rad - ray.direction_rad()) < wedge_ray_width_rad;

      const Crossing crossing = ray.cross(span_before(point), site_);
      if (crossing == Crossing::clear) continue;
      if (ends_walk(walk.history, point - 1, crossing)) return walk;
      if (!may_search || is_on_wedge_ray || point <= antenna.KLAST) continue;
      if (const auto wedge = wedge_in_the_way(ray, point)) {
        antenna.KLAST = *wedge;
        may_search = false;
        diffract_reflected_ray(antenna, launch_rad, *wedge);
      }
    }
    if (!is_on_wedge_ray) walk.exit = ray.leave(site_);
    return walk;
  }

  /// The first wedge beyond a point that the ray's straight line does not pass over.
  std::optional<std::size_t> wedge_in_the_way(Ray ray, std::size_t point) const {
    while (++point < points_.size()) {
      ray.fly_over(span_before(point));
      if (WEDGEPT[point] && ray.height_ft() <= points_[point].HG) return point;
    }
    return std::nullopt;
  }

  /// The compound search: finds the launch whose reflection grazes the wedge's top, and spreads a fan from
  /// there with what that ray brings. If no launch below `launch_rad` grazes it, the wedge makes no fan.
  void diffract_reflected_ray(const Antenna& antenna, double launch_rad, std::size_t wedge) {
    tell_(TraceEvent::compound_search_begins);
    if (const auto grazing = grazing_trial(antenna, launch_rad, wedge)) spread_fan(wedge, *grazing);
  }

  std::optional<Ray> grazing_trial(const Antenna& antenna, double launch_rad, std::size_t wedge) const {
    const double top_ft = points_[wedge].HG;
    const auto clears = [top_ft](const Ray& trial) { return trial.height_ft() >= top_ft; };
    const auto grazes = [&](const Ray& trial) {
      return clears(trial) && trial.height_ft() - top_ft <= search_tolerance_ft;
    };

    double higher_rad = launch_rad;
    Ray higher = trial_ray(antenna, higher_rad, wedge);
    if (grazes(higher)) return higher;
    for (int step = 1; step <= most_search_steps; ++step) {
      const double lower_rad = launch_rad - step * search_step_rad;
      const Ray lower = trial_ray(antenna, lower_rad, wedge);
      if (clears(lower) == clears(higher)) {
        higher_rad = lower_rad;
        higher = lower;
        continue;
      }
      // Halve the step, keeping a trial on each side of the top.
      const bool lower_clears = clears(lower);
      double clear_rad = lower_clears ? lower_rad : higher_rad;
      double blocked_rad = lower_clears ? higher_rad : lower_rad;
      Ray clearing = lower_clears ? lower : higher;
      for (int halving = 0; !grazes(clearing); ++halving) {
        if (halving == most_halvings) return std::nullopt;  // the reflection jumps across the top
        const double middle_rad = (clear_rad + blocked_rad) / 2;
        Ray middle = trial_ray(antenna, middle_rad, wedge);
        if (clears(middle)) {
          clear_rad = middle_rad;
          clearing = std::move(middle);
        } else {
          blocked_rad = middle_rad;
        }
      }
      return clearing;
    }
    return std::nullopt;
  }

  /// A trial launch, followed with its reflections up to the wedge's near face and then straight over that
  /// face.
  Ray trial_ray(const Antenna& antenna, double launch_rad, std::size_t wedge) const {
    Ray ray = ray_from(antenna, launch_rad);
    for (const Span& span : std::span(spans_).first(wedge - 1)) {
      if (ray.cross(span, site_) == Crossing::thrown_back) ray.turn_to(-pi / 2);
    }
    ray.fly_over(span_before(wedge));
    return ray;
  }

  const Site& site_;
  const Profile& points_;
  const TraceListener& tell_;
  const double WAVENO = wave_number(site_.FREQ);
  std::vector<Span> spans_;
  std::vector<bool> WEDGEPT;  ///< by point, whether it is a wedge
  std::vector<Antenna> antennas_;
  /// By point, the rays of a wedge's fan, once it has spread one.
  std::vector<std::optional<std::vector<FanRay>>>& fans_;
  TracedRays rays_;
};

}  // namespace

std::vector<std::optional<std::vector<FanRay>>>& FanRays::over(const Site& smoothed_site) {
  if (smoothed_site.profile != profile_ || smoothed_site.FREQ != FREQ_ || smoothed_site.earth != earth_) {
    profile_ = smoothed_site.profile;
    FREQ_ = smoothed_site.FREQ;
    earth_ = smoothed_site.earth;
    by_point_.assign(profile_.size(), std::nullopt);
  }
  return by_point_;
}

TracedRays trace_rays(Site site, const TraceListener& tell, FanRays& fans) {
  const double LAMBDA = wavelength_ft(site.FREQ);
  site.profile = smoothed(without_unseen_roughness(site.profile, least_seen_wavelengths * LAMBDA), LAMBDA);
  return Tracer(site, tell, fans).run();
}

}  // namespace terrain
