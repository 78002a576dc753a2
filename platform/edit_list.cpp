#include "platform/edit_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/program.h"
#include "platform/text.h"

namespace platform {
namespace {

/// One data descriptor: "F10.5" is {'F', 10, 5}. Only A may have no width.
struct Field {
  char letter;
  std::size_t width;
  int decimals;
};

std::string digits_of(double value, std::chars_format style, int decimals) {
  std::array<char, 400> buffer;  // the largest double has 309 digits before its point
  return {buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, style, decimals).ptr};
}

// Under kP the point moves k places to the right in the value's exact decimal expansion. Multiplying by
// 10^k in binary first would round twice: (1P,F10.3) shows 9.99995 as 100.000, not 99.999.
std::string fixed_form(double value, const Field& field, int scale) {
  std::string text = digits_of(value, std::chars_format::fixed, field.decimals + scale);
  if (scale > 0) {
    const std::size_t point = text.find('.');
    text.erase(point, 1);
    text.insert(point + scale, 1, '.');
    // the zeros that now stand before the point go, all but the one next to it
    const std::size_t first_digit = text.front() == '-' ? 1 : 0;
    const std::size_t leading_zeros =
        std::min(text.find_first_not_of('0', first_digit), point + scale - 1) - first_digit;
    text.erase(first_digit, leading_zeros);
  } else if (field.decimals == 0) {
    text += '.';
  }
  return text;
}

std::string exponent_form(double value, const Field& field, int scale) {
  const int significant = field.decimals + (scale > 0 ? 1 : 0);
  std::string text = digits_of(std::abs(value), std::chars_format::scientific, significant - 1);
  const std::size_t letter = text.find('e');
  const int exponent = value == 0 ? 0 : std::atoi(&text[letter + 1]) + 1 - scale;
  text.resize(letter);
  std::erase(text, '.');
  text.insert(scale, scale == 0 ? "0." : ".");
  if (std::signbit(value)) text.insert(0, 1, '-');
  if (std::abs(exponent) < 100) text += field.letter;  // a third digit takes the letter's column
  text += exponent < 0 ? '-' : '+';
  if (std::abs(exponent) < 10) text += '0';
  return text += std::to_string(std::abs(exponent));
}

std::string real_text(double value, const Field& field, int scale) {
  if (!std::isfinite(value)) throw Failure("a result is too large or undefined");
  std::string text =
      field.letter == 'F' ? fixed_form(value, field, scale) : exponent_form(value, field, scale);
  const std::size_t first_digit = text.front() == '-' ? 1 : 0;
  if (text.size() > field.width && text[first_digit] == '0' && field.decimals > 0) text.erase(first_digit, 1);
  return text;
}

class Editor {
 public:
  Editor(std::string_view list, const ItemList& items) : list_(list), items_(items.items()) {}

  std::string run() && {
    if (!list_.starts_with('(')) reject();
    out_.reserve(160);
    for (at_ = reversion_;; at_ = reversion_) {
      const std::size_t items_before = next_item_;
      run_group(0);
      end_record();
      if (next_item_ == items_.size()) return std::move(out_);
      if (next_item_ == items_before) reject();
    }
  }

 private:
  [[noreturn]] void reject() const {
    throw std::logic_error("edit list " + std::string(list_) + " is malformed or does not suit its items");
  }

  char peek() const { return at_ < list_.size() ? list_[at_] : '\0'; }

  std::optional<int> read_number() {
    if (!is_digit(peek())) return std::nullopt;
    int number = 0;
    while (is_digit(peek())) number = 10 * number + (list_[at_++] - '0');
    return number;
  }

  // Runs from behind an opening parenthesis to behind its partner, or until the items run out.
  void run_group(int depth) {
    while (!stopped_) {
      const std::size_t start = at_;
      const int count = read_number().value_or(1);
      const char letter = peek();
      ++at_;
      switch (letter) {
        case ')':
          return;
        case ',':
        case ' ':
          break;
        case '(':
          if (depth == 0) reversion_ = start;
          repeat_group(count, depth + 1);
          break;
        case '\'':
          put_literal();
          break;
        case '/':
          for (int i = 0; i < count; ++i) end_record();
          break;
        case 'X':
          pending_blanks_ += count;
          break;
        case 'P':
          scale_ = count;
          break;
        default:
          repeat_field(count, letter);
      }
    }
  }

  void repeat_group(int count, int depth) {
    const std::size_t body = at_;
    for (int i = 0; i < count; ++i) {
      at_ = body;
      run_group(depth);
    }
  }

  void put_literal() {
    for (;;) {
      const std::size_t quote = list_.find('\'', at_);
      if (quote == std::string_view::npos) reject();
      put(list_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (peek() != '\'') return;
      put("'");
      ++at_;
    }
  }

  void repeat_field(int count, char letter) {
    if (std::string_view("IFEDA").find(letter) == std::string_view::npos) reject();
    Field field = {letter, static_cast<std::size_t>(read_number().value_or(0)), 0};
    if (peek() == '.') {
      ++at_;
      field.decimals = read_number().value_or(0);
    }
    for (int i = 0; i < count && !stopped_; ++i) {
      stopped_ = next_item_ == items_.size();
      if (!stopped_) put_item(items_[next_item_++], field);
    }
  }

  void put_item(const ItemList::Item& item, const Field& field) {
    const bool wants_real = field.letter != 'I' && field.letter != 'A';
    if (const auto* real = std::get_if<double>(&item); real && wants_real) {
      put_aligned(real_text(*real, field, scale_), field.width);
    } else if (const auto* integer = std::get_if<long long>(&item); integer && field.letter == 'I') {
      put_aligned(std::to_string(*integer), field.width);
    } else if (const auto* text = std::get_if<std::string>(&item); text && field.letter == 'A') {
      const std::size_t width = field.width > 0 ? field.width : text->size();
      put_aligned(std::string_view(*text).substr(0, width), width);
    } else if (std::holds_alternative<ItemList::Undefined>(item)) {
      put(std::string(field.width, '*'));
    } else {
      reject();
    }
  }

  void put_aligned(std::string_view text, std::size_t width) {
    if (text.size() > width) return put(std::string(width, '*'));
    pending_blanks_ += width - text.size();
    put(text);
  }

  void put(std::string_view text) {
    out_.append(pending_blanks_, ' ');
    pending_blanks_ = 0;
    out_ += text;
  }

  void end_record() {
    pending_blanks_ = 0;
    out_ += '\n';
  }

  std::string_view list_;
  const std::vector<ItemList::Item>& items_;
  std::string out_;
  std::size_t at_ = 0;
  std::size_t reversion_ = 1;
  std::size_t next_item_ = 0;
  std::size_t pending_blanks_ = 0;
  int scale_ = 0;
  bool stopped_ = false;
};

}  // namespace

std::string format_items(std::string_view edit_list, const ItemList& items) {
  return Editor(edit_list, items).run();
}

}  // namespace platform
