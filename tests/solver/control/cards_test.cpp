/*
 * Checks the program's control cards from the outside: each test builds a deck as text, runs it
 * and looks at the printed report, console or error output. The first half counts report headings
 * and compares impedances to see which stages are run again, how lists are cleared and where long
 * tables are cut. The second half feeds faulty decks and expects each run to stop at the card at
 * fault, so that card must be the last in its deck.
 */
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

using namespace std::string_literals;

// With a count of 0 the text is empty.
std::string times(int count, const std::string& text) {
  return count == 0 ? "" : text + times(count - 1, text);
}

TEST(Cards, RedoOnlyTheStagesThatTheyChange) {
  // The sweep has three frequencies: 290, 300 and 310. The two field requests each print their own
  // heading when they are carried out.
  const std::string sweep = card("FR", {0, 3}, {290, 10}), near = card("NE", {0, 1, 1, 1}, {1, 1, 1}),
                    far = toward(90, 0);
  const struct {
    const char* name;
    std::string program;
    // How often the report shows the heading of each stage. A wave from 2 by 3 directions needs
    // one matrix but 6 currents and 6 patterns. In a sweep the first far field is printed at 3
    // frequencies, and a second request adds one at the last of them, which makes 4.
    std::vector<int> matrices_currents_near_far;
  } cases[] = {
      {"nothing without an execution", feed(), {0, 0, 0, 0}},
      {"a new source keeps the matrix", feed() + execute + feed(1, 2) + execute, {1, 2, 0, 0}},
      {"a load does not", feed() + execute + card("LD", {4}, {1}) + execute, {2, 2, 0, 0}},
      {"fields keep the currents", feed() + near + far + far + near + execute, {1, 1, 2, 2}},
      {"a sweep ends at its last frequency", sweep + feed() + near + far + far, {3, 3, 3, 4}},
      {"only the last near field of a sweep", sweep + feed() + near + near + execute, {3, 3, 3, 0}},
      {"a pattern for each direction of a wave",
       card("EX", {1, 2, 3}, {10, 0, 0, 10, 10}) + far,
       {1, 6, 0, 6}},
      {"standard cuts", feed() + "XQ  3\n", {1, 1, 0, 1}},
      {"a list that goes on after them", feed() + "XQ  1\n" + feed(1, 2) + "XQ  1\n", {1, 2, 0, 2}},
  };
  for (const auto& [name, program, counts] : cases) {
    const Result run = solve(dipole(), program);
    EXPECT_EQ((std::vector{run.count("MATRIX TIMING"), run.count("CURRENTS AND"), run.count("NEAR ELECTRIC"),
                           run.count("RADIATION PAT")}),
              counts)
        << name;
  }
}

TEST(Cards, ListsCanBeClearedAndHoldThirty) {
  const Complex bare = solve(dipole(), feed() + execute).impedance();
  // Thirty of each card fill the lists; the faults below show that the 31st is refused.
  const std::string extras = times(30, card("LD", {4, 1, 2}, {1})) +
                             times(30, card("NT", {1, 2, 1, 3}, {1e-3})) + card("GN", {1}) +
                             times(30, feed(1, 4)) + execute;
  // A negative number clears the loads, the networks and the ground. The sources need no such
  // card: the first one after an execution starts a new list.
  const std::string cleared = card("LD", {-1}) + card("NT", {0, -1}) + card("GN", {-1}) + feed() + execute;
  // The later KH and EK cards undo the earlier ones, so the impedance must be equal to the last
  // bit.
  EXPECT_EQ(solve(dipole(),
                  card("KH", {}, {0.01}) + "EK\n" + card("KH", {}, {1}) + card("EK", {-1}) + feed() + execute)
                .impedance(),
            bare);
  // The dipole is one unit up only to make room for the ground of the first execution. Once the
  // ground is cleared its height no longer matters, and a small difference from rounding is
  // allowed.
  EXPECT_LT(difference(solve(dipole(1, {0, 0, 1}), extras + cleared).impedance(), bare), 1e-4);
}

TEST(Cards, ANegativeConductivityIsTheLossAtTheFirstFrequency) {
  const auto second = [](double conductivity) {
    return solve(dipole(1, {0, 0, .3}),
                 card("FR", {0, 2}, {149.9, 149.9}) + card("GN", {0}, {13, conductivity}) + feed() + execute)
        .impedance();
  };
  // At 149.9 MHz the wavelength is 2 m, so a loss of 59.96 * 2 * 0.1 stands for a conductivity of
  // 0.1. The sweep goes on to 299.8 MHz, where the two runs agree only if that conductivity is
  // kept and not the loss.
  EXPECT_LT(difference(second(-59.96 * 2 * 0.1), second(0.1)), 1e-5);
}

TEST(Cards, LongTablesAreCutAndSaySo) {
  const std::string stub = wire(1, 1, {}, {0, 0, .2});
  // 51 frequencies from 200 in steps of 2 are one more than the table holds. The last row kept is
  // the 50th, at 200 + 49 * 2 = 298.
  const Result sweep = solve(stub, card("FR", {7, 51}, {200, 2}) + card("EX", {0, 1, 1, 1}) + execute);
  const std::vector<Row> rows = sweep.rows("INPUT IMPEDANCE DATA", 10);
  EXPECT_EQ(sweep.count("ARRAY TRUNCATED"), 2);
  EXPECT_EQ(rows.size(), 50);
  EXPECT_EQ(rows.back()[0], 298);
  EXPECT_EQ(rows.front()[7], 1) << "the largest impedance is the norm";

  // 15 by 15 directions are 225 values, of which the table keeps 200. The gain table below keeps
  // 400 of 40 * 31 = 1240.
  const Result receiving =
      solve(stub, card("EX", {1, 15, 15}, {6, 0, 0, 6, 6}) + card("PT", {3, 1, 1}) + execute);
  EXPECT_EQ(receiving.count("ARRAY TRUNCATED"), 1);
  EXPECT_EQ(receiving.rows("NORMALIZED RECEIVING", 4).size(), 200);
  EXPECT_EQ(
      solve(stub, feed(1, 1) + card("RP", {0, 40, 31, 500}, {1, 0, 1, 1})).rows("NORMALIZED GAIN", 9).size(),
      400);
}

TEST(Cards, UndefinedRatiosDoNotStopTheRun) {
  // The deck has a network but no source, so efficiency and average gain have no defined value.
  // They are printed as asterisks, and the gain falls to its floor.
  const Result run =
      solve(dipole(), card("NT", {1, 2, 1, 3}, {1e-3}) + card("RP", {0, 2, 2, 1}, {10, 0, 10, 10}));
  EXPECT_THAT(run.report, HasSubstr("EFFICIENCY    =******* PERCENT"));
  EXPECT_THAT(run.report, HasSubstr("AVERAGE POWER GAIN=************"));
  EXPECT_EQ(run.gain_db(), -999.99);
}

// Names the output in which a message is looked for. It does not claim that the message is absent
// from the others.
enum Shown { in_report, on_console, on_error_only };

// A deck must end with a line end and have the card at fault as its last line, because
// expect_stops compares the reported line with the number of lines.
struct Fault {
  std::string deck;
  Shown where;
  const char* message;
};

/// LF, CR LF and a lone CR each end a line.
int line_count(const std::string& deck) {
  int lines = 0;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    // A CR before an LF is not counted, as the LF counts for both: "CM\rCM\r\nCM\rce\r" has four
    // lines.
    lines += deck[i] == '\n' || (deck[i] == '\r' && (i + 1 == deck.size() || deck[i + 1] != '\n'));
  }
  return lines;
}

void expect_stops(const std::vector<Fault>& faults) {
  const Sandbox sandbox;
  for (const auto& [deck, where, message] : faults) {
    SCOPED_TRACE(message);
    const Result run = run_deck(deck);
    const int last_line = line_count(deck);
    // This is checked for every fault, wherever its message is shown: the error output names the
    // deck and the line of its last card.
    EXPECT_THAT(run.error, testing::StartsWith("zemin.tmp, line " + std::to_string(last_line) + ": "));
    EXPECT_THAT(where == in_report    ? run.report
                : where == on_console ? run.console
                                      : run.error,
                HasSubstr(message));
  }
}

TEST(Faults, InTheGeometryStopAtTheirCard) {
  const std::string start = "CE\n", one = start + dipole(1, {1, 1, 1}),
                    corners = shape("SP", 0, 3, {0, 0, 0, 1, 0, 0});
  // 31 copies of a wire that starts at the origin, on the axis of the rotation, all meet in one
  // point, more than a junction can hold.
  const std::string star = start + wire(1, 1, {}, {1, 0, 1}) + shape("GR", 1, 31);
  // The wire in "one" has 11 segments, so 11 + 990 and 11 * (1 + 90) both come to 1001. In the
  // dipole the middle segment, number 6, crosses the plane of reflection. Faults found only once
  // the structure is complete have a GE card at the end, and it is the line reported.
  expect_stops({
      {"CM\nce\n", in_report, "INCORRECT LABEL FOR A COMMENT CARD"},
      {"CM\rCM\r\nCM\rce\r", in_report, "INCORRECT LABEL FOR A COMMENT CARD"},
      {one, on_error_only, "ends before its EN card"},
      {one + "GC\n", in_report, "GEOMETRY DATA CARD ERROR"},
      {start + wire(1, 1, {}, {1, 0, 0}, 0) + "GE\n", on_console, "GEOMETRY DATA CARD ERROR"},
      {start + "GE\n", on_error_only, "no segments and no patches"},
      {one + wire(1, 990, {}, {9, 0, 0}), on_console, "EXCEEDS DIMENSION LIMIT"},
      {one + shape("GM", 0, 90, {0, 0, 0, 1}), on_console, "EXCEEDS DIMENSION LIMIT"},
      {start + wire(1, 992, {0, 0, .5}, {0, 0, 9}) + box({}, 1, 1) + "GE\n", on_console,
       "EXCEEDS DIMENSION LIMIT"},
      {one + shape("GR", 1, 0), on_error_only, "at least 1 section"},
      {start + shape("GA", 1, 9, {1, 0, 360, 1e-3}), on_console, "ARC ANGLE EXCEEDS"},
      {start + shape("GH", 1, 9, {0, 1, 1, 1, 1, 1, 1e-3}), on_error_only, "no turn spacing"},
      {start + wire(1, 3, {1, 1, 1}, {1, 1, 1}) + "GE\n", on_console,
       "SEGMENT DATA ERROR\nSEGMENT    1 OF THE WIRE OF TAG    1 (SEGMENTS    1 TO    3) HAS NO LENGTH"},
      {one + wire(2, 2, {}, {0, 0, 1}, -1e-3) + "GE\n", on_console,
       "SEGMENT   12 OF THE WIRE OF TAG    2 (SEGMENTS   12 TO   13) HAS A RADIUS OF 0 OR LESS"},
      {start + wire(1, 3, {1, 1, 1}, {1, 1, 1}) + "GE\n", on_error_only,
       "SEGMENT DATA ERROR: segment 1 of the wire of tag 1 (segments 1 to 3) has no length"},
      {one + shape("GS", 0, 0, {1e60}) + "GP\nGE\n", on_console,
       "SEGMENT    1 OF THE WIRE OF TAG    1 (SEGMENTS    1 TO   11) IS TOO LARGE FOR SINGLE PRECISION"},
      {start + shape("SP", 0, 4), on_console, "PATCH DATA ERROR"},
      {start + box({}, 1, 1) + shape("SC", 0, 1), on_console, "PATCH DATA ERROR"},
      {start + corners + shape("SC", 0, 0, {2, 0, 0}), on_error_only, "no area"},
      {start + corners + shape("SC", 0, 0, {1, 1, 0, 0, 1, .1}), on_console, "DO NOT LIE IN A PLANE"},
      {start + dipole() + shape("GX", 0, 1), on_console, "SEGMENT    6 LIES IN PLANE OF SYMMETRY"},
      {start + box({}, 1, 1) + shape("GX", 0, 1), on_console, "PATCH   1 LIES IN PLANE OF SYMMETRY"},
      {start + dipole() + shape("GE", 1), on_console, "SEGMENT    1 EXTENDS BELOW GROUND"},
      {start + dipole(1, {}, {1, 0, 0}) + shape("GE", 1), on_console, "LIES IN GROUND PLANE"},
      {star + "GE\n", on_console, "CONNECT - SEGMENT CONNECTION ERROR"},
      {one + "GF\n", on_console, "GF MUST BE FIRST"},
      {start + "GF\n", on_error_only, "no name was given"},
  });
}

TEST(Faults, InTheProgramStopAtTheirCard) {
  const std::string start = structure(dipole(1, {0, 0, 1}), "");
  // Both wires start at the middle of the box's upper face, so two segments are joined to the same
  // patch.
  const std::string two_on_a_patch =
      box({}, .2, 1) + wire(1, 2, {0, 0, .1}, {0, 0, .3}) + wire(2, 2, {0, 0, .1}, {0, .1, .3});
  // The reflection makes the structure symmetric about the plane z = 0 and the move then lifts it
  // by 1, so a ground no longer fits that symmetry.
  const std::string lifted =
      wire(1, 3, {0, 0, 0}, {0, 0, .2}) + shape("GX", 0, 1) + shape("GM", 0, 0, {0, 0, 0, 0, 0, 1});
  std::string many_ports = structure(wire(1, 32, {}, {0, 0, 2}), "");
  // Sixteen networks stay below the limit of thirty cards but join 32 different segments. The
  // cards are therefore accepted, and the run stops only when it is executed.
  for (int n = 1; n < 32; n += 2) many_ports += card("NT", {1, n, 1, n + 1}, {1});
  // Decks that end in an execution hold faults that show only when the run is carried out: from 10
  // in steps of -10, the second frequency is 0. A line from a segment to itself has no distance to
  // take its length from. In the card with control characters the suffix s keeps the zero byte,
  // and the message prints it as ^@.
  expect_stops({
      {start + "ZZ\n", in_report, "FAULTY DATA CARD LABEL"},
      {start + feed(1, 0), on_console, "MUST NOT BE ZERO"},
      {start + feed(1, 12), on_console, "NO SEGMENT HAS AN ITAG OF     1"},
      {start + feed(0, 12), on_error_only, "no segment 12"},
      {start + feed() + "NX\n" + structure(wire(1, 5, {}, {0, 0, .3}), execute), on_error_only,
       "an earlier structure"},
      {start + times(31, feed()), in_report, "EXCITATION CARDS EXCEEDS"},
      {start + times(31, card("LD", {4})), in_report, "LOADING CARDS EXCEEDS"},
      {start + times(31, card("NT", {1, 1, 1, 2})), in_report, "NETWORK CARDS EXCEEDS"},
      {start + times(3, card("CP", {1, 1, 1, 2})), in_report, "(CP) EXCEEDS LIMIT"},
      {many_ports + execute, in_report, "NETWORK ARRAY DIMENSIONS TOO SMALL"},
      {start + card("LD", {4, 0, 3, 2}), in_report, "DATA FAULT ON LOADING CARD"},
      {start + card("LD", {6}) + execute, in_report, "IMPROPER LOAD TYPE"},
      {start + "EX  0    1    6    0    1\0\x1b.\n"s, on_error_only, "\"1^@^[.\" is not a number"},
      {start + feed() + card("EX", {7}), on_console, "ILLEGAL EXCITATION TYPE"},
      {start + card("EX", {-1}), on_console, "ILLEGAL EXCITATION TYPE"},
      {start + feed() + card("EX", {-5}), on_console, "ILLEGAL EXCITATION TYPE"},
      {start + card("LD", {4, 7}) + execute, in_report, "NO SEGMENT HAS AN ITAG     7"},
      {start + card("LD", {4, 0, 5, 12}) + execute, on_error_only, "beyond the last"},
      {start + card("LD", {1}) + execute, on_error_only, "no finite value"},
      {start + card("LD", {5}) + execute, on_error_only, "no finite value"},
      {start + card("TL", {1, 1, 1, 2}, {0, 1}), on_error_only, "no impedance"},
      {start + card("TL", {1, 1, 1, 1}, {50}), on_error_only, "no length"},
      {start + card("FR", {0, -1}, {14}), on_error_only, "frequencies is negative"},
      {start + card("FR", {0, 2}, {10, -10}) + execute, on_error_only, "frequency of 0"},
      {start + card("FR", {}, {1e30}) + execute, on_error_only, "thousands of wavelengths"},
      {start + card("FR", {}, {1e-6}) + execute, on_error_only, "below 1.0E-08 the results are not numbers"},
      {start + card("GN", {2, 4}), in_report, "MAY NOT BE USED WITH SOMMERFELD"},
      {start + card("GN", {0}) + execute, on_error_only, "neither a permittivity"},
      {start + soil(2) + execute, on_error_only, "cannot open zemgnd.tmp"},
      {structure(lifted, card("GN", {1}) + execute), on_error_only, "breaks the symmetry"},
      {structure(two_on_a_patch, execute), on_console, "TRIO - SEGMENT CONNENTION ERROR"},
      {start + card("RP", {0, -1}), on_error_only, "angles is negative"},
      {start + card("RP", {1}), on_error_only, "at the origin"},
      {start + soil(0) + card("RP", {1}, {1}), on_error_only, "at the centre of a segment"},
      {start + soil(0) + feed() + toward(60, 0, 2), on_error_only, "far field is undefined"},
  });
}

}  // namespace
}  // namespace solver::test
