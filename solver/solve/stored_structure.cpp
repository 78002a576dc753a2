/*
 * Saves a solved structure to a file that the user names, and loads one back. NGFSAVE passes the
 * structure through encode and puts the bytes in place with a single commit; NGFLOAD passes the
 * bytes of the file through decode and then prints a summary. The helpers ask for the name and lay
 * out the framed summary.
 */
#include "solver/solve/stored_structure.h"

#include "platform/text.h"

namespace solver {
namespace {

// End of input counts as an empty answer, and so does a line of blanks; both end in a Failure
// before any file is touched.
std::string ask_for_name(platform::Console& console) {
  console.write_line("ENTER N.G.F. FILE NAME (name.ext)");
  const std::string name(platform::trimmed(console.read_line().value_or("")));
  if (name.empty()) throw Failure("no name was given for the N.G.F. file");
  return name;
}

// A perfect ground has no constants to show and returns early. The two finite grounds differ in
// their heading and share the parameter lines below.
void print_ground(const GNDCRD& ground, Report& report) {
  switch (ground.type) {
    case GroundType::none:
      return;
    case GroundType::perfect:
      return report.print("(5X,'** PERFECT GROUND',65X,'**')");
    case GroundType::reflection:
      report.print("(5X,'** FINITE GROUND.  REFLECTION COEFFICIENT APPROXIMATION',27X,'**')");
      break;
    case GroundType::grids:
      report.print("(5X,'** FINITE GROUND.  SOMMERFELD SOLUTION',44X,'**')");
      break;
  }
  report.print(
      "(5X,'** GROUND PARAMETERS - DIELECTRIC CONSTANT =',1P,E12.5,26X,'**',/,"
      "5X,'**',21X,'CONDUCTIVITY =',E12.5,' MHOS/M.',25X,'**')",
      ground.permittivity, ground.conductivity);
}

void print_summary(const StoredStructure& stored, Report& report) {
  constexpr std::string_view space = "(/,/,/,/)", border = "(5X,84('*'),/,5X,84('*'))",
                             sides = "(5X,'**',80X,'**')";
  const auto& [plan, symmetry, sections] = stored.matrix;
  for (std::string_view lines : {space, border, sides}) report.print(lines);
  report.print(
      "(5X,'** NUMERICAL GREEN''S FUNCTION',53X,'**',/,"
      "5X,'** NO. SEGMENTS =',I4,10X,'NO. PATCHES =',I4,34X,'**')",
      stored.structure.segment_count(), stored.structure.patch_count());
  if (symmetry.sections() > 1)
    report.print("(5X,'** NO. SYMMETRIC SECTIONS =',I4,51X,'**')", symmetry.sections());
  report.print("(5X,'** N.G.F. MATRIX -  CORE STORAGE =',I7,' COMPLEX NUMBERS,  CASE',I2,16X,'**')",
               plan.in_use, static_cast<int>(plan.mode));
  if (plan.is_on_file()) {
    // This is the size of the whole matrix, while the core storage above is what the plan keeps in
    // use. For 90 unknowns in two blocks of 45 columns, 8100 is printed here and 4050 above.
    report.print("(5X,'**',19X,'MATRIX SIZE =',I7,' COMPLEX NUMBERS',25X,'**')",
                 symmetry.unknowns() * symmetry.cell_unknowns());
  }
  report.print("(5X,'** FREQUENCY =',1P,E12.5,' MHZ.',51X,'**')", stored.conditions.frequency_mhz);
  print_ground(stored.conditions.ground, report);
  report.print(sides);
  for (const std::string& comment : stored.conditions.comments)
    report.print("(5X,'** ',A76,'   **')", comment);
  for (std::string_view lines : {sides, border, space}) report.print(lines);
}

}  // namespace

void NGFSAVE(const GEOARR& structure, const StoredConditions& conditions, const CORMAT& matrix, Output& out) {
  platform::ReplacingFile file(ask_for_name(out.console));
  file.write(encode(structure, conditions, matrix));
  // The messages follow the commit, so a failure to encode or write leaves no report of a saved
  // file.
  file.commit();
  const std::string lines = platform::format(
      "(/,/,/,' **** NUMERICAL GREEN''S FUNCTION FILE ON TAPE.',I2,' ****',/,"
      "8X,'MATRIX STORAGE -',I7,' COMPLEX NUMBERS',/,/,/)",
      stored_unit, matrix.plan.in_use);
  out.report.write(lines);
  out.console.write_records(lines);
}

StoredStructure NGFLOAD(Output& out) {
  const std::string name = ask_for_name(out.console);
  // Decoding ends before anything is printed, so a damaged file leaves no partial summary.
  StoredStructure stored = decode(name, platform::read_file(name));
  print_summary(stored, out.report);
  return stored;
}

}  // namespace solver
