// One-line fields, edited key by key. Esc throws platform::Aborted, and the end of input is a Failure.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "guywire/units.h"
#include "platform/console.h"

namespace guywire {

/// Waits for a key other than Esc.
int next_key(platform::Console& console);

/// Whether a key types a character, unlike Enter, Backspace, Ctrl-D or an arrow.
constexpr bool types_character(int key) { return key >= ' ' && key != platform::key::special; }

/// The key that ends a field. Enter always may; the others only where they are offered.
enum class Answer {
  enter,
  varies,  ///< V as the first character, which leaves the value as it was
  equal,   ///< "=", which takes whatever number stands in the field, or 0
};

/// Any number above zero.
inline constexpr Range above_zero = {std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max()};

/// Asks for a number in the range until it gets one; "=" may also give 0. A value other than 0 is shown as
/// the default, which the first character typed replaces.
Answer EditField(platform::Console& console, std::string_view prompt, float& value, Range range,
                 Answer offered = Answer::enter);

/// Asks for any text. The field is erased afterwards.
std::string edit_text(platform::Console& console, std::string_view prompt);

}  // namespace guywire
