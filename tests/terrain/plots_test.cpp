#include "terrain/plots.h"

#include <gtest/gtest.h>

namespace terrain {
namespace {

using platform::Colour;
using platform::Screen;

Overlay level_overlay(double gain_dbi) {
  Overlay overlay = {"A-LONG-FILE-NAME.PRO", 14.2, {120, 90, 60.9, 30}, {}};
  overlay.pattern.GPLOT.fill(gain_dbi);
  return overlay;
}

/// The pixels of that colour in a row, which is counted from the bottom.
int count_in_row(const Screen& screen, int y, Colour colour) {
  return std::ranges::count(screen.pixel_row(349 - y), colour);
}

/// Whether the text stands alone and whole with its lower left corner there.
bool shows(const Screen& screen, int x, int y, std::string_view text, Colour colour) {
  Screen expected(platform::ScreenMode::lines_350);
  expected.draw_text({x, 336 - y}, text, colour);
  for (int row = 336 - y; row < 350 - y; ++row) {
    const auto part = [&](const Screen& of) { return of.pixel_row(row).subspan(x, 8 * text.size()); };
    if (!std::ranges::equal(part(screen), part(expected))) return false;
  }
  return true;
}

TEST(Plots, CurvesShareOnePeakAndStopAtTheFloor) {
  std::vector overlays = {level_overlay(8.5), level_overlay(4.5), level_overlay(-30)};
  overlays[1].pattern.GPLOT.back() = 12.5;  // beyond the plot, yet the peak
  const Screen screen = PLOTPAT(overlays);
  EXPECT_TRUE(shows(screen, 420, 324, "Peak Gain = 12.5 dBi", Colour::light_grey));
  EXPECT_EQ(count_in_row(screen, 230, Colour::light_red), 484);  // 1 to 30 degrees, 4 dB down
  EXPECT_GT(count_in_row(screen, 185, Colour::white), 200);
  EXPECT_GT(count_in_row(screen, 50, Colour::light_green), 200);
  EXPECT_TRUE(shows(screen, 35, 282, "A-LONG-FILE- ", Colour::green));
  EXPECT_TRUE(shows(screen, 240, 296, "120'/ 90'/ 60'/ 30'", Colour::light_grey));
  EXPECT_TRUE(shows(screen, 450, 310, " 14.200 MHz", Colour::red));
}

TEST(Plots, LabelGivesTheHighestGainAndTheTopIsNeverBelowOneAntennaInFreeSpace) {
  // A site that loses signal is shown below the top, down to the floor where no ray arrives.
  const struct {
    double gain_dbi;
    int row;
    const char* label;
  } cases[] = {{4.5, 230, "Peak Gain =  4.5 dBi"}, {-71.5, 50, "Peak Gain = -71.5 dBi"}};
  for (const auto& [gain_dbi, row, label] : cases) {
    const Screen screen = PLOTPAT({level_overlay(gain_dbi)});
    EXPECT_TRUE(shows(screen, 420, 324, label, Colour::light_grey)) << gain_dbi;
    EXPECT_EQ(count_in_row(screen, row, Colour::light_red), 484) << gain_dbi;
  }
}

TEST(Plots, StatisticsScaleFitsTheLargestValue) {
  const struct {
    double largest;
    const char* top_label;
    int row_of_ten_percent;
  } cases[] = {
      {20, " 20%", 155}, {20.1, " 40%", 103}, {40, " 40%", 103}, {40.1, "100%", 71}, {999999, "100%", 71}};
  for (const auto& [largest, top_label, row] : cases) {
    Statistics statistics = {"W0-DEMO.PRN", {}};
    statistics.STAT.fill(10);
    statistics.STAT[0] = largest;
    const Screen screen = PLOTSTAT({level_overlay(5)}, statistics);
    EXPECT_TRUE(shows(screen, 560, 255, top_label, Colour::magenta)) << largest;
    EXPECT_GT(count_in_row(screen, row, Colour::light_grey), 200) << largest;
  }
}

}  // namespace
}  // namespace terrain
