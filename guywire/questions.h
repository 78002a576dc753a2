// What both dialogues say and ask.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"

namespace guywire {

void ShowBanner(platform::Console& console, std::size_t indent);

/// A file's name and its description, as the console shows them.
std::string caption(std::string_view file_name, std::string_view description);

/// Asks a question that one key answers, Y for yes, and erases it.
bool agrees(platform::Console& console, std::string_view question);

/// Asks before an existing file is replaced. Any answer but yes throws platform::Aborted.
void ConfirmOverwrite(platform::Console& console, const std::string& file_name);

/// Asks for the first line of a new file; an empty answer stands for `fallback`.
std::string ask_description(platform::Console& console, const std::string& file_name,
                            const std::string& fallback);

/// Puts a finished file in place, and says whether it is new.
void commit_and_tell(platform::Console& console, platform::ReplacingFile& file, const std::string& file_name);

}  // namespace guywire
