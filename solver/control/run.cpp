#include "solver/control/run.h"

#include "platform/cleanup.h"
#include "platform/files.h"
#include "platform/launch_mark.h"
#include "solver/control/program_cards.h"
#include "solver/control/stages.h"

namespace solver {
namespace {

/// From now on only Esc ends the run from the keyboard.
void NOBREAK() { platform::ignore_interrupts(); }

/// Takes the launch mark and sets up the console. Returns the scale of the pattern progress, or nothing if no
/// front end has launched this run.
std::optional<double> LAUNCHCHK(platform::Console& console) {
  const auto mode = platform::take_launch_mark();
  console.hide_cursor("\x1b[0;37m");  // grey on black, also after a suspended run is continued
  console.write_control("\r       \r");
  console.listen_for_keys();
  NOBREAK();
  if (!mode) return std::nullopt;
  return *mode == 0 ? 1.0 : 2.0;
}

void print_title(Report& report) {
  report.print("('1')");
  report.print(
      "(/,/,/,33X,'************************************',/,/,36X,'KELVARA',/,/,"
      "33X,'************************************')");
  report.print("(/,/,/,/,37X,'- - - - COMMENTS - - - -',/,/)");
}

Comments read_comments(Deck& deck, Report& report) {
  Comments kept;
  for (;;) {
    const auto [label, text] = deck.next_comment_card();
    if (kept.empty()) print_title(report);
    report.print("(25X,A76)", text);
    if (kept.size() == max_kept_comments) kept.pop_back();
    kept.push_back(text);
    if (label == "CE") return kept;
    if (label != "CM") throw report_stop("(/,/,/,10X,'INCORRECT LABEL FOR A COMMENT CARD')");
  }
}

/// Reads and computes one structure, and tells whether another follows.
bool run_structure(Deck& deck, RunState& run) {
  Requests& requests = run.requests;
  Report& report = run.out.report;
  Comments comments = read_comments(deck, report);
  requests.start_structure();
  Stages stages(GEODECK(deck, run.out), std::move(comments), run);
  report.print_gap();

  for (int number = 1;; ++number) {
    const CARDIMG card = deck.next_program_card();
    report.print("(1X,'***** DATA CARD NO.',I3,3X,A2,1X,I3,3(1X,I5),6(1X,1P,E12.5))", number, card.label,
                 card.i1, card.i2, card.i3, card.i4, card.f1, card.f2, card.f3, card.f4, card.f5, card.f6);
    switch (record_card(card, stages.in_metres(), requests, run.out)) {
      case Action::read_on:
        break;
      case Action::execute:
        stages.execute(requests.RECOMP);
        break;
      case Action::execute_near_fields:
        stages.execute(std::min(requests.RECOMP, Stage::near_fields));
        break;
      case Action::store:
        stages.store();
        break;
      case Action::next_structure:
        return true;
      case Action::end_run:
        return false;
    }
  }
}

void run_structures(Deck& deck, RunState& run) {
  try {
    while (run_structure(deck, run)) continue;
  } catch (const ErrorStop& stop) {
    if (stop.where() == ErrorStop::Shown::in_report) {
      run.out.report.write(stop.records());
    } else {
      run.out.console.write_records(stop.records());
    }
    deck.fail(stop.what());
  } catch (const platform::WriteFailure&) {
    throw;  // the file and the cause; no card is at fault
  } catch (const Failure& failure) {
    deck.fail(failure.what());
  }
}

}  // namespace

void DECKRUN(platform::Console& console, const std::string& plot_file, double progress_scale) {
  Deck deck(platform::TextReader("zemin.tmp"));
  RunState run = {{console, Report(), PlotFile(console, plot_file)},
                  PatternProgress(console, progress_scale)};
  const double start = CLOCKSEC();
  run_structures(deck, run);
  run.pattern_progress.finish();
  run.out.plot.close();
  run.out.report.print("(/,' RUN TIME =',F10.3)", (CLOCKSEC() - start) / 60);
  run.out.report.close();
}

int run_solver(platform::Console& console, const std::string& plot_file) {
  const auto progress_scale = LAUNCHCHK(console);
  // Said on standard error, as every failure is.
  if (!progress_scale) throw Failure("Run from batch file");
  console.write_line("");
  console.write_line("KELVARA          ZEM-2 2.06");
  console.write_line("Copyright (c) the Kelvara authors");
  DECKRUN(console, plot_file, *progress_scale);
  return platform::exit_done;
}

}  // namespace solver
