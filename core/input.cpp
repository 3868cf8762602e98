#include "core/input.hpp"

#include <cstdlib>

namespace qv::core {

double Answer::value() const {
  if (esc) return 0.0;
  return std::strtod(text.c_str(), nullptr);
}

// The field on screen: blocks of the field length from the cursor, the text typed over them.
class Input::Field {
 public:
  Field(Screen& screen, int length) : screen_(screen), length_(length) {
    row_ = screen.row();
    col_ = screen.col();
    for (int i = 0; i < length; ++i)
      screen.put(row_, col_ + i, kFieldFill);
    screen.locate(row_, col_);
  }
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  bool full() const { return static_cast<int>(text_.size()) >= length_; }
  void add(char c) {
    text_.push_back(c);
    screen_.print(std::string_view(&c, 1));
  }
  void remove() {
    text_.pop_back();
    screen_.print(kBackspaceGlyph);
  }
  // Leaves the field: the blocks not typed over become blanks.
  Answer done(std::string text, bool esc = false, bool empty = false) {
    for (int i = static_cast<int>(text_.size()); i < length_; ++i)
      screen_.put(row_, col_ + i, ' ');
    screen_.locate(row_, col_ + static_cast<int>(text_.size()));
    return Answer{std::move(text), esc, empty};
  }
  Answer finish() { return done(text_); }
  Answer escape() { return done("Q", true); }

 private:
  Screen& screen_;
  int length_;
  int row_ = 1;
  int col_ = 1;
  std::string text_;
};

namespace {
bool is_char(const Key& k) {
  return k.kind == Key::Kind::Char;
}
bool is_digit(const Key& k) {
  return is_char(k) && k.ch >= '0' && k.ch <= '9';
}
}  // namespace

Answer Input::read_text(int length, TextFlags flags) {
  Field field(screen_, length);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    if (k.kind == Key::Kind::Enter && field.empty() && flags.empty_ok)
      return field.done("", false, true);
    if (k.kind == Key::Kind::Enter && !field.empty()) return field.finish();
    if (k.kind == Key::Kind::Backspace && !field.empty()) {
      field.remove();
      continue;
    }
    if (k.kind == Key::Kind::Esc) return field.escape();
    if (is_char(k) && !field.full()) {
      const char c = k.ch;
      if (c == ' ' && field.empty() && flags.blank_first) return field.done("");
      if (c == ',' && !flags.free_text) {
        keys_.tone();
        continue;
      }
      if (c == '"' && field.empty() && !flags.free_text) {
        keys_.tone();
        continue;
      }
      if ((c == ' ' && flags.free_text) || (c >= '!' && c <= '~')) {
        field.add(c);
        continue;
      }
    }
    keys_.tone();
  }
}

Answer Input::read_point_number(bool minus_ok, bool empty_ok) {
  const int length = point_width_ + (minus_ok ? 1 : 0);
  Field field(screen_, length);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    if (k.kind == Key::Kind::Enter && field.empty() && empty_ok) return field.done("", false, true);
    if (k.kind == Key::Kind::Enter && !field.empty()) return field.finish();
    if (k.kind == Key::Kind::Esc) return field.escape();
    if (field.empty() && (k.is('+') || k.is('0'))) {
      field.add(k.ch);
      return field.finish();
    }
    if (field.empty() && minus_ok && k.is('-')) {
      field.add('-');
      continue;
    }
    if (k.kind == Key::Kind::Backspace && !field.empty()) {
      field.remove();
      continue;
    }
    if (!field.full() && is_digit(k)) {
      const std::string& t = field.text();
      const bool negative = !t.empty() && t[0] == '-';
      // Positive numbers keep to the point-number width; the extra place is the sign's.
      const int digits = static_cast<int>(t.size()) - (negative ? 1 : 0);
      if (minus_ok && !negative && digits >= point_width_) {
        keys_.tone();
        continue;
      }
      const long value = std::labs(std::atol((t + k.ch).c_str()));
      if (value <= maxpt_) {
        field.add(k.ch);
        continue;
      }
    }
    keys_.tone();
  }
}

Answer Input::read_number(int length, bool free_text, bool empty_ok) {
  Field field(screen_, length);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    if (field.empty() && free_text && k.is(' ')) return field.done(" ");
    if (k.kind == Key::Kind::Enter && field.empty() && empty_ok) return field.done("", false, true);
    if (k.kind == Key::Kind::Enter && !field.empty()) return field.finish();
    if (k.kind == Key::Kind::Esc) return field.escape();
    if (k.kind == Key::Kind::Backspace && !field.empty()) {
      field.remove();
      continue;
    }
    if (!field.full() && is_char(k)) {
      const std::string& t = field.text();
      const bool accept = is_digit(k) || (t.empty() && (k.ch == '.' || k.ch == '-')) ||
                          (k.ch == '.' && t.find('.') == std::string::npos);
      if (accept) {
        field.add(k.ch);
        continue;
      }
    }
    keys_.tone();
  }
}

Answer Input::read_whole_number(int length, bool empty_ok) {
  Field field(screen_, length);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    if (k.kind == Key::Kind::Enter && field.empty() && empty_ok) return field.done("", false, true);
    if (k.kind == Key::Kind::Enter && !field.empty()) return field.finish();
    if (k.kind == Key::Kind::Esc) return field.escape();
    if (k.kind == Key::Kind::Backspace && !field.empty()) {
      field.remove();
      continue;
    }
    if (!field.full() && is_digit(k)) {
      field.add(k.ch);
      continue;
    }
    keys_.tone();
  }
}

Answer Input::read_code(bool empty_ok) {
  Field field(screen_, 1);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    if (k.kind == Key::Kind::Enter && field.empty() && empty_ok) return field.done("", false, true);
    if (k.kind == Key::Kind::Enter && !field.empty()) return field.finish();
    if (k.kind == Key::Kind::Esc) return field.escape();
    if (field.empty() && k.is('0')) {
      field.add('0');
      return field.finish();
    }
    if (k.kind == Key::Kind::Backspace && !field.empty()) {
      field.remove();
      continue;
    }
    if (field.empty() && (is_digit(k) || k.is('-'))) {
      field.add(k.ch);
      continue;
    }
    keys_.tone();
  }
}

Answer Input::read_choice(std::string_view keys) {
  screen_.print(kBackspaceGlyph);
  for (bool again = false;; again = true) {
    const Key k = again ? keys_.read_again() : keys_.read();
    // Either case, answered in capitals: the user's own Caps Lock turns the held one round.
    const char c = k.kind == Key::Kind::Char && k.ch >= 'a' && k.ch <= 'z'
                       ? static_cast<char>(k.ch - 'a' + 'A')
                       : k.ch;
    if (k.kind == Key::Kind::Char && keys.find(c) != std::string_view::npos) {
      screen_.print(std::string(1, c));
      return Answer{std::string(1, c)};
    }
    if (k.kind == Key::Kind::Esc) return Answer{"Q", true};
    keys_.tone();
  }
}

Answer Input::read_yes_no() {
  return read_choice("YN");
}
Answer Input::read_left_right() {
  return read_choice("LR");
}

}  // namespace qv::core
