// Fixed-column text from edit lists, such as "(1X,I5,1P,2E12.4,/,' DONE')".
//
//   Iw  Fw.d  Ew.d  Dw.d   a number right-aligned in w columns, or w asterisks if it does not fit
//   A  Aw                  a text; right-aligned in w columns or cut to them
//   nX  'text'  /          blanks, a literal (a quote is doubled), the end of a record
//   kP                     the scale factor: k digits before the point of E and D; F shows 10^k times its
//   value n(...)  nI5            repeats
//
// Output ends at the first data field for which no item is left. If items are left at the end of the list,
// a new record starts at its last top-level group. Blanks from X at the end of a record are not written.
#pragma once

#include <complex>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The values for an edit list, in order.
class ItemList {
 public:
  struct Undefined {};
  using Item = std::variant<long long, double, std::string, Undefined>;

  template <class... Items>
  explicit ItemList(const Items&... items) {
    items_.reserve(2 * sizeof...(items));
    add(items...);
  }

  /// A complex value is two items, and an empty optional fills its fields with asterisks.
  template <class... Items>
  void add(const Items&... items) {
    (add_one(items), ...);
  }

  const std::vector<Item>& items() const { return items_; }

 private:
  void add_one(std::integral auto value) { items_.emplace_back(static_cast<long long>(value)); }
  void add_one(std::floating_point auto value) { items_.emplace_back(static_cast<double>(value)); }
  void add_one(std::string_view text) { items_.emplace_back(std::string(text)); }
  void add_one(const ItemList& more) { items_.insert(items_.end(), more.items_.begin(), more.items_.end()); }
  template <class T>
  void add_one(const std::complex<T>& value) {
    add(value.real(), value.imag());
  }
  template <class T>
  void add_one(const std::optional<T>& value) {
    if (value) {
      add_one(*value);
    } else {
      items_.resize(items_.size() + ItemList(T()).items_.size(), Undefined());
    }
  }

  std::vector<Item> items_;
};

/// The records of an edit list, each ended by LF. A NaN or an infinity is a Failure: it is never a result.
std::string format_items(std::string_view edit_list, const ItemList& items);

template <class... Items>
std::string format(std::string_view edit_list, const Items&... items) {
  return format_items(edit_list, ItemList(items...));
}

/// The same without the last LF, for a text that becomes part of a line.
template <class... Items>
std::string format_text(std::string_view edit_list, const Items&... items) {
  std::string text = format(edit_list, items...);
  text.pop_back();
  return text;
}

}  // namespace platform
