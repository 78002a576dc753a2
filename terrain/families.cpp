#include "terrain/families.h"

#include <algorithm>

namespace terrain {
namespace {

class FamilyFinder {
 public:
  explicit FamilyFinder(const HistoryOf& history_of) : history_of_(history_of) {}

  std::vector<Family> run(const std::vector<Sample>& samples) && {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i > 0 && samples[i].history != samples[i - 1].history) {
        split(samples[i - 1].start_rad, samples[i - 1].history, samples[i].start_rad, samples[i].history);
      }
      extend(samples[i].start_rad, samples[i].history);
    }
    return std::move(families_);
  }

 private:
  void extend(double start_rad, const History& history) {
    if (families_.empty() || families_.back().history != history) {
      families_.push_back({history, start_rad, start_rad});
    } else {
      families_.back().highest_rad = start_rad;
    }
  }

  /// Finds the boundaries between a ray with one history and a higher one with another.
  void split(double low_rad, const History& low, double high_rad, const History& high) {
    while (high_rad - low_rad > boundary_width_rad) {
      const double middle_rad = low_rad + (high_rad - low_rad) / 2;
      History middle = history_of_(middle_rad);
      if (middle == low) {
        low_rad = middle_rad;
      } else if (middle == high) {
        high_rad = middle_rad;
      } else {
        split(low_rad, low, middle_rad, middle);
        extend(middle_rad, middle);
        return split(middle_rad, middle, high_rad, high);
      }
    }
    extend(low_rad, low);
    extend(high_rad, high);
  }

  const HistoryOf& history_of_;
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

std::vector<Family> families_of(const std::vector<Sample>& samples, const HistoryOf& history_of) {
  return FamilyFinder(history_of).run(samples);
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
