// Reading text files the way their numbers were written: free-format items separated by
// blanks, a comma or line ends (an empty field between two commas reads as 0), and texts that
// run to a comma or the end of their line.
//
// Line ends are CR LF, LF or a lone CR; a Ctrl-Z ends the text. A number is an optional sign,
// digits with an optional decimal point, and an optional exponent with "E" or "D" (the free numeric
// form writes "D" for double items); anything else where a number stands is a bad item, never a
// zero.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qv::core {

class ItemReader {
 public:
  // A Ctrl-Z ends the text, as DOS text files end there.
  explicit ItemReader(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}

  enum class Status { Ok, End, Bad };
  struct Number {
    Status status = Status::End;
    double value = 0.0;
    bool ok() const { return status == Status::Ok; }
  };

  // True when only separators are left.
  bool at_end();
  // The next item as a number. End when the text is used up; Bad when the item is not a
  // number (it is consumed).
  Number number();
  // The rest of the current line from its first non-blank character up to a comma or the line
  // end, trailing blanks dropped; the reader then stands at the start of the next line (what
  // follows a comma on the line is passed over).
  std::string rest_of_line();
  // Passes over the rest of the current line.
  void skip_line();
  // The 1-based line the reader stands on.
  int line() const { return line_; }

 private:
  bool line_end(std::size_t i) const { return text_[i] == '\n' || text_[i] == '\r'; }
  // Steps over one line end at pos_ (CR LF counts as one).
  void step_line_end();
  void skip_separators();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// A whole item as a number, by the rule above; nullopt when it is not one (or not finite).
std::optional<double> parse_number(std::string_view item);
// Whether a value read as a number is a whole number that fits an int. Inline: it is asked of
// every point number read, and an optional returned from a call goes through memory.
inline std::optional<int> whole(double value) {
  // In range first (not a NaN), then whole by conversion: no call to std::floor.
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
    return std::nullopt;
  const int i = static_cast<int>(value);
  if (static_cast<double>(i) != value) return std::nullopt;
  return i;
}

}  // namespace qv::core
