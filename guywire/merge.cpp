/*
 * Builds the text of an antenna file that has guys added. The heights of the antenna give a
 * layout, the layout decides how wire ends move, and the guys near the moved ends are kept and
 * given segment counts. check_segments and merged both go through moved_wires and near_guys, so
 * the check speaks of the same guys that a merge writes. Call check_segments first and merged only
 * if there was no refusal, because merged turns the counts into ints. Distances are compared in
 * metres.
 */
#include "guywire/merge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/numbers.h"
#include "platform/program.h"

namespace guywire {
namespace {

using Lines = std::vector<std::string>;

// Divided by the frequency in MHz this gives the wavelength: 14.99 MHz makes 20 m.
constexpr float wavelength_m_at_1_mhz = 299.8f;

/// Where the end of an antenna wire goes, and the token that says so.
struct Height {
  float metres;
  // Either a number in the unit of the file or the name of a symbol from height_definitions.
  std::string token;
};

Height as_number(float metres, const Notation& notation) {
  const float number = metres * notation.FileUnitFactor;
  // Converting from metres can overflow a float, and infinity cannot be written as a coordinate.
  if (!std::isfinite(number)) throw platform::Failure("the antenna height is too large");
  return {metres, platform::bare_shortest_text(number)};
}

Height moved(const Height& old, const Elevation& elevation, const MergeSettings& settings,
             const Notation& notation) {
  const float height_m = settings.height / settings.units.UnitFactor;
  switch (elevation.layout) {
    case Layout::one_level:
      return {height_m, "height"};
    case Layout::two_levels:
      // Exact comparison works because lowest_m is itself one of the heights read. It needs the
      // height from before the move.
      if (old.metres == elevation.lowest_m) return {height_m, "lower"};
      return {settings.upper_height / settings.units.UnitFactor, "upper"};
    case Layout::sloped:
      // All ends shift by the same amount, which keeps the shape. With the middle at 12 m and a
      // new height of 20 m, an end at 10 m goes to 18 m.
      return as_number(old.metres - elevation.middle_m() + height_m, notation);
    case Layout::grounded:
      // The height stays, but its token becomes a plain number even if it was a symbol.
      return as_number(old.metres, notation);
    case Layout::more_levels:
      break;
  }
  // With more than two levels, heights and tokens stay as they were read.
  return old;
}

std::vector<AntennaWire> moved_wires(const AntennaFile& antenna, const Elevation& elevation,
                                     const MergeSettings& settings) {
  // Changes the metres and the token together, so that the distance test sees the antenna that is
  // written.
  const auto move_end = [&](Point& end, std::string& token) {
    const Height height = moved({end.z, token}, elevation, settings, antenna.notation);
    end.z = height.metres;
    token = height.token;
  };
  std::vector<AntennaWire> wires = antenna.wires;
  for (auto& [tokens, metres] : wires) {
    move_end(metres.start, tokens[AntennaWire::z1]);
    move_end(metres.end, tokens[AntennaWire::z2]);
  }
  return wires;
}

// The names must match the tokens that moved puts into the wires. Layouts that write numbers or
// keep their tokens need no definitions.
Lines height_definitions(Layout layout, const MergeSettings& settings) {
  const auto definition = [&](const std::string& name, float height) {
    // The value carries the mark of its own unit, which may differ from the unit word of the file.
    return name + " =" + platform::shortest_text(height) + std::string(settings.units.mark);
  };
  if (layout == Layout::one_level) return {definition("height", settings.height)};
  if (layout == Layout::two_levels) {
    return {definition("lower", settings.height), definition("upper", settings.upper_height)};
  }
  return {};
}

Lines wire_lines(const std::vector<AntennaWire>& wires) {
  Lines lines;
  for (const auto& [tokens, metres] : wires) {
    std::string line = tokens.front();
    for (std::size_t k = 1; k < tokens.size(); ++k) {
      // Wider gaps set off the first end, the second end and the trailing fields; the spacing of
      // the input line is not kept.
      const bool starts_group =
          k == AntennaWire::x1 || k == AntennaWire::x2 || k == AntennaWire::first_trailing;
      line.append(starts_group ? "   " : " ").append(tokens[k]);
    }
    lines.push_back(line);
  }
  return lines;
}

/// Only the ends of wires count, not the points between them.
bool comes_near(const Wire& guy, const std::vector<AntennaWire>& wires, float limit_m) {
  const auto is_near = [&](Point end) {
    // The comparison is strict, so a limit of 0 keeps no guys.
    return std::min(distance(end, guy.start), distance(end, guy.end)) < limit_m;
  };
  return std::ranges::any_of(
      wires, [&](const AntennaWire& wire) { return is_near(wire.metres.start) || is_near(wire.metres.end); });
}

/// Rounded, but still a float: a count too large for any model must not wrap before it is refused.
float segment_count(const Wire& guy, float frequency_mhz, float segments_per_half_wave) {
  const float length_m = distance(guy.start, guy.end);
  // At 14.99 MHz half a wave is 10 m, so with 10 segments per half wave a 5 m wire gets 5.
  const float segments = segments_per_half_wave * length_m * frequency_mhz / (wavelength_m_at_1_mhz / 2);
  // A wire on the ground is half of a wire with its image, so one segment will do for it.
  const float fewest = guy.start.z == 0 || guy.end.z == 0 ? 1 : 2;
  // std::max returns its first argument if the comparison is false, so a NaN stays a NaN and
  // check_segments can catch it.
  return std::max(std::nearbyint(segments), fewest);
}

struct NearGuy {
  std::size_t index;  ///< in the guy file, from 0
  float segments;
};

/// The guys that come near the antenna once it stands at its new height.
std::vector<NearGuy> near_guys(const AntennaFile& antenna, const std::vector<AntennaWire>& wires,
                               const std::vector<GuyWire>& guys, const MergeSettings& settings) {
  // Half a wavelength at 14.99 MHz gives a limit of 10 m. The frequency is above zero, as
  // read_antenna_file has checked.
  const float limit_m = settings.closer_than_wavelengths / antenna.frequency_mhz * wavelength_m_at_1_mhz;
  std::vector<NearGuy> near;
  for (std::size_t k = 0; k < guys.size(); ++k) {
    if (!comes_near(guys[k].metres, wires, limit_m)) continue;
    near.push_back(
        {k, segment_count(guys[k].metres, antenna.frequency_mhz, settings.segments_per_half_wave)});
  }
  return near;
}

/// The guys that join the antenna. Those with the same number of segments share one symbol for it.
struct KeptGuys {
  std::vector<int> SegmentClass;  ///< the distinct counts, in order of first use
  Lines definitions, lines;

  void add(const GuyWire& guy, int segments) {
    const auto known = std::ranges::find(SegmentClass, segments);
    // For a new count, known is the end, which gives the next free number. Counts of 7, 9 and 7
    // give gs1, gs2 and gs1, with the definitions "gs1 = -7" and "gs2 = -9". The symbol is built
    // before push_back, which may invalidate known.
    const std::string symbol = std::string("gs") + std::to_string(known - SegmentClass.begin() + 1);
    if (known == SegmentClass.end()) {
      SegmentClass.push_back(segments);
      definitions.push_back(symbol + " = " + std::to_string(-segments));
    }
    lines.push_back(symbol + "   " + guy.line);
  }
};

}  // namespace

Elevation elevation_of(const AntennaFile& antenna) {
  // Without wires there is no lowest or highest height to read from the set below.
  if (antenna.wires.empty()) return {Layout::sloped, 0, 0};
  std::set<float> heights;
  bool sloped = false;
  for (const auto& [tokens, wire] : antenna.wires) {
    // The set drops duplicates and sorts, so its size is the number of levels and its two ends are
    // the extremes.
    heights.insert({wire.start.z, wire.end.z});
    sloped = sloped || wire.start.z != wire.end.z;
  }
  const float lowest = *heights.begin();
  const float highest = *heights.rbegin();
  // One sloping wire is enough, however many levels there are. Outside free space, an antenna
  // whose lowest end is at 0 counts as grounded and keeps its heights.
  if (sloped)
    return {lowest == 0 && !antenna.free_space ? Layout::grounded : Layout::sloped, lowest, highest};
  if (heights.size() == 1) return {Layout::one_level, lowest, highest};
  return {heights.size() == 2 ? Layout::two_levels : Layout::more_levels, lowest, highest};
}

SegmentCheck check_segments(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                            const MergeSettings& settings) {
  const std::vector<AntennaWire> wires = moved_wires(antenna, elevation_of(antenna), settings);
  const std::vector<NearGuy> near = near_guys(antenna, wires, guys, settings);
  const auto wire_name = [](const NearGuy& guy) { return "Guy wire " + std::to_string(guy.index + 1); };
  const std::string zem2_limit = "; zem-2 takes at most " + std::to_string(zem2_segments) + " in a model";

  SegmentCheck check;
  // Written as a negation so that a NaN counts as too many.
  const auto too_many = [](const NearGuy& guy) { return !(guy.segments <= zem2_segments); };
  // The limit is 2^31 because a float cannot hold the largest int exactly. The next float below
  // it, 2147483520, still fits.
  const auto uncountable =
      std::ranges::find_if(near, [](const NearGuy& guy) { return !(guy.segments < 0x1p31f); });
  // Comes before the warnings, since the next branch converts a count to an int.
  if (uncountable != near.end()) {
    check.refusal = wire_name(*uncountable) + " would get " +
                    platform::bare_shortest_text(uncountable->segments) + " segments, more than the " +
                    std::to_string(std::numeric_limits<int>::max()) + " that a count can be";
  } else if (const auto first = std::ranges::find_if(near, too_many); first != near.end()) {
    const auto others = std::ranges::count_if(first + 1, near.end(), too_many);
    check.warning = wire_name(*first) + " gets " +
                    std::to_string(platform::nearest_integer(first->segments)) + " segments" + zem2_limit +
                    (others == 0 ? "" : " (and " + std::to_string(others) + " more guy wires get over that)");
  } else {
    // Here each guy is within the limit by itself, but together they may still exceed it.
    double total = 0;
    for (const NearGuy& guy : near) total += guy.segments;
    if (total > zem2_segments) {
      check.warning = "The guy wires get " + std::to_string(static_cast<long long>(total)) +
                      " segments in all" + zem2_limit;
    }
  }
  return check;
}

std::string merged(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                   const MergeSettings& settings) {
  const Elevation elevation = elevation_of(antenna);
  const std::vector<AntennaWire> wires = moved_wires(antenna, elevation, settings);

  KeptGuys kept;
  for (const auto& [index, segments] : near_guys(antenna, wires, guys, settings)) {
    // The conversion relies on check_segments having refused no count.
    kept.add(guys[index], platform::nearest_integer(segments));
  }

  std::string text;
  const auto add = [&](const Lines& lines) {
    for (const std::string& line : lines) text += line + '\n';
  };
  // Takes the place of the description that the antenna file had.
  add({settings.description});
  add(antenna.header);
  // Counts the kept guys too, so they must be collected before the text is begun. The unit word
  // follows "wires", where unit_word_in looks for it.
  add({std::to_string(wires.size() + kept.lines.size()) + " wires, " + antenna.unit_word});
  // All definitions go between the count and the first wire, the only place where
  // read_antenna_file takes symbols.
  add(height_definitions(elevation.layout, settings));
  add(kept.definitions);
  add(antenna.symbol_lines);
  add(wire_lines(wires));
  // The guys follow the antenna wires directly, within the count; lines after that are read as the
  // rest.
  add(kept.lines);
  add(antenna.rest);
  return text;
}

}  // namespace guywire
