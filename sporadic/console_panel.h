#pragma once

#include "platform/console.h"
#include "sporadic/panel.h"

namespace sporadic {

/// The text rows on the console: in their places on a terminal, otherwise as lines in the order written.
class ConsolePanel : public Panel {
 public:
  explicit ConsolePanel(platform::Console& console) : console_(console) {}
  ConsolePanel(const ConsolePanel&) = delete;
  /// Leaves a terminal's cursor below the rows.
  ~ConsolePanel() override;

  void clear();

  void write(int row, int column, Spans spans) override;
  void beep() override { console_.beep(); }
  std::optional<int> read_key() override;
  std::optional<std::string> ask(int row, std::string_view prompt) override;
  void pause() override;

 private:
  void write_in_place(int row, int column, Spans spans);

  platform::Console& console_;
  int lowest_row_ = 0;
};

}  // namespace sporadic
