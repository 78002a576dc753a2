/*
 * Starts a private Xvfb server, works a program's window through xdotool and reads its pixels back
 * through Xlib. A test first calls await_window, which stores the window that the later calls use.
 * Positions are given in screen pixels and converted to window pixels in one place, both for
 * clicking and for capturing. Since the program draws in its own time, nothing is checked just
 * once: the waits look again until the condition holds or a minute has passed.
 */
#include "tests/support/desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "platform/clock.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

using platform::Colour;
using platform::Pixel;
using platform::PixelBox;
using platform::Screen;

// Tests the condition before the clock, so it is tried at least once and a result that is already
// there costs no wait.
bool eventually(const std::function<bool()>& condition) {
  const double deadline = platform::steady_seconds() + 60;
  while (!condition()) {
    if (platform::steady_seconds() > deadline) return false;
    usleep(20'000);
  }
  return true;
}

// Both edges belong to the box. In an empty box no pixel is found, so await_picture would succeed
// at once and await_colour would run out of time.
bool any_pixel(PixelBox box, const std::function<bool(Pixel)>& condition) {
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (condition({x, y})) return true;
    }
  }
  return false;
}

/// The window pixel at the centre of a screen pixel, when the screen fills the middle 4:3 of the window.
Pixel in_window(Pixel pixel, platform::ScreenMode mode, const XWindowAttributes& window) {
  // A window of 1000 x 600 gives a picture of 800 x 600 with a margin of 100 on the left and
  // right. The added 0.5 aims at the middle of a screen pixel, away from the edges where
  // neighbours meet after scaling.
  const double width = std::min<double>(window.width, window.height * 4.0 / 3), height = width * 3 / 4;
  return {static_cast<int>((window.width - width) / 2 + (pixel.x + 0.5) * width / Screen::width),
          static_cast<int>((window.height - height) / 2 + (pixel.y + 0.5) * height / static_cast<int>(mode))};
}

XWindowAttributes attributes(Display* connection, Window window) {
  XWindowAttributes result = {};
  XGetWindowAttributes(connection, window, &result);
  return result;
}

}  // namespace

Desktop::Desktop(platform::ScreenMode mode) : mode_(mode), name_(":") {
  int ends[2];
  if (pipe(ends) == -1) throw std::runtime_error("cannot make a pipe");
  server_ = fork();
  if (server_ == 0) {
    // Ends the server if the test dies without running the destructor. The setting survives exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(ends[1], STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1920x1200x24", "-noreset", nullptr);
    _exit(127);
  }
  // The parent must close its own writing end, or the read below would never see the end of the
  // pipe if Xvfb fails to start.
  close(ends[1]);
  // Xvfb writes its display number and a newline once it is ready, so this both waits for it and
  // turns "7\n" into ":7". If nothing comes, the name stays ":" and opening the display fails
  // below.
  for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) name_ += digit;
  close(ends[0]);
  connection_ = XOpenDisplay(name_.c_str());
  if (!connection_) throw std::runtime_error("cannot start Xvfb");
  // The default handler would end the whole test process. This one holds for every connection in
  // the process.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window may go while we look at it
}

Desktop::~Desktop() {
  // Disconnects before stopping the server, because Xlib treats a lost connection as fatal.
  XCloseDisplay(connection_);
  kill(server_, SIGTERM);
  wait_for(server_);
}

unsigned long Desktop::find_window(const std::string& title) const {
  Window root, parent, found = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count);
  // Looks at direct children of the root, which come from bottom to top, so the highest of several
  // matches is returned. The result is 0 if there is none. Hidden windows are passed over, as they
  // could not take the focus.
  for (const Window child : std::span(children, count)) {
    XTextProperty name = {};
    if (!XGetWMName(connection_, child, &name)) continue;
    const bool visible = attributes(connection_, child).map_state == IsViewable;
    if (visible && std::string_view(reinterpret_cast<char*>(name.value), name.nitems) == title) found = child;
    XFree(name.value);
  }
  XFree(children);
  return found;
}

bool Desktop::await_window(const std::string& title) {
  title_ = title;
  if (!eventually([&] { return (window_ = find_window(title)) != 0; })) return false;
  XSetInputFocus(connection_, window_, RevertToPointerRoot, CurrentTime);
  // xdotool uses a connection of its own, so the focus must have reached the server before any key
  // is sent.
  XSync(connection_, False);
  return true;
}

bool Desktop::await_no_window() {
  // Also true if another window of the same title has taken the place of the old one.
  return eventually([&] { return find_window(title_) != window_; });
}

Screen Desktop::capture() const {
  Screen screen(mode_);
  const XWindowAttributes window = attributes(connection_, window_);
  XImage* image = XGetImage(connection_, window_, 0, 0, window.width, window.height, AllPlanes, ZPixmap);
  // The window may vanish or shrink after its size was read. A blank screen is returned then, and
  // the waiting caller captures again.
  if (!image) return screen;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < Screen::width; ++x) {
      const Pixel at = in_window({x, y}, mode_, window);
      const auto seen = XGetPixel(image, at.x, at.y) & 0xffffff;
      // Colours must match exactly. A pixel that is black or none of the 16 colours stays as the
      // new screen has it.
      for (int number = 0; number < 16 && seen != 0; ++number) {
        if (seen == rgb(Colour(number))) screen.point({x, y}, Colour(number));
      }
    }
  }
  XDestroyImage(image);
  return screen;
}

bool Desktop::await_colour(Colour colour, PixelBox box) {
  return eventually([&] {
    const Screen seen = capture();
    return any_pixel(box, [&](Pixel at) { return seen.colour_at(at) == colour; });
  });
}

bool Desktop::await_picture(const Screen& expected, PixelBox box) {
  return eventually([&] {
    const Screen seen = capture();
    return !any_pixel(box, [&](Pixel at) { return seen.colour_at(at) != expected.colour_at(at); });
  });
}

void Desktop::xdotool(const std::string& arguments) const {
  const std::string command = "DISPLAY=" + name_ + " xdotool " + arguments;
  if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
}

void Desktop::press(const std::string& keys) { xdotool("key " + keys); }

void Desktop::move_mouse(Pixel to) {
  const XWindowAttributes window = attributes(connection_, window_);
  const Pixel at = in_window(to, mode_, window);
  // xdotool wants positions on the display: in a window at x = 100, the window pixel 50 is at 150.
  xdotool("mousemove " + std::to_string(window.x + at.x) + " " + std::to_string(window.y + at.y));
}

void Desktop::click(Button button, Pixel at) {
  move_mouse(at);
  // The values of Button are the X button numbers.
  xdotool("click --delay 0 " + std::to_string(static_cast<int>(button)));
}

void Desktop::resize_window(int width, int height) {
  XMoveResizeWindow(connection_, window_, 0, 0, width, height);
  XSync(connection_, False);
}

void Desktop::close_window() {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = XInternAtom(connection_, "WM_DELETE_WINDOW", False);
  // Only asks the program to close, so that it ends by itself and its exit status can be tested.
  // With an empty event mask the message goes to the client that created the window.
  XSendEvent(connection_, window_, False, NoEventMask, &event);
  XSync(connection_, False);
}

}  // namespace test
