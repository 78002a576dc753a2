// File names and files. Every operation that fails throws a Failure that names the file.
//
// In a name both / and \ separate folders. An existing file is found whatever its letter case, the exact
// spelling first; a new file gets the name as it was given.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cleanup.h"
#include "platform/program.h"

namespace platform {

/// A write to a file or to the console that failed. The message names the file and the cause.
class WriteFailure : public Failure {
 public:
  using Failure::Failure;
};

/// A name split after its last separator; `folder + file` is the name again.
struct NameParts {
  std::string_view folder, file;
};
NameParts split_name(std::string_view name);

/// The name with its file part in upper case and its folder part as typed.
std::string upper_case_file_name(std::string_view name);

/// The existing file or folder of that name.
std::optional<std::filesystem::path> find_file(std::string_view name);

/// The files that a pattern names, in alphabetical order, each as the pattern's folder part and the file's
/// own name. In the file part "*" stands for any characters and "?" for one, but neither for a leading dot.
std::vector<std::string> matching_files(std::string_view pattern);

/// Where a write to that name goes: the existing file, or else a new one.
std::filesystem::path path_for_writing(std::string_view name);

/// All bytes of a file.
std::string read_file(std::string_view name);

struct FileStart {
  std::string bytes;
  bool is_whole;  ///< whether the file ends there
};

/// No more than the first `most_bytes` of a plain file. A folder, FIFO, device or socket of that name is a
/// Failure that says which it is, and is not read; a FIFO with no writer is not waited for.
FileStart read_plain_file_start(std::string_view name, std::size_t most_bytes);

/// Lines of a text with LF, CR LF or CR ends. The last line needs no end, Ctrl-Z closes the text, and a UTF-8
/// byte-order mark at its start is passed by.
class TextReader {
 public:
  /// Reads the file of that name.
  explicit TextReader(std::string_view name) : TextReader(name, read_file(name)) {}
  /// Reads `text`; the name serves in messages.
  TextReader(std::string_view name, std::string text) : TextReader(name, FileStart{std::move(text), true}) {}
  /// Reads no more than the first `most_bytes` of a plain file (see `read_plain_file_start`). A line that
  /// goes on past them, or a line asked for beyond them, is a Failure: the reader never sees a text cut
  /// short.
  static TextReader of_plain_file(std::string_view name, std::size_t most_bytes) {
    return TextReader(name, read_plain_file_start(name, most_bytes));
  }

  /// The next line without its end, or nothing after the last.
  std::optional<std::string> next_line();

  const std::string& name() const { return name_; }
  /// Number of the line last returned, from 1.
  int line_number() const { return line_number_; }
  /// The line where a Ctrl-Z stands that closed the text, from 1, or nothing if none did.
  std::optional<int> ctrl_z_line() const { return ctrl_z_line_; }
  /// Throws a Failure that names the file and the line last returned.
  [[noreturn]] void fail(std::string_view cause) const;

 private:
  TextReader(std::string_view name, FileStart start);
  [[noreturn]] void fail_past_start() const;

  std::string name_;
  std::string text_;
  std::size_t position_ = 0;
  int line_number_ = 0;
  bool is_whole_ = true;  ///< whether the text reaches the end of what there is to read
  std::optional<int> ctrl_z_line_;
};

/// A buffered file that is created, or emptied, when it is opened. If a signal ends the program, the file
/// keeps what was written to it up to the last complete line. After a failed write it is cut back to its last
/// complete line, and every later write, flush or close throws the same Failure.
class OutputFile {
 public:
  explicit OutputFile(std::string_view name);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Keeps what was written. Only `close` can tell whether that succeeded.
  ~OutputFile();

  void write(std::string_view bytes);
  void flush();
  void close();

 protected:
  /// For a file that a signal removes, and so need not keep.
  OutputFile() = default;

  std::string name_;
  int descriptor_ = -1;

 private:
  static constexpr std::size_t buffer_bytes = 1 << 16;

  /// Writes the first bytes of the buffer and moves the rest to its front.
  void send(std::size_t count);
  /// Writes some of the first `count` bytes that are not yet written. Returns the error, or 0.
  int send_piece(std::size_t count);
  /// Takes `count` written bytes off the held ones. Signals must be blocked.
  void record(std::size_t count);
  [[noreturn]] void give_up(int error);
  void throw_if_failed() const;

  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(buffer_bytes);
  HeldBytes held_ = {.bytes = buffer_.get()};
  std::string failure_;
};

/// A file that takes its target's place by one rename, and only when it is finished. Until `commit` an older
/// file stays as it was, and no way out of the program leaves the temporary file behind.
class ReplacingFile : private OutputFile {
 public:
  /// The temporary file lies beside the target. It gets `temporary_name` unless that is taken.
  explicit ReplacingFile(std::string_view name, std::string_view temporary_name = "partial.tmp");
  ~ReplacingFile();

  using OutputFile::write;
  void commit();

 private:
  std::filesystem::path target_;
  std::string temporary_;
  bool committed_ = false;
};

/// Writes all the bytes to an open descriptor, and waits for one that its opener made non-blocking; `name`
/// serves in the message.
void write_all(int descriptor, std::string_view bytes, std::string_view name);

}  // namespace platform
