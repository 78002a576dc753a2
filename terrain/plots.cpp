/*
 * Draws a screen that lays up to three gain curves over one grid, with a curve of statistics if
 * asked. PLOTPAT and PLOTSTAT set up a kit over the same world of degrees and decibels, and
 * draw_overlays measures the gain curves from one shared peak, so that sites can be compared by
 * height. The statistics have no world of their own: their percentages are squeezed into the same
 * 20 dB, and the labels on the right undo the scale. Callers must pass at least one overlay.
 */
#include "terrain/plots.h"

#include <algorithm>

#include "platform/edit_list.h"
#include "terrain/graphics_kit.h"
#include "terrain/version.h"

namespace terrain {
namespace {

using platform::Colour;
using platform::format_text;
using platform::WorldPoint;

// The gain tables go on to 34 degrees; the curves leave out the last four.
constexpr int highest_degree = 30;
constexpr double floor_db = -20;
constexpr double grid_spacing = 2;  // degrees and dB alike
constexpr platform::WorldBox world = {0, highest_degree, floor_db, 0};
constexpr KitPixel origin = {70, 50};

constexpr platform::Dashes dotted = 0b1100'1100'1100'1100;
constexpr platform::Dashes dashed = 0b1111'1111'1100'0000;

struct OverlayStyle {
  platform::Dashes dashes;
  Colour curve_colour;
  Colour legend_colour;
  int legend_y;
};

constexpr std::array<OverlayStyle, 3> overlay_styles = {{
    {platform::solid, Colour::light_red, Colour::red, 310},
    {dotted, Colour::white, Colour::light_grey, 296},
    {dashed, Colour::light_green, Colour::green, 282},
}};

/// The highest gain of all the tables.
double highest_gain_dbi(const std::vector<Overlay>& overlays) {
  double highest_dbi = std::ranges::max(overlays.front().pattern.GPLOT);
  for (const Overlay& overlay : overlays) {
    highest_dbi = std::max(highest_dbi, std::ranges::max(overlay.pattern.GPLOT));
  }
  return highest_dbi;
}

void draw_axes(GraphicsKit& kit) {
  kit.horizontal_axis({0, highest_degree, grid_spacing, 0});
  kit.vertical_axis({0, floor_db, grid_spacing, 1});
  const CurveStyle grid = {{Colour::cyan, dotted}};
  // Steps of 2 are exact in a double, so the last line falls on 30; a spacing such as 0.1 could
  // miss the end by rounding.
  for (double x = grid_spacing; x <= highest_degree; x += grid_spacing)
    kit.curve({{x, 0}, {x, floor_db}}, grid);
  for (double y = 0; y > floor_db; y -= grid_spacing) kit.curve({{0, y}, {highest_degree, y}}, grid);
  kit.vertical_text({5, 250}, "Gain dB", Colour::light_grey);
  kit.text({250, 10}, "Angle, Degrees", Colour::light_grey);
}

void draw_legend(GraphicsKit& kit, const Overlay& overlay, const OverlayStyle& style) {
  const int y = style.legend_y;
  kit.text({35, y}, PLOTNAME(overlay.PROFNAME), style.legend_colour);
  kit.line({160, y + 8}, {200, y + 8}, {style.legend_colour, style.dashes});
  kit.text({240, y}, LEGEND(overlay.HANT), style.legend_colour);
  kit.text({450, y}, format_text("(F7.3,' MHz')", overlay.FREQ), style.legend_colour);
}

void draw_pattern(GraphicsKit& kit, const GainTable& gains_dbi, double PEAK, const OverlayStyle& style) {
  std::vector<WorldPoint> points;
  for (int degree = 1; degree <= highest_degree; ++degree) {
    // With a peak of 13 dBi, a gain of 3 dBi lands at -10; whatever is more than 20 dB down runs
    // along the bottom edge.
    points.push_back({static_cast<double>(degree), std::max(gains_dbi[degree - 1] - PEAK, floor_db)});
  }
  kit.curve(points, {{style.curve_colour, style.dashes}});
}

void draw_overlays(GraphicsKit& kit, const std::vector<Overlay>& overlays) {
  // The caption prints this maximum even when PEAK is higher: if the best gain is 6 dBi, it says 6
  // while the best point is drawn at 6 - 8.5 = -2.5 dB.
  const double highest_dbi = highest_gain_dbi(overlays);
  // The top of the plot is never below one antenna's own gain in free space, so that a site that loses
  // signal shows its curves below it.
  const double PEAK = std::max(highest_dbi, free_space_gain_dbi);
  draw_axes(kit);
  kit.text({35, 324}, rights_line, Colour::light_grey);
  kit.text({420, 324}, "Peak Gain = " + one_decimal(highest_dbi) + " dBi", Colour::light_grey);
  // The dotted style sets 8 bits in 16 and the dashed one 10, hence 1 after 2. An overlay keeps
  // the style of its own index whatever the order, and with two overlays index 2 is skipped.
  for (const std::size_t i : {0, 2, 1}) {  // the sparsest line last, so that it hides no other
    if (i >= overlays.size()) continue;
    draw_legend(kit, overlays[i], overlay_styles[i]);
    draw_pattern(kit, overlays[i].pattern.GPLOT, PEAK, overlay_styles[i]);
  }
}

/// Percent to the dB, so that the top of the plot is 20, 40 or 100 %.
int statistics_scale(const Statistics& statistics) {
  const double largest = std::ranges::max(statistics.STAT);
  if (largest <= 20) return 1;
  return largest <= 40 ? 2 : 5;
}

void draw_statistics(GraphicsKit& kit, const Statistics& statistics) {
  const int scale = statistics_scale(statistics);
  kit.text({35, 268}, PLOTNAME(statistics.STATFILE), Colour::magenta);
  kit.text({175, 268}, "*", Colour::magenta);
  kit.text({241, 268}, "Relative percentage of time", Colour::magenta);
  for (int line = 0; line <= 10; ++line) {
    // Labels rise 21 pixels at a time, a tenth of the way from the origin's 50 to PLOTSTAT's 260,
    // so these numbers must change together. At scale 5 they read 0, 10 and so on to 100.
    kit.text({560, 45 + 21 * line}, format_text(line == 0 ? "(I2,'%')" : "(I3,'%')", 2 * line * scale),
             Colour::magenta);
  }
  std::vector<WorldPoint> points;
  for (double degree = 0; double percentage : statistics.STAT) {
    // If the largest figure is 35, the scale is 2 and that point lands at 17.5 - 20 = -2.5 dB,
    // between the labels for 34 and 36 %.
    points.push_back({++degree, percentage / scale + floor_db});
  }
  kit.curve(points, {{Colour::light_grey}, '*', Colour::light_magenta});
}

}  // namespace

platform::Screen PLOTPAT(const std::vector<Overlay>& overlays) {
  platform::Screen screen(platform::ScreenMode::lines_350);
  GraphicsKit kit(screen, origin, {570, 275}, world);
  draw_overlays(kit, overlays);
  return screen;
}

platform::Screen PLOTSTAT(const std::vector<Overlay>& overlays, const Statistics& statistics) {
  platform::Screen screen(platform::ScreenMode::lines_350);
  // Smaller than in PLOTPAT, which leaves room for the heading at 268 and the percent labels at
  // 560.
  GraphicsKit kit(screen, origin, {550, 260}, world);
  draw_overlays(kit, overlays);
  draw_statistics(kit, statistics);
  return screen;
}

}  // namespace terrain
