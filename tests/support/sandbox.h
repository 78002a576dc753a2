// An empty working folder for a test, and programs started in it as a user would start them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"

namespace test {

/// The current folder while it lives; removed afterwards.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  ~Sandbox();

  /// The names in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

/// Creates a file, and its folders if need be.
void write_file(const std::filesystem::path& path, std::string_view bytes);

/// The contents of a file in examples/.
std::string example(const std::string& name);

/// A nameless temporary file.
class Stream {
 public:
  explicit Stream(std::string_view contents = "");
  Stream(const Stream&) = delete;
  ~Stream();

  int descriptor() const { return descriptor_; }
  std::string contents() const;

 private:
  int descriptor_;
};

/// A console whose input is a script and whose output is kept.
struct ScriptedConsole {
  explicit ScriptedConsole(std::string_view keys = "") : input(keys) {}

  Stream input, output;
  platform::Console console{input.descriptor(), output.descriptor()};
};

struct Command {
  std::string program;  ///< one of ours
  std::vector<std::string> arguments = {};
  std::string display = "";  ///< the X display to use; none if empty
};

/// Starts a program on the given descriptors, as the foreground job if they are a terminal. Its standard
/// error goes to `output` too, unless `errors` is given.
pid_t start(const Command& command, int input, int output, int errors = -1);

/// Waits for a program's exit status; 128 + n if signal n ended it.
int wait_for(pid_t process);

struct Outcome {
  int status;
  std::string printed;  ///< standard output and standard error
};

/// Runs a program to its end with the keys piped in.
Outcome run(const Command& command, std::string_view keys = "");

struct OutcomeApart {
  int status;
  std::string printed;  ///< standard output alone
  std::string errors;   ///< standard error
};

/// The same, with standard error kept apart from standard output.
OutcomeApart run_apart(const Command& command, std::string_view keys = "");

}  // namespace test
