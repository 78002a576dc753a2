/*
 * Hands back the mode byte only once the used mark is on file: a failed write or close throws
 * before the return.
 */
#include "platform/launch_mark.h"

#include "platform/files.h"

namespace platform {

std::optional<unsigned char> take_launch_mark() {
  constexpr std::string_view name = "zemmark.tmp";
  if (!find_file(name)) return std::nullopt;
  std::string bytes = read_file(name);
  if (bytes.size() < 2 || bytes[1] != 'L') return std::nullopt;
  bytes[1] = 'U';
  OutputFile file(name);
  file.write(bytes);
  file.close();
  return static_cast<unsigned char>(bytes[0]);
}

}  // namespace platform
