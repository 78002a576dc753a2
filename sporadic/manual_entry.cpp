#include "sporadic/manual_entry.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "sporadic/grid_square.h"
#include "sporadic/reports.h"

namespace sporadic {
namespace {

using platform::Colour;

std::string required_answer(Panel& panel, int row, std::string_view prompt) {
  const auto answer = panel.ask(row, prompt);
  if (!answer) throw platform::Failure("the input ended in the middle of a path");
  return std::string(platform::trimmed(*answer));
}

/// A typed text as it can be shown: in upper case, and without the bytes that are no printable characters.
std::string shown_square(std::string_view typed) {
  std::string shown;
  for (const char c : platform::upper_case(typed)) {
    if (c >= ' ' && c <= '~') shown += c;
  }
  return shown;
}

/// Why a text is no grid square: its length, or the first character out of range.
std::string refusal(std::string_view square) {
  std::string text = "Enter 4 or 6 character Grid Square.";
  if (const auto place = misplaced_character(square)) {
    text.append(" Character ").append(std::to_string(*place + 1)).append(" must be ");
    text.append({first_square[*place]}).append(" to ").append({last_square[*place]}).append(".");
  }
  return text;
}

/// The place of a square that was typed on a row. Any other text is refused there.
std::optional<PlaceRad> accept_square(Workspace& work, int row, std::string_view square) {
  if (const auto place = GridToLatLon(square, work.chart.map().CrossesDateline())) return place;
  work.panel.beep();
  work.panel.blank(row);
  work.panel.write(row, 1, {{refusal(square), Colour::white}});
  work.panel.pause();
  return std::nullopt;
}

/// Enter alone takes the square last taken here. A refused text does not become it, or Enter would only
/// repeat the refusal.
std::optional<PlaceRad> ask_first_station(Workspace& work) {
  for (;;) {
    const auto answer = work.panel.ask(21, "Enter grid square: ");
    if (!answer) throw Quit{};
    std::string square(platform::trimmed(*answer));
    if (square.empty()) {
      if (work.previous_square.empty()) return std::nullopt;
      square = work.previous_square;
      work.panel.write(21, 20, {{shown_square(square), Colour::white}});
    }
    if (const auto place = accept_square(work, 21, square)) {
      work.previous_square = square;
      return place;
    }
  }
}

std::optional<PlaceRad> ask_second_station(Workspace& work) {
  for (;;) {
    const std::string square = required_answer(work.panel, 22, "Enter 2nd grid square: ");
    if (square.empty()) return std::nullopt;
    if (const auto place = accept_square(work, 22, square)) return place;
  }
}

/// The path at a frequency of 0 or more, 0 standing for 50.1 MHz, whose reports can be shown.
Path ask_frequency(Workspace& work, PlaceRad first, PlaceRad second) {
  for (;;) {
    const auto mhz =
        platform::typed_number(required_answer(work.panel, 23, "Enter Frequency (MHz) for path: "));
    if (mhz && *mhz >= 0) {
      const Path path = {first, second, *mhz == 0 ? six_metres.mhz : *mhz};
      if (MufReportsFit(work, path)) return path;
    }
    work.panel.write(24, 1, {{"Redo from start", Colour::white}});
  }
}

}  // namespace

std::optional<Path> ManualEntry(Workspace& work) {
  ClearPromptRows(work.panel);
  const auto first = ask_first_station(work);
  const auto second = first ? ask_second_station(work) : std::nullopt;
  if (!second) return std::nullopt;
  return ask_frequency(work, *first, *second);
}

}  // namespace sporadic
