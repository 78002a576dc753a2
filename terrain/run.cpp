/*
 * Runs the program as a loop of studies: ask for the settings, trace and sum the rays for each
 * overlay, write its records, then show the plot until the user chooses what comes next. Run owns
 * what outlasts a study, namely the dialogue, the result file and the fan rays, so a restart goes
 * on adding to the same output.
 */
#include "terrain/run.h"

#include "platform/screen/sdl_window.h"
#include "terrain/dialogue.h"
#include "terrain/plots.h"
#include "terrain/result_file.h"

namespace terrain {
namespace {

std::string_view progress_line(TraceEvent event) {
  switch (event) {
    case TraceEvent::diffractions_begin:
      return "\n Calculating diffractions .... Please be patient";
    case TraceEvent::reflections_begin:
      return " Calculating reflections ....  Please be patient";
    case TraceEvent::compound_search_begins:
      return " Compound angle search...";
  }
  return "";
}

class Run {
 public:
  explicit Run(platform::Console& console) : console_(console), dialogue_(console) {}

  // Closing comes last because it may throw a failure stored by an earlier append, and by then the
  // user has seen the plots.
  void until_quit() {
    while (study_one_frequency() == NextStep::restart) console_.write_line("");
    console_.clear();
    result_file_.close();
  }

 private:
  NextStep study_one_frequency() {
    const RunSettings settings = dialogue_.ask_settings();
    console_.clear();
    std::vector<Overlay> overlays;
    for (int IPLOT = 1; IPLOT <= settings.NPLOT; ++IPLOT) {
      overlays.push_back(make_overlay(settings, IPLOT == 1));
      if (settings.NPLOT == 3 && IPLOT < 3) console_.write_line("");
    }
    // Drawn once for each study: a redraw shows this same screen again, without new questions or
    // tracing.
    const platform::Screen plot =
        settings.statistics ? PLOTSTAT(overlays, *settings.statistics) : PLOTPAT(overlays);
    for (;;) {
      show_until_enter(plot);
      if (const NextStep next = dialogue_.ask_next_step(); next != NextStep::redraw) return next;
    }
  }

  Overlay make_overlay(const RunSettings& settings, bool is_first) {
    const auto [PROFNAME, profile] = dialogue_.ask_profile(settings, is_first);
    const Site site = {settings.FREQ, settings.earth, profile, dialogue_.ask_stack()};
    // The callback writes progress while the tracing runs. The fan rays are handed in from the
    // member, so they carry over from one overlay to the next.
    const TracedRays rays = trace_rays(
        site, [&](TraceEvent event) { console_.write_line(progress_line(event)); }, fan_rays_);
    const Overlay overlay = {PROFNAME, site.FREQ, site.HANT, sum_rays(rays)};

    // What the user must know goes on the cleared screen, where it stays long enough to be read.
    console_.clear();
    // A failed write costs only a beep and a message; the overlay is still returned and plotted.
    if (!result_file_.append(overlay)) {
      console_.beep();
      console_.print("(/,10X,'Problem opening file 2.  ',//)");
    }
    return overlay;
  }

  void show_until_enter(const platform::Screen& plot) {
    const auto window = platform::open_window("BRON");
    if (window) window->show(plot);
    console_.write_line(window ? " The plot is in its window. Press Enter to go on."
                               : " The plot cannot be shown: there is no display. Press Enter to go on.");
    // Without a window, Enter can come only from the console, so a plain line is read there.
    const bool was_answered =
        window ? platform::wait_for_enter(*window, console_) : console_.read_line().has_value();
    // Nothing in this class catches this, so the loop stops instead of asking again at an input
    // that has ended.
    if (!was_answered) throw InputEnded();
  }

  platform::Console& console_;
  Dialogue dialogue_;
  ResultFile result_file_;
  FanRays fan_rays_;  ///< kept for the next overlay, which may be over the same ground
};

}  // namespace

void run(platform::Console& console) { Run(console).until_quit(); }

}  // namespace terrain
