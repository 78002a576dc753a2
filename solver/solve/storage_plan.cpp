/*
 * Works out how a matrix is divided so that its pieces fit core_capacity, and words the result for
 * the report. MATPLAN and NGFPLAN try the simplest layout first and return at the first that fits,
 * so later branches rely on the earlier tests having failed. NGFPLAN builds on the in_use figure
 * that MATPLAN left in the stored plan. Where not even one column fits, both throw report_stop.
 */
#include "solver/solve/storage_plan.h"

#include <algorithm>

#include "solver/common/error_stop.h"

namespace solver {
namespace {

platform::ItemList items(const Blocks& blocks) {
  return platform::ItemList(blocks.count, blocks.width, blocks.last);
}

}  // namespace

// Rounds the count up and leaves the remainder to the last block: 100 by 40 gives 3 blocks with 20
// in the last, while 80 by 40 gives 2 with a full 40.
Blocks Blocks::of(int total, int width) {
  const int count = (total - 1) / width + 1;
  return {count, width, total - (count - 1) * width};
}

// With 90 unknowns in one cell and no reserve, 90 * 90 = 8100 just fits in core. With a reserve of
// 4050 it does not, and the plan becomes 2 blocks of 45 columns with 4050 in use.
MATCTL MATPLAN(int NCELLEQ, int NEQ, int reserve) {
  const int available = core_capacity - reserve;
  const bool symmetric = NEQ != NCELLEQ;
  const Blocks whole = Blocks::of(NCELLEQ, NCELLEQ);
  if (NCELLEQ * NEQ <= available) {
    return {symmetric ? StorageMode::sections_in_core : StorageMode::in_core, whole, {}, NCELLEQ * NEQ};
  }

  const auto blocks = [&](int width) {
    if (width < 1) throw report_stop("(' ERROR - INSUFFICIENT STORAGE FOR MATRIX',2I5)", NCELLEQ, NEQ);
    return Blocks::of(NCELLEQ, width);
  };
  // Elimination needs two blocks at once.
  const Blocks factor = blocks(std::min(core_capacity / (2 * NCELLEQ), available / NCELLEQ));
  if (!symmetric) return {StorageMode::blocks_on_file, factor, factor, factor.width * NEQ};

  const Blocks fill = blocks(std::min(core_capacity / NEQ, NCELLEQ));
  if (NCELLEQ * NCELLEQ <= available) return {StorageMode::sections_on_file, fill, whole, NCELLEQ * NCELLEQ};
  return {StorageMode::section_blocks_on_file, fill, factor, factor.width * NCELLEQ};
}

void print_plan(const MATCTL& plan, Report& report) {
  if (!plan.is_on_file()) return;
  report.print(
      "(//,' MATRIX FILE STORAGE-NO. BLOCKS=',I5,' COLUMNS PER BLOCK=',I5,' COLUMNS IN LAST BLOCK=',I5)",
      items(plan.fill));
  if (plan.mode == StorageMode::sections_on_file) report.print("(' SUBMATRICIES FIT IN CORE')");
  if (plan.mode == StorageMode::section_blocks_on_file) {
    report.print(
        "(' SUBMATRIX PARTITIONING-NO. BLOCKS=',I5,' COLUMNS PER BLOCK=',I5,' COLUMNS IN LAST BLOCK=',I5)",
        items(plan.factor));
  }
}

ExtensionPlan NGFPLAN(const MATCTL& stored, int NEQ, int NEQ2) {
  const int free = core_capacity - stored.in_use;
  const int total = 2 * NEQ * NEQ2 + NEQ2 * NEQ2;
  ExtensionPlan plan = {NEQ2, ExtensionPlan::beside_stored, {1, NEQ, NEQ}, {1, NEQ2, NEQ2}};
  if (total <= free) return plan;
  // A stored matrix on file may give up its place, so the total is held against the whole store;
  // the NEQ * NEQ2 numbers of one partition must still fit beside it.
  if (stored.is_on_file() && total <= core_capacity && NEQ * NEQ2 <= free) {
    plan.ICASX = ExtensionPlan::whole_on_file;
    return plan;
  }

  const int available = stored.is_on_file() ? core_capacity : free;
  const int width = std::min({available / (2 * NEQ + NEQ2), available / (2 * NEQ2), free / NEQ});
  if (width < 1) {
    throw report_stop(
        "(' ERROR - INSUFFICIENT STORAGE FOR INTERACTION MATRICIES','  IRESRV,IMAT,NEQ,NEQ2 =',4I5)",
        core_capacity, stored.in_use, NEQ, NEQ2);
  }
  plan.ICASX = NEQ2 * NEQ2 > available ? ExtensionPlan::schur_in_blocks : ExtensionPlan::in_blocks;
  plan.columns = Blocks::of(NEQ2, width);
  // At least one row results, because width * (2 * NEQ + NEQ2) is no more than available.
  plan.rows = Blocks::of(NEQ, std::min((available - NEQ * width) / NEQ2, NEQ));
  return plan;
}

void print_plan(const ExtensionPlan& plan, Report& report) {
  report.print("(//,' N.G.F. - NUMBER OF NEW UNKNOWNS IS',I4)", plan.NEQ2);
  if (plan.ICASX == ExtensionPlan::beside_stored) return;
  report.print("(' FILE STORAGE FOR NEW MATRIX SECTIONS -  ICASX =',I2)", static_cast<int>(plan.ICASX));
  report.print(
      "(' B FILLED BY ROWS-',15X,'NO. BLOCKS =',I3,3X,'ROWS PER BLOCK =',I3,3X,'ROWS IN LAST BLOCK =',I3)",
      items(plan.rows));
  report.print(
      "(' B BY COLUMNS, C AND D BY ROWS -',2X,'NO. BLOCKS =',I3,4X,'R/C PER BLOCK =',I3,4X,"
      "'R/C IN LAST BLOCK =',I3)",
      items(plan.columns));
}

}  // namespace solver
