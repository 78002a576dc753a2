/*
 * Gives a test an empty current folder and runs programs in it with chosen input and output. A run
 * puts the keys in a nameless file, starts the program on it, waits for the end and then reads the
 * output file. As files take the output, a program can't block on a full pipe while the test
 * waits. The current folder belongs to the whole process, so sandboxes that overlap must be
 * destroyed in reverse order.
 */
#include "tests/support/sandbox.h"

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"

namespace test {

namespace fs = std::filesystem;

Sandbox::Sandbox() : previous_(fs::current_path()) {
  std::string name = fs::temp_directory_path() / "sandbox-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a sandbox");
  folder_ = name;
  fs::current_path(folder_);
}

Sandbox::~Sandbox() {
  // Leaves the folder before deleting it, so the process does not stand in a folder that is gone.
  fs::current_path(previous_);
  fs::remove_all(folder_);
}

std::vector<std::string> Sandbox::names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

void write_file(const fs::path& path, std::string_view bytes) {
  // A bare name such as "map.vlx" has no parent, and create_directories would fail on an empty
  // path.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string example(const std::string& name) { return platform::read_file(EXAMPLE_FOLDER "/" + name); }

Stream::Stream(std::string_view contents) {
  std::string name = fs::temp_directory_path() / "stream-XXXXXX";
  descriptor_ = mkstemp(name.data());
  // The file lives on through its descriptor and disappears with the last one, even if the test
  // crashes.
  unlink(name.c_str());
  platform::write_all(descriptor_, contents, name);
  // A child shares this file position, so without the rewind it would start reading at the end.
  lseek(descriptor_, 0, SEEK_SET);
}

Stream::~Stream() { close(descriptor_); }

std::string Stream::contents() const {
  // Finding the size moves the shared position to the end, which would make a reader of this
  // stream miss the rest. The pread itself does not move it.
  std::string bytes(lseek(descriptor_, 0, SEEK_END), '\0');
  if (pread(descriptor_, bytes.data(), bytes.size(), 0) == -1)
    throw std::runtime_error("cannot read a stream");
  return bytes;
}

pid_t start(const Command& command, int input, int output, int errors) {
  const std::string path = PROGRAM_FOLDER "/" + command.program;
  std::vector<char*> argv = {const_cast<char*>(path.c_str())};
  for (const std::string& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t process = fork();
  if (process != 0) return process;
  if (isatty(input)) {
    // A process can take a controlling terminal only as leader of a session without one. Keys such
    // as Ctrl-C then become signals to the program.
    setsid();
    ioctl(input, TIOCSCTTY, 0);
  }
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  // Both descriptors share one file position, so messages and output stay in the order written.
  dup2(errors == -1 ? output : errors, STDERR_FILENO);
  for (int number : {SIGHUP, SIGINT, SIGQUIT}) signal(number, SIG_DFL);  // a background CI job ignores them
  // Keeps the program off the desktop of whoever runs the tests, unless the command names a
  // display.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  if (!command.display.empty()) setenv("DISPLAY", command.display.c_str(), 1);
  execv(path.c_str(), argv.data());
  // Reached only if exec fails. _exit skips the exit handlers and buffers copied from the test.
  _exit(127);
}

int wait_for(pid_t process) {
  int status = 0;
  waitpid(process, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome run(const Command& command, std::string_view keys) {
  const Stream input(keys), output;
  const int status = wait_for(start(command, input.descriptor(), output.descriptor()));
  return {status, output.contents()};
}

OutcomeApart run_apart(const Command& command, std::string_view keys) {
  const Stream input(keys), output, errors;
  const int status = wait_for(start(command, input.descriptor(), output.descriptor(), errors.descriptor()));
  return {status, output.contents(), errors.contents()};
}

}  // namespace test
