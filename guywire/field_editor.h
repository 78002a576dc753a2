// One-line fields, edited key by key. Esc throws platform::Aborted, and the end of input is a Failure.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace guywire {

/// Waits for a key other than Esc.
int next_key(platform::Console& console);

/// The key that ends a field. Enter always may; the others only where they are offered.
enum class Answer {
  enter,
  varies,  ///< V as the first character, which leaves the value as it was
  equal,   ///< "=", which takes whatever number stands in the field, or 0
};

/// Asks for a number above zero until it gets one. A value other than 0 is shown as the default, which the
/// first character typed replaces.
Answer EditField(platform::Console& console, std::string_view prompt, float& value,
                 Answer offered = Answer::enter);

/// Asks for any text. The field is erased afterwards.
std::string edit_text(platform::Console& console, std::string_view prompt);

}  // namespace guywire
