// Number templates of the suite's output.
//
// "#" is a digit position, "." the decimal point, a "," among the integer positions asks for
// grouping by three, every other character is literal text. A template may hold several fields
// ("N#######.###, E#######.###"). Values round half away from zero. A value too wide for its
// field prints as "%" followed by the number; files use widen() so that every value reads back.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

class Template {
 public:
  // Parsed once; templates are constants of the prompts and result lines.
  explicit Template(std::string_view text);

  // Formats the values into the fields in order; missing values leave a field blank-free of
  // digits (not expected of callers), extra values are ignored.
  std::string format(std::initializer_list<double> values) const;
  std::string format(double value) const { return format({value}); }
  // As format(), but a value too wide for its field widens the field instead of using the
  // overflow form, so that files always hold the whole number.
  std::string widen(std::initializer_list<double> values) const;
  std::string widen(double value) const { return widen({value}); }
  // widen(value) appended to `out`, made in place without temporaries: the writers of files,
  // which format tens of thousands of values.
  void append_widened(std::string& out, double value) const;

  std::size_t width() const { return width_; }

 private:
  struct Field {
    std::size_t literal_before = 0;  // index into pieces_
    int int_positions = 0;           // digit and comma positions left of the point
    int decimals = 0;
    bool has_point = false;
    bool grouped = false;
  };
  std::string render(std::initializer_list<double> values, bool widen) const;

  std::vector<std::string> literals_;  // literal text before each field, and after the last
  std::vector<Field> fields_;
  std::size_t width_ = 0;
  // The literals of a simple() template again, in fixed room that the short way copies whole.
  std::array<char, 16> before_{}, after_{};
  // Whether append_widened() can take the short way: one field without grouping, of bounded
  // width.
  bool simple_ = false;
};

// An integer as printed without a template: sign or blank, digits, one trailing blank (" 12 ").
std::string integer_text(long value);
// A number turned into text: sign or blank and digits, no trailing blank (" 7", "-3").
std::string number_text(long value);
// integer_text() and number_text() appended to `out`.
void append_integer_text(std::string& out, long value);
void append_number_text(std::string& out, long value);
// A real in the free numeric form: blank or "-", the shortest decimal form with at most
// `digits` significant digits (16 for double items, 7 for single ones), no zero before the
// decimal point (".5"), an exponent form ("1.5D-05" for doubles, "1.5E-05" for singles) where
// the fixed form would need more digits than that, and one trailing blank.
std::string free_real(double value, int digits = 16);
inline std::string free_single(float value) {
  return free_real(value, 7);
}

}  // namespace qv::core
