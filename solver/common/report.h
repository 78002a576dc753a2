#pragma once

#include "platform/edit_list.h"
#include "platform/files.h"
#include "solver/common/vectors.h"

namespace solver {

/// The report. Column 1 of each line is its carriage control: blank, or "1" for a new page.
class Report : public platform::OutputFile {
 public:
  Report() : OutputFile("zemout.tmp") {}

  template <class... Items>
  void print(std::string_view edit_list, const Items&... items) {
    write(platform::format(edit_list, items...));
  }

  /// The space that follows the geometry and each execution.
  void print_gap() { print("(/,/,/,/,/)"); }
};

/// A complex value as the report items magnitude and phase in degrees.
inline platform::ItemList polar_items(Complex z) { return platform::ItemList(std::abs(z), PHASEDEG(z)); }

/// A vector as the report items x, y and z.
inline platform::ItemList xyz(const Vector& v) { return platform::ItemList(v.x, v.y, v.z); }

}  // namespace solver
