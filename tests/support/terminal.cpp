/*
 * Runs a program on a pseudo-terminal, types to it and collects what it shows. Reading happens
 * only inside await and finish, which add to one growing text; await also moves a mark forward, so
 * texts must be awaited in the order they appear. After finish the collected text and the
 * terminal's settings can still be examined.
 */
#include "tests/support/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <utility>

#include "platform/clock.h"
#include "platform/files.h"

namespace test {

Terminal::Terminal(const Command& command) : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  grantpt(master_);
  unlockpt(master_);
  // Kept open here as well, so the settings can be read after the program has ended. For the same
  // reason the end of the program does not show as a hang-up on the master side, and has to be
  // asked for separately.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  process_ = start(command, slave_, slave_);
}

Terminal::~Terminal() {
  if (process_ != 0) {
    send_signal(SIGKILL);
    wait_for(process_);
  }
  close(slave_);
  close(master_);
}

void Terminal::type(std::string_view keys) { platform::write_all(master_, keys, "to the terminal"); }

// Call this only before finish, which sets process_ to 0; kill would then address the test's whole
// process group.
void Terminal::send_signal(int number) { kill(process_, number); }

bool Terminal::has_ended() const {
  siginfo_t info = {};
  // WNOWAIT leaves the exit status in place for wait_for. While the program runs, si_pid stays 0.
  return waitid(P_PID, process_, &info, WEXITED | WNOHANG | WNOWAIT) == -1 || info.si_pid != 0;
}

bool Terminal::read_more() {
  const double deadline = platform::steady_seconds() + 60;
  while (platform::steady_seconds() < deadline) {
    // Asked before polling: if the program had already ended and nothing arrives, all output has
    // been read. Asked afterwards, its last words could slip in between and be lost.
    const bool ended = has_ended();
    pollfd request = {master_, POLLIN, 0};
    if (poll(&request, 1, 20) > 0) {
      char buffer[4096];
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count > 0) shown_.append(buffer, count);
      return count > 0;
    }
    if (ended) break;
  }
  return false;
}

bool Terminal::await(std::string_view text) {
  // Searches the collected text again after each read, since a text may arrive in pieces.
  while (shown_.find(text, awaited_) == std::string::npos) {
    if (!read_more()) return false;
  }
  awaited_ = shown_.find(text, awaited_) + text.size();
  return true;
}

bool Terminal::ends_within(double seconds) const {
  const double deadline = platform::steady_seconds() + seconds;
  while (!has_ended() && platform::steady_seconds() < deadline) usleep(10'000);
  return has_ended();
}

int Terminal::finish() {
  while (read_more()) continue;
  // Still running here means a minute without output, so it is killed and the status is 128 + 9 =
  // 137.
  if (!has_ended()) send_signal(SIGKILL);
  return wait_for(std::exchange(process_, 0));
}

bool Terminal::is_restored() const {
  termios mode;
  tcgetattr(slave_, &mode);
  const std::size_t last_switch = shown_.rfind("\x1b[?25");
  // The sequence found has five characters, so the next one tells showing, h, from hiding.
  const bool cursor_visible = last_switch == std::string::npos || shown_[last_switch + 5] == 'h';
  // The attributes that the program chose last, if any, must be the reset of them all.
  const std::regex attributes("\x1b\\[[0-9;]*m");
  std::string last_attributes = "\x1b[0m";
  for (std::sregex_iterator at(shown_.begin(), shown_.end(), attributes), end; at != end; ++at) {
    last_attributes = at->str();
  }
  const bool own_colours = last_attributes == "\x1b[0m" || last_attributes == "\x1b[m";
  return (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO) && cursor_visible && own_colours;
}

}  // namespace test
