// The only file that knows SDL.
#include "platform/screen/sdl_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <numbers>

#include "platform/cleanup.h"
#include "platform/clock.h"
#include "platform/program.h"
#include "platform/screen/enlargement.h"
#include "platform/screen/utf8.h"

#ifdef __SANITIZE_ADDRESS__
// SDL loads the desktop's message bus library, which never frees its own state.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace platform {
namespace {

constexpr int least_width = 640, least_height = 480;
constexpr int event_poll_ms = 10;

/// While it lives, standard error is discarded: system libraries chatter there about devices they miss.
class Hush {
 public:
  Hush() : saved_(dup(STDERR_FILENO)) {
    const int null_device = open("/dev/null", O_WRONLY);
    dup2(null_device, STDERR_FILENO);
    close(null_device);
  }
  Hush(const Hush&) = delete;
  ~Hush() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

/// Starts SDL's video on a display that the environment names, never on one of SDL's invisible stand-ins.
bool start_video() {
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const auto start = [](const char* variable, const char* driver, const char* through_gpu) {
    const char* display = std::getenv(variable);
    if (!display || !*display) return false;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, through_gpu);
    const Hush hush;
    return SDL_Init(SDL_INIT_VIDEO) == 0;
  };
  return start("DISPLAY", "x11", "0") || start("WAYLAND_DISPLAY", "wayland", "1");
}

/// Twice the least size, or as much of that as the desktop has room for, in steps of a half.
SDL_Window* create_window(const std::string& title) {
  constexpr int title_bar_height = 40;
  SDL_Rect room = {};
  SDL_GetDisplayUsableBounds(0, &room);
  const int halves =
      std::clamp(std::min(2 * room.w / least_width, 2 * (room.h - title_bar_height) / least_height), 2, 4);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          least_width * halves / 2, least_height * halves / 2, SDL_WINDOW_RESIZABLE);
}

/// The keys that send no text. Shift and its like are no keys.
std::optional<int> control_key(SDL_Keycode code) {
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return key::enter;
  if (code == SDLK_ESCAPE) return key::esc;
  if (code == SDLK_BACKSPACE) return key::backspace;
  const bool function_key = code >= SDLK_F1 && code <= SDLK_F12;
  const bool cursor_key = code >= SDLK_INSERT && code <= SDLK_UP;
  if (function_key || cursor_key || code == SDLK_DELETE) return key::special;
  return std::nullopt;
}

constexpr int samples_per_second = 22050;

/// A fifth of a second at 800 Hz, faded in and out so that it does not click.
std::vector<float> beep_samples() {
  constexpr double pi = std::numbers::pi;
  std::vector<float> samples(samples_per_second / 5);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double fade = std::min(1.0, 8 * std::sin(pi * i / samples.size()));
    samples[i] = static_cast<float>(0.25 * fade * std::sin(2 * pi * 800 * i / samples_per_second));
  }
  return samples;
}

/// 0 if there is no loudspeaker.
SDL_AudioDeviceID open_speaker() {
  const Hush hush;
  const SignalsBlocked blocked;  // the sound device's thread, like every thread of SDL, leaves them to main
  SDL_AudioSpec wanted = {};
  wanted.freq = samples_per_second;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

class SdlWindow : public Window {
 public:
  explicit SdlWindow(SDL_Window* window) : window_(window) {
    SDL_SetWindowMinimumSize(window_, least_width, least_height);
  }
  SdlWindow(const SdlWindow&) = delete;
  ~SdlWindow() override {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void show(const Screen& screen) override {
    paint(screen, screen.height() != shown_.height());
    shown_ = screen;
  }

  std::optional<Event> next_event(std::optional<int> wait_ms) override {
    const double deadline = steady_seconds() + wait_ms.value_or(0) / 1000.0;
    while (events_.empty()) {
      // Not SDL_WaitEvent: it wakes itself with a message over a second X connection, and if the window is
      // closed before that message arrives, the X library ends the program.
      SDL_Event event;
      if (SDL_PollEvent(&event)) {
        take(event);
      } else if (wait_ms && steady_seconds() >= deadline) {
        return std::nullopt;
      } else {
        SDL_Delay(event_poll_ms);
      }
    }
    const Event event = events_.front();
    events_.pop_front();
    return event;
  }

  void show_pointer(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  void beep() override {
    if (!speaker_) speaker_ = open_speaker();
    if (*speaker_ == 0 || SDL_GetQueuedAudioSize(*speaker_) > 0) return;
    const std::vector<float> samples = beep_samples();
    SDL_QueueAudio(*speaker_, samples.data(), samples.size() * sizeof(float));
    SDL_PauseAudioDevice(*speaker_, 0);
  }

 private:
  /// Paints the whole window, or only the rows that differ from `shown_`.
  void paint(const Screen& screen, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) throw Failure(std::string("cannot draw in the window: ") + SDL_GetError());
    if (whole || surface->w != painted_size_.x || surface->h != painted_size_.y) {
      whole = true;
      painted_size_ = {surface->w, surface->h};
      enlargement_ = Enlargement(screen.height(), surface->w, surface->h);
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    const PixelBox area = enlargement_.area();
    std::vector<SDL_Rect> changed;
    for (int y = 0; y < area.height(); ++y) {
      if (!whole && enlargement_.same_row(y, screen, shown_)) continue;
      const std::vector<std::uint32_t> colours = enlargement_.row(y, screen);
      auto* target = static_cast<char*>(surface->pixels) + (area.top + y) * surface->pitch +
                     area.left * surface->format->BytesPerPixel;
      SDL_ConvertPixels(area.width(), 1, SDL_PIXELFORMAT_RGB888, colours.data(), 4 * area.width(),
                        surface->format->format, target, surface->pitch);
      changed.push_back({area.left, area.top + y, area.width(), 1});
    }
    if (whole) changed = {{0, 0, surface->w, surface->h}};
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), changed.size());
  }

  void take(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        events_.push_back(WindowClosed{});
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          paint(shown_, true);
        }
        break;
      case SDL_KEYDOWN:
        if (const auto key = control_key(event.key.keysym.sym)) events_.push_back(KeyPress{*key});
        break;
      case SDL_TEXTINPUT:
        for (const char32_t character : from_utf8(event.text.text)) {
          events_.push_back(KeyPress{character < 0x80 ? static_cast<int>(character) : key::special});
        }
        break;
      case SDL_MOUSEMOTION:
        report_mouse({event.motion.x, event.motion.y});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) mouse_.left = event.button.state == SDL_PRESSED;
        if (event.button.button == SDL_BUTTON_RIGHT) mouse_.right = event.button.state == SDL_PRESSED;
        report_mouse({event.button.x, event.button.y});
        break;
    }
  }

  void report_mouse(Pixel in_window) {
    mouse_.position = enlargement_.to_screen(in_window);
    events_.push_back(mouse_);
  }

  SDL_Window* window_;
  Screen shown_{ScreenMode::lines_350};
  Pixel painted_size_;
  Enlargement enlargement_{shown_.height(), least_width, least_height};
  MouseState mouse_;
  std::deque<Event> events_;
  std::optional<SDL_AudioDeviceID> speaker_;  ///< opened at the first beep
};

}  // namespace

std::unique_ptr<Window> open_window(const std::string& title) {
  const SignalsBlocked blocked;  // for the threads that SDL starts
  if (SDL_Window* window = start_video() ? create_window(title) : nullptr) {
    return std::make_unique<SdlWindow>(window);
  }
  SDL_Quit();
  return nullptr;
}

}  // namespace platform
