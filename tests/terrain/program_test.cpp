/*
 * Runs the whole program on prepared answers and checks what it prints, its exit status, the
 * records in OUT.PRN and the plot's window. The fixture puts example files in a sandbox; its
 * helpers run the program to a successful end and hand back the printed text or the saved records.
 * Answers are joined from pieces in the order of the questions, so a piece added or left out
 * shifts every later answer to another question.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "tests/support/desktop.h"
#include "tests/support/sandbox.h"
#include "tests/support/terminal.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// One plot, 14 MHz, the default dielectric constant and conductivity, and no statistical file. The
// leading line end leaves the first answer empty, so "3" + settings asks for three plots.
const std::string settings = "\n14\n\n\n\n";
const std::string flat_overlay = "flat\n1\n60\n";
// The empty line leaves the plot, or the notice shown where there is no display; q then answers
// the question about redrawing.
const std::string quit = "\nq\n";

class Bron : public testing::Test {
 protected:
  Bron() {
    for (const char* name : {"flat.pro", "hilltop.pro", "rolling.pro", "w0-demo.prn"}) {
      test::write_file(name, test::example(name));
    }
  }

  /// What a successful run prints.
  static std::string run(const std::string& answers) {
    const auto [status, printed] = test::run({"bron"}, answers);
    EXPECT_EQ(status, 0) << printed;
    return printed;
  }

  // Callers rely on each run starting OUT.PRN anew, while the records of several overlays in one
  // run follow one another.
  static std::string results_of(const std::string& answers) {
    run(answers);
    return platform::read_file("OUT.PRN");
  }

  test::Sandbox sandbox_;
};

TEST_F(Bron, HoldsItsDialogue) {
  EXPECT_THAT(run("1\n14\n\n\nw0-demo\n" + flat_overlay + quit), testing::EndsWith(R"(Post-Smoothing.


  You may overlay up to three plots. How many plots [Default = 1]? 

  Enter frequency (MHz): 

  Enter dielectric constant for earth (Default=[Enter] = 5): 
  Enter earth conductivity (Default=[Enter] = 5 mS/m): 

w0-demo.prn

    Enter name of elevation statistical file [Default = None]: 
flat.pro        hilltop.pro     rolling.pro

  Frequency =   14.000 MHz, statistical file = W0-DEMO.PRN         
  Filename for terrain profile data: 

  Enter number of antennas in a stack (4 max): 
  Height (Ft.) on tower of antenna number 1: 


 Calculating diffractions .... Please be patient
 Calculating reflections ....  Please be patient
 The plot cannot be shown: there is no display. Press Enter to go on.
 Redraw plot [R], Continue (C), or Quit (Q) ? 
)"));
}

TEST_F(Bron, WritesItsRecords) {
  // Half a wavelength over metal: at 30 degrees the field is twice cos 45 degrees, which is 3.0 dB.
  const std::string results = results_of("\n9.8385\n1\n1000000000\n\nflat\n1\n50\n" + quit);
  // The antenna is 50 ft up and the wave 100 ft long, so at 30 degrees the paths differ by 2 * 50
  // * sin 30 = 50 ft, half a wave. The reflection's change of sign brings both waves into step: 2
  // * 0.707 = 1.414, or 3.0 dB.
  EXPECT_THAT(results,
              testing::ContainsRegex(R"(Exit=30\.000  # Diffr\.=  0  # Refl\.=  1  Output =    3\.0 dBi )"
                                     R"(at [ 0-9-]{4}\.[0-9] deg\.)"));
  EXPECT_THAT(results, HasSubstr(R"( deg.
" 9.8 MHz  Ants:  50'                "
"BRON: FLAT.PRO    "
"      Elev. "  "      Gain "
  1, -8.1
)"));
  EXPECT_THAT(results, testing::EndsWith("\n 34, 10.2\n\n"));
}

TEST_F(Bron, EachOverlayEqualsARunOfItsOwn) {
  test::write_file("Sites/over-the-old-quarry.txt", test::example("rolling.pro"));
  const std::string quarry = "Sites\\over-the-old-quarry.txt\n", stack = "2\n70\n35\n", single = "1\n45\n";
  std::string expected;
  for (const std::string& overlay : {quarry + stack, flat_overlay, quarry + single, "hilltop\n" + stack}) {
    expected += results_of(settings + overlay + quit);
  }
  // The third overlay has an empty profile name and must match the quarry, the first overlay's
  // profile, not flat, the one just before. Then come a redraw, an x that is none of the choices,
  // and c, after which the settings are asked for again.
  EXPECT_EQ(results_of("3" + settings + quarry + stack + flat_overlay + "\n" + single + "\nr\n\nx\n\nc\n" +
                       settings + "hilltop\n" + stack + quit),
            expected);
}

TEST_F(Bron, AsksAgainAfterABadAnswer) {
  test::write_file("short.prn", "heading\n");
  test::write_file("back.pro", "0 0\n20 0\n10 0\n");
  for (const char* name : {"W1-DIR.PRN", "dir.pro"}) std::filesystem::create_directory(name);
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a program
  // that tried to read these would hang instead of asking again.
  for (const char* name : {"w1-fifo.prn", "fifo.pro"}) ASSERT_EQ(mkfifo(name, 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "zeros.pro");
  const std::vector<std::string> good = {"", "14", "", "", "", "hilltop", "1", "60", "", "q"};
  const auto answers = [&](std::size_t place, const std::string& bad) {
    std::string text;
    // The bad text goes in before the good answer at its place and brings its own line ends, so it
    // can hold several answers. The run then goes on as usual, and its records must equal those of
    // a run without mistakes.
    for (std::size_t i = 0; i < good.size(); ++i) text += (i == place ? bad : "") + good[i] + "\n";
    return text;
  };
  const std::string expected = results_of(answers(0, ""));
  // The number is the index into the good answers. After a missing profile the next line is taken
  // as a command, which is why the echo prints 42.
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "0\n1000\n\n", "\n          Please enter a valid frequency.\n"},
      {1, "1e\n1.4e-\n1.4e 1\n", "\n          Please enter a valid frequency.\n"},
      {2, "5e\n", "Please enter a valid dielectric constant."},
      {3, "5e+\n", "Please enter a valid conductivity."},
      {4, "nowhere\n", "\n         Sorry, that file doesn't exist.  \n\n\n"},
      {4, "short\n", "SHORT.PRN, line 2: "},
      {4, "w1-dir\n", "cannot read W1-DIR.PRN: it is a folder"},
      {4, "w1-fifo\n", "cannot read W1-FIFO.PRN: it is a FIFO"},
      {5, "dir\n", "cannot read DIR.PRO: it is a folder"},
      {5, "fifo\n", "\n          cannot read FIFO.PRO: it is a FIFO\n  Filename for terrain profile data: "},
      {5, "zeros\n", "cannot read ZEROS.PRO: it is a device"},
      {5, "nowhere\n\n\n\n", "\nUse DOS DIR/W *.PRO for directory listing.\n"},
      {5, "nowhere\necho $((6 * 7)) times\n", "\n42 times\n"},
      {5, "back\n", "BACK.PRO, line 3: "},
      {6, "0.9\n", "Please enter a valid number."},
      {6, "1e\n", "Please enter a valid number."},
      {6, "5\n99999999999\n", "Please enter a number less than or equal to 4."},
      {7, "0\n-30\ntall\n", "Please enter a valid height."},
  };
  for (const auto& [place, bad, message] : cases) {
    EXPECT_THAT(run(answers(place, bad)), HasSubstr(message));
    EXPECT_EQ(platform::read_file("OUT.PRN"), expected) << bad;
  }
}

TEST_F(Bron, ReadsAnswersWithExponentsAsTheNumbersTheySpell) {
  // Each was once read as the number before its E: 1.42 MHz, 1 mS/m, and so on.
  EXPECT_EQ(results_of("\n1.42E1\n1e1\n1e9\n\nhilltop\n2E0\n6e1\n3e1\n" + quit),
            results_of("\n14.2\n10\n1000000000\n\nhilltop\n2\n60\n30\n" + quit));
}

TEST_F(Bron, SaysWhenAProfileIsCut) {
  const std::string answers = settings + "rolling\n1\n60\n" + quit;
  EXPECT_THAT(run(answers), Not(HasSubstr("Only")));
  // One more line is enough to bring the warning, because the example already fills the limit of
  // 101 points.
  test::write_file("rolling.pro", test::example("rolling.pro") + "20000 0\n");
  EXPECT_THAT(run(answers), HasSubstr("Only the first 101 points of ROLLING.PRO are used."));
}

TEST_F(Bron, FailsWhereverTheInputEnds) {
  const std::string answers = settings + "nowhere\n\n" + flat_overlay + quit;
  // Cuts the answers before the first line and then after each line but the last, so the input
  // ends once at every question, the one for a command included.
  for (std::size_t end = 0; end < answers.size(); end = answers.find('\n', end) + 1) {
    const auto [status, printed] = test::run({"bron"}, answers.substr(0, end));
    EXPECT_EQ(status, 2) << end;
    EXPECT_THAT(printed, HasSubstr("bron: the input ended"));
  }
}

TEST_F(Bron, GoesOnToThePlotWhenResultsCannotBeSaved) {
  // A link to a folder fails when it is opened, while /dev/full opens and then refuses the data.
  // Both must still lead to the plot, with the failure told again at the end and in the status.
  for (const char* target : {".", "/dev/full"}) {
    std::filesystem::remove("OUT.PRN");
    std::filesystem::create_symlink(target, "OUT.PRN");
    const auto [status, printed] = test::run({"bron"}, settings + flat_overlay + quit);
    EXPECT_EQ(status, 2);
    EXPECT_THAT(printed,
                testing::ContainsRegex("Problem opening file 2.*Redraw plot.*bron: cannot .* OUT.PRN"));
  }
}

TEST_F(Bron, ASignalDuringACommandEndsItOnceTheCommandHasEnded) {
  const test::Stream input(settings + "nowhere\nsleep 1; echo finished\n" + flat_overlay + quit), output;
  const pid_t process = test::start({"bron"}, input.descriptor(), output.descriptor());
  // Half a second falls inside the command's sleep of one second, so the signal arrives while the
  // command is still running.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(process, SIGINT);
  EXPECT_EQ(test::wait_for(process), 128 + SIGINT);
  EXPECT_THAT(output.contents(), testing::EndsWith("\nfinished\n"));
}

TEST_F(Bron, ShowsThePlotUntilEnterOrTheWindowCloses) {
  test::Desktop desktop;
  test::Terminal terminal({"bron", {}, desktop.name()});
  const std::function<void()> ways_out[] = {
      [&] { desktop.press("a Return"); },
      [&] { desktop.close_window(); },
      [&] { terminal.type("\n"); },
  };
  terminal.type("2\n14\n\n\nw0-demo\nhilltop\n1\n60\n" + flat_overlay);
  // Each round closes the window in another way, then r opens it again for the next; the last r
  // leaves it open for SIGTERM.
  for (const auto& leave : ways_out) {
    ASSERT_TRUE(desktop.await_window("BRON"));
    EXPECT_TRUE(desktop.await_colour(platform::Colour::light_red, {70, 89, 550, 299}));
    leave();
    ASSERT_TRUE(terminal.await("Redraw plot")) << terminal.shown();
    ASSERT_TRUE(desktop.await_no_window());
    terminal.type("r\n");
  }
  ASSERT_TRUE(desktop.await_window("BRON"));
  terminal.send_signal(SIGTERM);
  EXPECT_EQ(terminal.finish(), 128 + SIGTERM);
  EXPECT_TRUE(terminal.is_restored());
  // Two overlays of 178 lines each: the redraws must add no records.
  EXPECT_EQ(std::ranges::count(platform::read_file("OUT.PRN"), '\n'), 2 * 178);
}

TEST_F(Bron, TakesTheSamePipedAnswersWithADisplay) {
  const test::Desktop desktop;
  EXPECT_EQ(test::run({"bron", {}, desktop.name()}, settings + flat_overlay + "\nr\n" + quit).status, 0);
}

}  // namespace
