// The card deck: one card to a line, in fixed columns.
//
// Blanks inside a numeric field are ignored and an empty field is 0. A real without a decimal point has an
// implied one: five places from its right on a geometry card, three on a program card.
#pragma once

#include <string>

#include "platform/files.h"
#include "solver/common/vectors.h"

namespace solver {

/// (A2,19A4)
struct CommentCard {
  std::string label, text;
};

/// A geometry card, (A2,I4,I5,7F10.5).
struct GEOCARD {
  std::string label;
  int i1, i2;
  double f1, f2, f3, f4, f5, f6;
  float f7;

  Vector first_point() const { return {f1, f2, f3}; }
  Vector second_point() const { return {f4, f5, f6}; }
};

/// A program card, (A2,I3,3I5,6E10.3).
struct CARDIMG {
  std::string label;
  int i1, i2, i3, i4;
  float f1, f2, f3, f4, f5, f6;
};

/// A text with each control byte shown as a caret and a letter, as ^@ for NUL and ^[ for Esc, so that a byte
/// of a damaged deck can neither cut a message short nor act on the terminal.
std::string visible(std::string_view text);

/// Reading past the last card, or a field that is no number of its type, is a Failure.
class Deck {
 public:
  explicit Deck(platform::TextReader lines) : lines_(std::move(lines)) {}

  CommentCard next_comment_card();
  GEOCARD next_geometry_card();
  CARDIMG next_program_card();

  /// Throws a Failure that names the line of the card last read, and shows its control bytes.
  [[noreturn]] void fail(std::string_view cause) const { lines_.fail(visible(cause)); }

 private:
  std::string next_line();

  platform::TextReader lines_;
};

}  // namespace solver
