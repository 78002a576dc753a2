#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/cleanup.h"
#include "platform/program.h"
#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t chunk_bytes = 1 << 16;
// Far above any real input; it keeps an endless device from filling the memory.
constexpr std::size_t largest_input_bytes = std::size_t{1} << 28;
constexpr mode_t new_file_mode = 0666;
constexpr char ctrl_z = '\x1a';

std::string failure_text(std::string_view action, std::string_view name, int error) {
  return "cannot " + std::string(action) + " " + std::string(name) + ": " + std::strerror(error);
}

[[noreturn]] void fail(std::string_view action, std::string_view name, int error = errno) {
  throw Failure(failure_text(action, name, error));
}

[[noreturn]] void fail_to_write(std::string_view name, int error = errno) {
  throw WriteFailure(failure_text("write", name, error));
}

// A descriptor that its opener made non-blocking has no room now; it is waited for like any other.
bool is_busy(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Lets the signals that `allowed` does not block through while a pipe has no room for a piece.
void await_room(int descriptor, const sigset_t& allowed) {
  pollfd request = {descriptor, POLLOUT, 0};
  while (ppoll(&request, 1, nullptr, &allowed) == -1 && errno == EINTR) {
  }
}

// Reads until the end, or until one byte more than `most_bytes` has come, and closes the descriptor.
std::string read_up_to(int descriptor, std::string_view name, std::size_t most_bytes) {
  std::string bytes;
  if (struct stat status; fstat(descriptor, &status) == 0 && status.st_size > 0)
    bytes.reserve(std::min<std::size_t>(status.st_size, most_bytes) + 1);
  std::array<char, chunk_bytes> chunk;
  int error = 0;
  while (error == 0 && bytes.size() <= most_bytes) {
    const ssize_t count =
        read(descriptor, chunk.data(), std::min(chunk.size(), most_bytes + 1 - bytes.size()));
    if (count == 0) break;
    if (count > 0) bytes.append(chunk.data(), count);
    if (count < 0 && errno != EINTR) error = errno;
  }
  ::close(descriptor);
  if (error != 0) fail("read", name, error);
  return bytes;
}

// What a name is when it is no plain file, in a user's words.
std::string_view kind_of(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return "a folder";
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
  if (S_ISSOCK(status.st_mode)) return "a socket";
  return "not a plain file";
}

void refuse_unless_plain(const struct stat& status, std::string_view name) {
  if (!S_ISREG(status.st_mode))
    throw Failure("cannot read " + std::string(name) + ": it is " + std::string(kind_of(status)));
}

void await_room(int descriptor) {
  pollfd request = {descriptor, POLLOUT, 0};
  while (poll(&request, 1, -1) == -1 && errno == EINTR) {
  }
}

bool is_there(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// A folder that cannot be listed counts as empty.
std::vector<fs::directory_entry> entries_of(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator at(folder.empty() ? "." : folder, error), end; !error && at != end;
       at.increment(error)) {
    entries.push_back(*at);
  }
  return entries;
}

// Of several spellings the first in byte order wins, so that the choice does not depend on the disk.
fs::path entry_in_any_case(const fs::path& folder, const fs::path& entry) {
  if (is_there(folder / entry)) return folder / entry;
  const std::string wanted = upper_case(entry.native());
  std::optional<fs::path> best;
  for (const fs::directory_entry& candidate : entries_of(folder)) {
    const fs::path found = candidate.path().filename();
    if (upper_case(found.native()) == wanted && (!best || found < *best)) best = found;
  }
  return folder / best.value_or(entry);
}

fs::path resolve(std::string_view name) {
  std::string text(name);
  std::ranges::replace(text, '\\', '/');
  if (is_there(text)) return text;
  fs::path path;
  for (const fs::path& entry : fs::path(text)) path = entry_in_any_case(path, entry);
  return path;
}

bool matches(std::string_view pattern, std::string_view name) {
  if (name.starts_with('.') && !pattern.starts_with('.')) return false;
  // On a mismatch only the latest "*" has to take one more character.
  std::optional<std::string_view> after_star;
  std::string_view untaken;
  while (!name.empty()) {
    if (pattern.starts_with('*')) {
      pattern.remove_prefix(1);
      after_star = pattern;
      untaken = name;
    } else if (pattern.starts_with('?') || pattern.starts_with(name.front())) {
      pattern.remove_prefix(1);
      name.remove_prefix(1);
    } else if (after_star) {
      untaken.remove_prefix(1);
      pattern = *after_star;
      name = untaken;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

NameParts split_name(std::string_view name) {
  const std::size_t file_start = name.find_last_of("/\\") + 1;  // 0 when there is no separator
  return {name.substr(0, file_start), name.substr(file_start)};
}

std::string upper_case_file_name(std::string_view name) {
  const auto [folder, file] = split_name(name);
  return std::string(folder) + upper_case(file);
}

std::optional<fs::path> find_file(std::string_view name) {
  fs::path path = resolve(name);
  if (!is_there(path)) return std::nullopt;
  return path;
}

std::vector<std::string> matching_files(std::string_view pattern) {
  const auto [folder, file] = split_name(pattern);
  const std::string wanted = upper_case(file);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : entries_of(resolve(folder))) {
    const std::string name = entry.path().filename();
    std::error_code ignored;
    if (matches(wanted, upper_case(name)) && !entry.is_directory(ignored)) {
      names.push_back(std::string(folder) + name);
    }
  }
  std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(upper_case(name), name); });
  return names;
}

fs::path path_for_writing(std::string_view name) { return resolve(name); }

std::string read_file(std::string_view name) {
  const int descriptor = open(resolve(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor == -1) fail("open", name);
  std::string bytes = read_up_to(descriptor, name, largest_input_bytes);
  if (bytes.size() > largest_input_bytes) fail("read", name, EFBIG);
  return bytes;
}

FileStart read_plain_file_start(std::string_view name, std::size_t most_bytes) {
  const fs::path path = resolve(name);
  struct stat status = {};
  // Looked at before it is opened, as opening a device may already do something.
  if (stat(path.c_str(), &status) == -1) fail("open", name);
  refuse_unless_plain(status, name);
  // Without waiting for a writer, should a FIFO take the file's place in the meantime.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor == -1) fail("open", name);
  if (fstat(descriptor, &status) == -1) status.st_mode = 0;  // which is no plain file either
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    refuse_unless_plain(status, name);
  }
  std::string bytes = read_up_to(descriptor, name, most_bytes);
  const bool is_whole = bytes.size() <= most_bytes;
  bytes.resize(std::min(bytes.size(), most_bytes));
  return {std::move(bytes), is_whole};
}

void write_all(int descriptor, std::string_view bytes, std::string_view name) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(count);
    } else if (is_busy(errno)) {
      await_room(descriptor);
    } else if (errno != EINTR) {
      fail_to_write(name);
    }
  }
}

TextReader::TextReader(std::string_view name, FileStart start) : name_(name), text_(std::move(start.bytes)) {
  if (text_.starts_with(byte_order_mark)) text_.erase(0, byte_order_mark.size());
  const std::size_t end = text_.find(ctrl_z);
  is_whole_ = end != std::string::npos || start.is_whole;
  if (end == std::string::npos) return;
  text_.resize(end);
  // The Ctrl-Z stands on the line after the last line end before it; CR LF is one end.
  ctrl_z_line_ = 1 + static_cast<int>(std::ranges::count(text_, '\n'));
  for (std::size_t k = text_.find('\r'); k != std::string::npos; k = text_.find('\r', k + 1)) {
    if (k + 1 == text_.size() || text_[k + 1] != '\n') ++*ctrl_z_line_;
  }
}

std::optional<std::string> TextReader::next_line() {
  if (position_ >= text_.size()) {
    if (!is_whole_) fail_past_start();
    return std::nullopt;
  }
  // LF, CR LF and a lone CR each end a line.
  const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
  if (end == text_.size() && !is_whole_) fail_past_start();
  std::string line = text_.substr(position_, end - position_);
  position_ = end + 1;
  if (end < text_.size() && text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
    ++position_;
  ++line_number_;
  return line;
}

void TextReader::fail_past_start() const {
  throw Failure(name_, line_number_ + 1,
                "the file goes on past its first " + std::to_string(text_.size()) +
                    " bytes, which are all that is read");
}

void TextReader::fail(std::string_view cause) const {
  throw Failure(name_, std::max(line_number_, 1), cause);
}

OutputFile::OutputFile(std::string_view name) : name_(name) {
  descriptor_ = open(path_for_writing(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode);
  if (descriptor_ == -1) fail("create", name);
  held_.descriptor = descriptor_;
  held_.seekable = lseek(descriptor_, 0, SEEK_CUR) != -1;
  write_on_signal(held_);
}

OutputFile::~OutputFile() {
  if (descriptor_ == -1) return;
  try {
    flush();
  } catch (const Failure&) {
    // The program is already ending for another reason, and that is the one to report.
  }
  forget_on_signal(held_);
  ::close(descriptor_);
}

void OutputFile::write(std::string_view bytes) {
  throw_if_failed();
  while (!bytes.empty()) {
    std::size_t filled = held_.filled;
    if (filled == buffer_bytes) {
      // Whole lines only, so that the file never ends in half a line that a signal could not complete.
      const auto line_end = std::string_view(buffer_.get(), filled).rfind('\n');
      send(line_end == std::string_view::npos ? filled : line_end + 1);
      filled = held_.filled;
    }
    const std::size_t taken = std::min(bytes.size(), buffer_bytes - filled);
    std::memcpy(buffer_.get() + filled, bytes.data(), taken);
    held_.filled = filled + taken;
    bytes.remove_prefix(taken);
  }
}

// Every write is taken off the held bytes as soon as it returns, so that no byte goes out twice: not at the
// next flush after a short write, nor when a signal comes.
void OutputFile::send(std::size_t count) {
  throw_if_failed();
  int error = 0;
  while (error == 0 && held_.begin < count) error = send_piece(count);
  if (held_.begin > 0) {
    const SignalsBlocked blocked;
    const std::size_t sent = held_.begin, filled = held_.filled;
    std::memmove(buffer_.get(), buffer_.get() + sent, filled - sent);
    held_.begin = 0;
    held_.filled = filled - sent;
  }
  if (error != 0) give_up(error);
}

int OutputFile::send_piece(std::size_t count) {
  const std::string_view unsent(buffer_.get() + held_.begin, count - held_.begin);
  ssize_t written = 0;
  int error = 0;
  if (held_.seekable) {
    // A signal that comes before the record writes these bytes again, at the same place.
    written = ::write(descriptor_, unsent.data(), unsent.size());
    error = errno;
    if (written > 0) {
      const SignalsBlocked blocked;
      record(written);
    } else if (written == -1 && is_busy(error)) {
      await_room(descriptor_);
    }
  } else {
    // What a pipe has taken cannot be taken back, so a signal may come only while nothing is on its way.
    const SignalsBlocked blocked;
    await_room(descriptor_, blocked.before());
    written = ::write(descriptor_, unsent.data(), atomic_piece(unsent));
    error = errno;
    if (written > 0) record(written);
  }
  if (written > 0 || (written == -1 && (error == EINTR || is_busy(error)))) return 0;
  return written == 0 ? EIO : error;
}

void OutputFile::record(std::size_t count) {
  const auto line_end = std::string_view(buffer_.get() + held_.begin, count).rfind('\n');
  if (line_end != std::string_view::npos) held_.lines_end = held_.offset + static_cast<off_t>(line_end + 1);
  held_.offset += count;
  held_.begin += count;
}

void OutputFile::give_up(int error) {
  forget_on_signal(held_);
  if (held_.seekable && ftruncate(descriptor_, held_.lines_end) == -1) {
    // Then the file keeps its half line; the failure is reported all the same.
  }
  failure_ = failure_text("write", name_, error);
  throw WriteFailure(failure_);
}

void OutputFile::throw_if_failed() const {
  if (!failure_.empty()) throw WriteFailure(failure_);
}

void OutputFile::flush() { send(held_.filled); }

void OutputFile::close() {
  if (descriptor_ == -1) return;
  flush();
  forget_on_signal(held_);
  if (::close(std::exchange(descriptor_, -1)) == -1) fail_to_write(name_);
}

ReplacingFile::ReplacingFile(std::string_view name, std::string_view temporary_name)
    : target_(path_for_writing(name)) {
  name_ = name;
  struct stat older = {};
  const bool replaces = stat(target_.c_str(), &older) == 0;
  if (replaces) {
    if (!S_ISREG(older.st_mode)) throw Failure("cannot write " + name_ + ": it is not a plain file");
    if (access(target_.c_str(), W_OK) == -1) fail("write", name);
    if (fs::is_symlink(target_)) target_ = fs::canonical(target_);
  }
  for (int attempt = 0; descriptor_ == -1; ++attempt) {
    const std::string prefix = attempt == 0 ? "" : std::to_string(attempt) + "-";
    temporary_ = target_.parent_path() / (prefix + std::string(temporary_name));
    if (temporary_ == target_) continue;
    // Created and made known to the signals in one step, so that no signal finds the file unknown. One that
    // was there already is someone else's and stays.
    const SignalsBlocked blocked;
    descriptor_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode);
    if (descriptor_ == -1 && errno != EEXIST) fail("create", name);
    if (descriptor_ != -1) remove_on_signal(temporary_.c_str());
  }
  if (replaces) fchmod(descriptor_, older.st_mode & 0777);
}

ReplacingFile::~ReplacingFile() {
  const SignalsBlocked blocked;
  if (!committed_) unlink(temporary_.c_str());
  forget_on_signal(temporary_.c_str());
}

void ReplacingFile::commit() {
  flush();
  if (fsync(descriptor_) == -1 && errno != EINVAL) fail_to_write(name_);
  close();
  const SignalsBlocked blocked;
  if (rename(temporary_.c_str(), target_.c_str()) == -1) fail("replace", name_);
  committed_ = true;
  forget_on_signal(temporary_.c_str());
}

}  // namespace platform
