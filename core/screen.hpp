// The 80x25 text screen as cells of (CP437 code, attribute), the truth the terminal mirrors.
//
// Rows and columns are 1-based as in the frame layout: row 1 is the menu bar, rows 2-19 the work
// area, 21-25 messages, prompts and the status line. An attribute is background * 16 + foreground.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/job.hpp"

namespace qv::core {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// The rows under the frame; from column 60 each holds a line of the status line, so prompts and
// messages use columns 1-59 only.
inline constexpr int kMessageRow = 21;     // messages and Y/N questions
inline constexpr int kPromptRow = 22;      // the first prompt row ("Select " in the main loop)
inline constexpr int kHintRow = 23;        // the second prompt row, where the escape hint stands
inline constexpr int kLastPromptRow = 24;  // the third prompt row
inline constexpr int kBottomRow = 25;      // the screen's last row, which a few functions prompt on

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attr = 0x07;
  // A cell of the plot view: `code` is then a braille pattern of 2 x 4 dots (U+2800 + code),
  // not a CP437 code. Screen buffers hold CP437 only, so such a cell is saved as a blank.
  bool dots = false;
  bool operator==(const Cell&) const = default;
};

// Screen elements and their colours, in colour mode and in monochrome.
enum class Ink { Normal, Frame, MenuBar, Highlight, Select, Status, Plain };
std::uint8_t ink_attr(Ink ink, bool colour);

class Screen {
 public:
  Screen();

  void locate(int row, int col) {
    row_ = row < 1 ? 1 : row > kRows ? kRows : row;
    col_ = col < 1 ? 1 : col > kCols + 1 ? kCols + 1 : col;
  }
  int row() const { return row_; }
  int col() const { return col_; }
  void set_attr(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attr() const { return attr_; }
  void ink(Ink ink, bool colour) { attr_ = ink_attr(ink, colour); }

  // Writes CP437 bytes at the cursor and advances it; code 29 moves the cursor one column left
  // (the backspace glyph is 29, 219, 29). Text past column 80 is dropped.
  void print(std::string_view cp437);
  void print_at(int row, int col, std::string_view cp437) {
    locate(row, col);
    print(cp437);
  }
  void put(int row, int col, std::uint8_t code) {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return;
    const std::size_t i = index(row, col);
    glyphs_[i] = glyph(code, attr_);
    dots_[i] = false;
  }
  // A braille cell of the plot view, in the current attribute.
  void put_dots(int row, int col, std::uint8_t pattern);
  // Blanks `count` columns of a row from `col` in the current attribute; the cursor stays.
  void blank(int row, int col, int count);
  // Clears a prompt or message row (columns 1-59) and leaves the cursor at its start.
  void clear_row(int row);
  void clear();
  // Moves the window up by `lines`, blanking the rows it leaves (ScrollWindow).
  void scroll(int top, int left, int right, int bottom, int lines);

  void save(ScreenBuffer& buffer) const;
  void restore(const ScreenBuffer& buffer);

  Cell cell(int row, int col) const {
    const std::size_t i = index(row, col);
    return Cell{static_cast<std::uint8_t>(glyphs_[i] & 0xFF),
                static_cast<std::uint8_t>(glyphs_[i] >> 8), dots_[i]};
  }
  // A row as UTF-8, glyphs as on the terminal; text(row, col, n) a part of it.
  std::string text(int row) const { return text(row, 1, kCols); }
  std::string text(int row, int col, int count) const;
  // The raw CP437 codes of a row part, for tests that look at frame characters.
  std::string codes(int row, int col, int count) const;
  bool cursor_visible() const { return cursor_visible_; }
  void show_cursor(bool on) { cursor_visible_ = on; }

 private:
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  }
  static std::uint16_t glyph(std::uint8_t code, std::uint8_t attr) {
    return static_cast<std::uint16_t>(code | attr << 8);
  }
  // Code and attribute of each cell as one value (code in the low byte), so that a text run is
  // one store per cell and the screen buffers copy whole; beside it, which cells hold dots.
  std::array<std::uint16_t, kRows * kCols> glyphs_;
  std::array<bool, kRows * kCols> dots_{};
  bool any_dots_ = false;  // some cell may hold dots
  int row_ = 1;
  int col_ = 1;
  std::uint8_t attr_ = 0x07;
  bool cursor_visible_ = true;
};

// CP437 to Unicode for every code, control codes included as their glyphs.
char32_t cp437_to_unicode(std::uint8_t code);
// What a cell shows: its CP437 glyph, or its braille pattern.
char32_t cell_unicode(const Cell& cell);
void append_utf8(std::string& out, char32_t c);
// Text of the job's character set in UTF-8, every code as its glyph.
std::string utf8_of_cp437(std::string_view cp437);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool valid_utf8(std::string_view bytes);
// Well-formed UTF-8 in the job's character set: a character without a CP437 letter becomes
// '?', and so does the glyph of a control code (the code itself would act in the job's files).
std::string cp437_of_utf8(std::string_view utf8);

}  // namespace qv::core
