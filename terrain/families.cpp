#include "terrain/families.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace terrain {
namespace {

/// The first span whose end two rays pass on different sides, if they part there.
std::optional<std::size_t> parting_span(const History& one, const History& other) {
  const auto [one_end, other_end] = std::ranges::mismatch(one.spans, other.spans);
  if (one_end != one.spans.end() && other_end != other.spans.end()) return std::min(*one_end, *other_end);
  // One history goes on past the other's end: a reflection that the other did not have, unless the other
  // was thrown back there, which no clearance tells.
  if (one_end != one.spans.end() && !other.is_thrown_back) return *one_end;
  if (other_end != other.spans.end() && !one.is_thrown_back) return *other_end;
  return std::nullopt;
}

/// The weights of a boundary's two ends in the next guess. An end that stays put for a second round while the
/// other moves weighs half as much, so that a clearance that bends cannot hold the guesses to one side (the
/// Illinois rule).
class EndWeights {
 public:
  double low() const { return low_; }
  double high() const { return high_; }

  void after_round(bool low_moved, bool high_moved) {
    const bool only_low = low_moved && !high_moved, only_high = high_moved && !low_moved;
    low_ = only_high ? (last_was_only_high_ ? low_ / 2 : low_) : 1;
    high_ = only_low ? (last_was_only_low_ ? high_ / 2 : high_) : 1;
    last_was_only_low_ = only_low;
    last_was_only_high_ = only_high;
  }

 private:
  double low_ = 1, high_ = 1;
  bool last_was_only_low_ = false, last_was_only_high_ = false;
};

class FamilyFinder {
 public:
  explicit FamilyFinder(const WalkOf& walk_of) : walk_of_(walk_of) {}

  std::vector<Family> run(const std::vector<Sample>& samples) && {
    std::optional<Probe> last;  // the walk of the sample before, where a boundary needed it
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i > 0 && samples[i].history != samples[i - 1].history) {
        if (!last || last->start_rad != samples[i - 1].start_rad) last = probe(samples[i - 1].start_rad);
        Probe high = probe(samples[i].start_rad);
        split(std::move(*last), high);
        last = std::move(high);
      }
      extend(samples[i].start_rad, samples[i].history);
    }
    return std::move(families_);
  }

 private:
  struct Probe {
    double start_rad;
    Walk walk;
  };

  Probe probe(double start_rad) const { return {start_rad, walk_of_(start_rad)}; }

  void extend(double start_rad, const History& history) {
    if (families_.empty() || families_.back().history != history) {
      families_.push_back({history, start_rad, start_rad});
    } else {
      families_.back().highest_rad = start_rad;
    }
  }

  /// Where the clearance of the span at which the rays part falls to 0, on the straight line between them
  /// with each end's clearance taken at its weight.
  static std::optional<double> crossing_guess(const Probe& low, double low_weight, const Probe& high,
                                              double high_weight) {
    const auto span = parting_span(low.walk.history, high.walk.history);
    if (!span || *span >= low.walk.clearance_ft.size() || *span >= high.walk.clearance_ft.size()) return {};
    const double low_ft = low.walk.clearance_ft[*span], high_ft = high.walk.clearance_ft[*span];
    if ((low_ft > 0) == (high_ft > 0)) return {};
    const double weighed_low_ft = low_weight * low_ft, weighed_high_ft = high_weight * high_ft;
    return low.start_rad +
           (high.start_rad - low.start_rad) * (weighed_low_ft / (weighed_low_ft - weighed_high_ft));
  }

  /// Finds the boundaries between a ray with one history and a higher one with another. Each round tries
  /// a pair of rays either side of the guessed boundary, which closes it when the guess is good; now and then
  /// a plain halving makes sure of progress.
  void split(Probe low, Probe high) {
    constexpr double half_width_rad = 0.4999 * boundary_width_rad;
    constexpr int guesses_between_halvings = 7;
    EndWeights weights;
    for (int round = 1; high.start_rad - low.start_rad > boundary_width_rad; ++round) {
      const double low_was_rad = low.start_rad, high_was_rad = high.start_rad;
      const bool may_guess = round % (guesses_between_halvings + 1) != 0;
      const auto guess = may_guess ? crossing_guess(low, weights.low(), high, weights.high()) : std::nullopt;
      std::vector<double> starts;
      if (guess) {
        const double at_rad =
            std::clamp(*guess, low.start_rad + half_width_rad, high.start_rad - half_width_rad);
        starts = {at_rad - half_width_rad, at_rad + half_width_rad};
      } else {
        starts = {low.start_rad + (high.start_rad - low.start_rad) / 2};
      }
      for (const double start_rad : starts) {
        if (start_rad <= low.start_rad || start_rad >= high.start_rad) continue;
        Probe middle{start_rad, walk_of_(start_rad)};
        if (middle.walk.history == low.walk.history) {
          low = std::move(middle);
        } else if (middle.walk.history == high.walk.history) {
          high = std::move(middle);
        } else {
          const double middle_rad = middle.start_rad;
          const History history = middle.walk.history;
          split(std::move(low), middle);
          extend(middle_rad, history);
          return split(std::move(middle), std::move(high));
        }
      }
      weights.after_round(low.start_rad != low_was_rad, high.start_rad != high_was_rad);
    }
    extend(low.start_rad, low.walk.history);
    extend(high.start_rad, high.walk.history);
  }

  const WalkOf& walk_of_;
  std::vector<Family> families_;
};

}  // namespace

double Family::exit_rad(const std::vector<Span>& spans, double start_rad) const {
  // Folded as the ray itself turns, so that a sample's exit angle comes out the same to the last bit.
  double direction_rad = start_rad;
  for (const std::size_t span : history.spans) direction_rad = 2 * spans[span].angle_rad - direction_rad;
  return direction_rad;
}

double Family::start_rad(const std::vector<Span>& spans, double exit_rad) const {
  const double mirror_rad = this->exit_rad(spans, 0);
  return history.spans.size() % 2 == 0 ? exit_rad - mirror_rad : mirror_rad - exit_rad;
}

std::vector<Family> families_of(const std::vector<Sample>& samples, const WalkOf& walk_of) {
  return FamilyFinder(walk_of).run(samples);
}

std::vector<Solved> solved_starts(const Family& family, const std::vector<Span>& spans,
                                  const std::vector<Sample>& samples, int lowest_bin, int highest_bin) {
  const double one_end_rad = family.exit_rad(spans, family.lowest_rad);
  const double other_end_rad = family.exit_rad(spans, family.highest_rad);
  const auto [low_rad, high_rad] = std::minmax(one_end_rad, other_end_rad);
  const int first_bin =
      std::max(lowest_bin, static_cast<int>(std::ceil((low_rad - boundary_width_rad) / bin_width_rad)));
  const int last_bin =
      std::min(highest_bin, static_cast<int>(std::floor((high_rad + boundary_width_rad) / bin_width_rad)));

  std::vector<Solved> solved;
  for (int bin = first_bin; bin <= last_bin; ++bin) {
    double start_rad = family.start_rad(spans, bin * bin_width_rad);
    const auto above = std::ranges::lower_bound(samples, start_rad, {}, &Sample::start_rad);
    if (above != samples.end() && above->start_rad - start_rad <= same_start_rad) {
      start_rad = above->start_rad;
    } else if (above != samples.begin() && start_rad - above[-1].start_rad <= same_start_rad) {
      start_rad = above[-1].start_rad;
    }
    solved.push_back({bin, start_rad});
  }
  return solved;
}

}  // namespace terrain
