/*
 * Stores a structure in one run with WG, reads it back in another with GF and more geometry, and
 * compares the outcome with the whole structure solved in one run. Other tests walk the stored
 * file record by record, damage it, ask for changes that are refused, and make its writing fail.
 * The file name reaches the program as an input line beside the deck, so these lines must stand in
 * the order in which the WG and GF cards use them.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "platform/files.h"
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

// A segment rises by 1/20, so rod(9, 8, .9) climbs from z = .1 to .5, and rods given different x
// do not touch.
std::string rod(int tag, int segments, double x) {
  return wire(tag, segments, {x, .1, .5}, {x + .1, .1 + segments / 20.0, .6});
}

/// Stores a structure in the file "stored", and returns that.
std::string store(const std::string& geometry, const std::string& setup = "") {
  EXPECT_EQ(run_deck(structure(geometry, setup + "WG\nEN\n"), "stored\n").error, "");
  return platform::read_file("stored");
}

TEST(StoredStructure, WithAnAdditionIsTheWholeStructure) {
  const std::string pair = shape("GX", 0, 100), ring = shape("GR", 0, 3), addition = rod(9, 8, .9);
  // The hat begins at the point where the mast ends, and the mast stands on z = 0, so this pair
  // tests both a joint between stored and added wire and the foot on the ground.
  const std::string mast = wire(1, 6, {.5, 0, 0}, {.5, 0, .3}), hat = wire(2, 4, {.5, 0, .3}, {.7, 0, .3});
  const std::string crate = box({.5, 0, .4}, .2, 1), whip = wire(1, 4, {.6, 0, .4}, {.9, 0, .4});
  const std::string load = card("LD", {4, 1}, {20, 50});
  const struct {
    const char* name;
    // Both are checked against the report. Another segment count in a row may therefore fail it
    // even though the currents still agree.
    int mode, icasx;
    std::string stored, added, setup = "";
    // ground follows stored_ground unless a row gives both: the loaded mast has 1 in both runs,
    // the newly grounded one has -1 when stored and 1 when completed.
    int stored_ground = 0, ground = stored_ground;
  } cases[] = {
      {"nothing added", 1, 1, rod(1, 20, .3), ""},
      {"in core", 1, 1, rod(1, 20, .3), addition, card("FR", {}, {200})},
      {"in core, much added", 1, 3, rod(1, 40, .3), rod(9, 60, .9)},
      {"in core, most added", 1, 4, rod(1, 30, .3), rod(9, 90, .9)},
      {"sections", 2, 1, rod(1, 10, .3) + ring, addition},
      {"sections, much added", 2, 3, rod(1, 20, .3) + ring, rod(9, 60, .9)},
      {"sections, most added", 2, 4, rod(1, 10, .3) + ring, rod(9, 90, .9)},
      {"blocks", 3, 1, rod(1, 70, .3), addition},
      {"blocks, more added", 3, 2, rod(1, 70, .3), rod(9, 35, .9)},
      {"blocks, much added", 3, 3, rod(1, 70, .3), rod(9, 60, .9)},
      {"blocks, most added", 3, 4, rod(1, 70, .3), rod(9, 91, .9)},
      {"sections on file", 4, 1, rod(1, 40, .3) + ring, addition},
      {"sections on file, more added", 4, 2, rod(1, 40, .3) + ring, rod(9, 28, .9)},
      {"sections on file, much added", 4, 3, rod(1, 40, .3) + ring, rod(9, 50, .9)},
      {"sections on file, most added", 4, 4, rod(1, 40, .3) + ring, rod(9, 91, .9)},
      {"section blocks", 5, 1, rod(1, 65, .3) + pair, addition},
      {"section blocks, more added", 5, 2, rod(1, 65, .3) + pair, rod(9, 25, .9)},
      {"section blocks, much added", 5, 3, rod(1, 65, .3) + pair, rod(9, 50, .9)},
      {"section blocks, most added", 5, 4, rod(1, 65, .3) + pair, rod(9, 91, .9)},
      {"wire on a loaded wire", 1, 1, mast, hat, card("GN", {1}) + load, 1},
      {"wire newly grounded", 1, 1, mast, hat, card("GN", {1}), -1, 1},
      {"over the grids", 1, 1, whip, addition, soil(2)},
      {"wire on a stored patch", 1, 1, crate, whip},
      {"patch under a stored wire", 1, 1, whip, crate, load},
      {"wire on a wire on a patch", 1, 1, crate + wire(1, 1, {.6, 0, .4}, {.7, 0, .4}),
       wire(1, 3, {.7, 0, .4}, {.9, .1, .4})},
      {"symmetric wires and patches", 2, 1, crate + whip + ring,
       wire(2, 3, {.9, 0, .4}, {.9, .2, .4}) + wire(3, 3, {.5, 0, .5}, {.5, 0, .8}), soil(0) + load},
  };
  for (const auto& [name, mode, icasx, stored, added, setup, stored_ground, ground] : cases) {
    SCOPED_TRACE(name);
    const std::string program = feed(1, 3) + toward(60, 40);
    const Result whole = solve(stored + added + no_symmetry(), setup + program, ground);

    const Sandbox sandbox;
    write_file("zemgnd.tmp", example("zemgnd.tmp"));
    // The setup cards go into this deck alone; the second one holds only GF, the added geometry
    // and the program.
    ASSERT_EQ(run_deck(structure(stored, setup + "WG\nEN\n", stored_ground), "a name with blanks\n").error,
              "");
    // The second run cannot fall back on this file, so what it needs of the grids has to come from
    // the stored structure.
    std::filesystem::remove("zemgnd.tmp");
    const Result split =
        run_deck(structure("GF\n" + added, program + "EN\n", ground), "a name with blanks\n");
    ASSERT_EQ(split.error, "");
    EXPECT_THAT(split.report, HasSubstr("CASE " + std::to_string(mode)));
    // A report that does not print ICASX counts as 1.
    EXPECT_EQ(split.count("ICASX") > 0 ? split.value("ICASX") : 1, icasx);
    EXPECT_LT(difference(split.currents(), whole.currents()), 3e-4);
    EXPECT_NEAR(split.gain_db(), whole.gain_db(), 0.011);
  }
}

TEST(StoredStructure, IsReadAfterAnotherStructureOfTheSameRun) {
  const Sandbox sandbox;
  store(rod(1, 70, .3));
  const std::string program = feed(1, 3) + "XQ  1\n";
  // WG in the first structure takes the name "other", GF in the second takes "stored". The first
  // has 80 segments against 70 stored, so remains of it would show in the impedance.
  const Result split = run_deck(
      structure(rod(1, 80, .5), "WG\nNX\n") + structure("GF\n" + rod(2, 5, .9), "XQ  1\n" + program + "EN\n"),
      "other\nstored\n");
  ASSERT_EQ(split.error, "");
  EXPECT_LT(difference(split.impedance(), solve(rod(1, 70, .3) + rod(2, 5, .9), program).impedance()), 2e-4);
}

/// The offset and the length of each record's contents.
std::vector<std::pair<std::size_t, int>> records_of(const std::string& file) {
  std::vector<std::pair<std::size_t, int>> records;
  // A record is a 4-byte length, its contents and 4 closing bytes, hence the 8. After a first
  // record of 54 bytes the next starts at 62. The step relies on the length just read, so the file
  // must be intact.
  for (std::size_t at = 0; at < file.size(); at += 8 + records.back().second) {
    std::memcpy(&records.emplace_back(at + 4, 0).second, &file[at], 4);
  }
  return records;
}

TEST(StoredStructure, HasTheDocumentedRecords) {
  const Sandbox sandbox;
  const auto lengths = [](const std::string& file) {
    std::vector<int> found;
    for (const auto& [offset, length] : records_of(file)) found.push_back(length);
    return found;
  };
  // GX turns five segments and one patch into ten and two. With two unknowns to a patch that makes
  // 14, and symmetry leaves 14 by 7 matrix elements of 8 bytes. Other records grow with the
  // segments: 120 is 12 * 10, and 768 below is 12 * 64.
  EXPECT_EQ(lengths(store(rod(1, 5, .3) + shape("SP", 0, 0, {1, 1, 1, 0, 0, .01}) + shape("GX", 0, 100),
                          card("LD", {4}, {1}))),
            (std::vector{54, 120, 120, 80, 80, 40, 160, 24, 24, 16, 16, 8, 24, 64, 408, 8 * 14 * 7}));
  // The 64 columns need two blocks of up to 63, and both are stored twice at full width, 32256
  // bytes each.
  constexpr int block = 8 * 63 * 64;
  EXPECT_EQ(lengths(store(rod(1, 64, .3))),
            (std::vector{54, 768, 768, 512, 512, 256, 24, 508, block, block, block, block}));
}

TEST(StoredStructure, DamagedFilesAreRefused) {
  const Sandbox sandbox;
  const std::string good = store(rod(1, 64, .3));
  // Overwrites bytes within the contents of one record, counted from 0, in a copy of the file. The
  // length stays the same, so the records after it keep their offsets.
  const auto with = [&](int record, int offset, std::string_view bytes) {
    return std::string(good).replace(records_of(good)[record].first + offset, bytes.size(), bytes);
  };
  const std::string no_number = "\xff\xff\xff\x7f";
  // "\x41" is 65, one more than the 64 segments. The repeated pivot is the second 2-byte entry
  // copied over the first.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"foreign", std::string(999, 'x')},
      {"cut in a block", good.substr(0, good.size() / 2)},
      {"cut by one byte", good.substr(0, good.size() - 1)},
      {"absurd count", with(0, 0, no_number)},
      {"cells that do not add up", with(0, 4, "\x30")},
      {"frequency", with(0, 20, no_number)},
      {"centre", with(1, 8, no_number)},
      {"joint beyond the last segment", with(4, 0, "\x41")},
      {"joint with a missing patch", with(4, 0, "\x11\x27")},
      {"block width", with(6, 14, "\x20")},
      {"pivot twice", with(7, 0, good.substr(records_of(good)[7].first + 2, 2))},
      {"matrix element", with(8, 16, no_number)},
      {"second copy of a block", with(11, 16, "1234")},
      {"bytes after the last record", good + std::string(16, '\0')},
  };
  for (const auto& [name, bytes] : cases) {
    write_file("damaged", bytes);
    EXPECT_THAT(run_deck(structure("GF\n", "EN\n"), "damaged\n").error, HasSubstr("damaged: ")) << name;
  }
}

TEST(StoredStructure, RefusesWhatCannotChange) {
  const Sandbox sandbox;
  store(rod(1, 5, .3));
  // The stored rod has five segments, so the load on 5 to 6 spans the last stored and the first
  // added one.
  const std::pair<std::string, const char*> cases[] = {
      {card("FR", {}, {14}), "FR CARD IS NOT ALLOWED"},
      {card("GN", {1}), "GN CARD IS NOT ALLOWED"},
      {"WG\n", "CANNOT WRITE NEW N.G.F."},
      {card("LD", {4, 0, 5, 6}, {1}) + execute, "LOADING MAY NOT BE ADDED"},
  };
  for (const auto& [program, message] : cases) {
    EXPECT_THAT(run_deck(structure("GF\n" + rod(2, 5, .9), program), "stored\n").report, HasSubstr(message));
  }
}

TEST(StoredStructure, AFailedWriteKeepsTheOlderFile) {
  const Sandbox sandbox;
  const std::string older = store(rod(1, 5, .3));
  // EXPECT_EXIT runs this in a child process, so the limit does not outlive it. The first block
  // ends at byte 35730, so the limit of 40000 strikes within the second. Ignoring SIGXFSZ makes
  // the write return an error instead of killing the process.
  const auto store_on_a_full_disk = [] {
    const rlimit limit = {40000, 40000};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    _exit(run_deck(structure(rod(1, 64, .3), "WG\nEN\n"), "stored\n").error.find("cannot write stored") !=
          std::string::npos);
  };
  EXPECT_EXIT(store_on_a_full_disk(), testing::ExitedWithCode(true), "");
  EXPECT_EQ(platform::read_file("stored"), older);
  // No partly written file may be left beside the older one.
  EXPECT_THAT(sandbox.names(), testing::ElementsAre("stored", "zemin.tmp", "zemout.tmp"));
}

}  // namespace
}  // namespace solver::test
