/*
 * Writes the results around the map and draws the matching rings and paths on it. A path is drawn
 * first, then judged, its reflection points are recorded, and each gets a MUF report on a row of
 * its own. The reports use the present layer height, so one point can give other figures and rings
 * after h' is changed.
 */
#include "sporadic/reports.h"

#include <algorithm>

#include "platform/numbers.h"
#include "sporadic/grid_square.h"

namespace sporadic {
namespace {

using platform::Colour;
using platform::masked;

constexpr float doubtful_muf_mhz = 250;
constexpr float widest_muf_mhz = 999.5f;  // rounds to the 3 digits of its field

std::string verdict_text(Verdict verdict, const Layer& layer) {
  switch (verdict) {
    // These two need no words, as the MUF reports on the rows below speak for them.
    case Verdict::single_hop:
    case Verdict::double_hop:
      break;
    case Verdict::not_sporadic_e:
      return "Path is not Sporadic-E.";
    case Verdict::unlikely_double_hop:
      return "Unlikely double-hop conditons or path.";
    case Verdict::possible_extended_hop:
      return "Possible extended single-hop path.";
    case Verdict::possible_extended_or_double_hop:
      return "Possible extended single-hop or double hop path.";
    case Verdict::possible_double_hop:
      return "Possible double-hop path.";
    case Verdict::possibly_higher_cloud:
      return masked("Es cloud possibly exceeds ### km height.", {layer.HPrime});
    case Verdict::multi_hop:
      return "Multi-hop condition";
  }
  return "";
}

}  // namespace

void ClearPromptRows(Panel& panel) {
  for (const int row : {21, 22, 23}) panel.blank(row);
  // Stops short of column 35, where the band legend begins.
  panel.blank(24, 1, 33);
}

void show_band_legend(Panel& panel) {
  constexpr std::string_view sample = "─────";
  panel.write(24, 35,
              {{"50 MHz ", Colour::white},
               {sample, six_metres.colour},
               {"  144 MHz ", Colour::white},
               {sample, two_metres.colour},
               {"  222 MHz ", Colour::white},
               {sample, band_222.colour}});
}

void show_layer_height(Panel& panel, const Layer& layer) {
  panel.write(1, 68, {{masked(R"(h' = \ \ km)", {platform::bare_shortest_text(layer.HPrime)})}});
}

void show_position(Panel& panel, PlaceDeg place) {
  constexpr std::string_view mask = R"(\    \ ###.##° Lat. ####.##° Lon.                        )";
  panel.write(1, 1, {{masked(mask, {LatLonToGrid(place), place.lat, place.lon})}});
}

void ShowMufReport(Workspace& work, const EsPoint& point, int row, Colour colour) {
  const Layer& layer = work.layer();
  // Worked out afresh from the frequency and the hop, since a point does not store its MUF.
  const Cloud cloud = SingleHopGeometry(point.FreqMHz, point.HopDist, layer);
  std::string text = masked(R"(MUF for max. Spordic E single hop (\  \ km): ≥ ### MHz)",
                            {platform::bare_shortest_text(layer.MaxHopKm), cloud.muf_mhz});
  if (cloud.muf_mhz > doubtful_muf_mhz) text += " (May not be sporadic-E.)";
  work.panel.write(row, 1, {{text, colour}});

  work.chart.DrawIsoCircle(layer.MaxHopKm / km_per_radian, point.place, Colour::dark_grey);
  for (const Band& band : {six_metres, two_metres, band_222}) {
    const float skip_km = SkipDistance(band.mhz, cloud.fo_mhz, layer);
    // Leaves out bands that the cloud does not reflect within one hop, including the 32767 for
    // none at all. With fo 20 MHz at h' 105, 50.1 MHz gets a ring at roughly 500 km, while 144.1
    // and 222.1 MHz get none.
    if (skip_km < layer.MaxHopKm) work.chart.DrawIsoCircle(skip_km / km_per_radian, point.place, band.colour);
  }
}

bool MufReportsFit(Workspace& work, const Path& path) {
  const auto fits = [](const EsPoint& point) {
    // Tries each layer, because a recorded point can be reported on again at another h'. The
    // lowest gives the largest factor, so up to about 170 MHz a path of any length fits. A path
    // without reflections fits as well.
    return std::ranges::all_of(LayerTable, [&](const Layer& layer) {
      return SingleHopGeometry(point.FreqMHz, point.HopDist, layer).muf_mhz < widest_muf_mhz;
    });
  };
  return std::ranges::all_of(judge_path(path, work.layer(), work.points.all()).reflections, fits);
}

void EvaluatePath(Workspace& work, const Path& path) {
  ClearPromptRows(work.panel);
  const Course course = GreatCircle(path.first, path.second);
  work.chart.draw_path(path.first, course);
  const auto bearing_deg = static_cast<float>(course.bearing_rad * degrees_per_radian);
  work.panel.write(21, 1,
                   {{masked("Path length:##### km. @ ###.#°", {course.km(), bearing_deg}), Colour::white}});
  show_band_legend(work.panel);

  // Judged before its own points are added, or they would count as evidence for it.
  const auto [verdict, reflections] = judge_path(path, work.layer(), work.points.all());
  work.panel.write(21, verdict == Verdict::unlikely_double_hop ? 23 : 32,
                   {{verdict_text(verdict, work.layer()), Colour::white}});
  for (const EsPoint& point : reflections) {
    // A single hop's point counts as shown, so choosing it for a prediction does not repeat its
    // report. Points of a double hop are reported on again when chosen.
    work.points.add(point).Shown = verdict == Verdict::single_hop;
    work.chart.mark_point(point.place, point.Colour);
  }
  int row = 22;
  // Two hops at most, so the reports take rows 22 and 23.
  for (const EsPoint& point : reflections) ShowMufReport(work, point, row++, Colour::white);
}

}  // namespace sporadic
