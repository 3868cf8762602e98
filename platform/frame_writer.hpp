// The bytes that bring a terminal from the frame it shows to the next: the cells that changed,
// each attribute sent only when it changes, and the cheapest way from one changed cell to the
// next (nothing, the cells between written again, or the shortest cursor move the terminal has).
//
// Pure: it is given the terminal's strings (terminfo, parameters already put in through
// `Strings::expand`) and the bytes of each glyph, and appends to a string the caller writes at
// once. Rows and columns are 1-based, as on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/screen.hpp"

namespace qv::platform {

// How the terminal draws: its attributes and colours. -1 is the terminal's own colour, the
// one it returns to after a reset; otherwise a curses colour 0-15.
struct Pen {
  bool bold = false;
  bool reverse = false;
  bool acs = false;  // the alternate (line-drawing) character set
  short fg = -1;
  short bg = -1;
  bool operator==(const Pen&) const = default;
};

// The terminal's strings, "" where it has none.
struct TermStrings {
  std::string sgr0, bold, rev, smacs, rmacs, civis, cnorm, cud1, cr, rmam, smam;
  std::string cup, hpa, vpa, cuf, setaf, setab, ech, rep;  // with parameters
  bool auto_margins = false;  // a character in the last column moves the cursor on
  bool late_wrap = false;     // ... only when the next one comes (xenl)
  // The string of a capability with its parameters put in (curses' tparm), padding removed.
  std::function<std::string(const std::string& cap, int p1, int p2)> expand;
};

// Removes terminfo padding ("$<5>", "$<2*/>"): a pseudo-terminal or a terminal with flow
// control needs none, and it must not reach the terminal as text.
std::string without_padding(std::string_view cap);

// What one cell code draws: its bytes (UTF-8 or one byte of the locale's character set, never a
// control code), whether they are in the alternate character set, whether the glyph is a
// reversed blank (the solid block without UTF-8).
struct GlyphBytes {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  bool acs = false;
  bool reverse = false;
};
GlyphBytes glyph_bytes(std::string_view bytes, bool acs = false, bool reverse = false);

class FrameWriter {
 public:
  // `pen_of(attr)` is how an attribute is drawn (colours, bold and reverse), before its glyph's
  // own reverse and character set.
  FrameWriter(TermStrings strings, std::array<GlyphBytes, 256> codes,
              std::array<GlyphBytes, 256> dots, std::function<Pen(std::uint8_t attr)> pen_of);

  // Appends the bytes from what the terminal shows to `screen`, the cursor left where the
  // screen's is (and shown or hidden as it is).
  void frame(const core::Screen& screen, std::string& out);
  // The terminal was cleared by someone else, with the cursor at (row, col), its attributes
  // and the cursor's visibility unknown: the next frame is sent whole.
  void cleared(int row, int col);
  // Appends what brings the terminal to `pen` with the cursor at (row, col) and shown, for
  // another writer to go on from there.
  void hand_over(const Pen& pen, int row, int col, std::string& out);

 private:
  void move(int row, int col, const core::Screen& screen, std::string& out);
  void set_pen(const Pen& pen, std::string& out);
  void cursor_visible(bool on, std::string& out);
  void put(std::string_view s, std::string& out);
  const std::string& cup(int row, int col);
  const GlyphBytes& glyph_of(const core::Cell& cell) const;
  Pen pen_for(const core::Cell& cell) const;
  core::Cell& shown(int row, int col) {
    return shown_[static_cast<std::size_t>((row - 1) * core::kCols + (col - 1))];
  }

  TermStrings s_;
  std::array<GlyphBytes, 256> codes_;
  std::array<GlyphBytes, 256> dots_;
  std::array<Pen, 256> pens_{};
  bool sgr0_ends_acs_ = false;
  bool uses_acs_ = false;
  // Expanded strings, filled when first used (empty: not yet).
  std::array<std::string, core::kRows * core::kCols> cup_{};
  std::array<std::string, core::kCols + 1> hpa_{}, cuf_{};
  std::array<std::string, core::kRows + 1> vpa_{};
  std::array<std::string, 16> setaf_{}, setab_{};
  std::array<std::string, core::kCols + 1> ech_{}, rep_{};
  // The repeat of the character before, without the character: rep begins with it.
  std::string rep_tail_;

  // What the terminal shows.
  std::array<core::Cell, core::kRows * core::kCols> shown_{};
  bool shown_valid_ = false;
  Pen pen_{};
  bool pen_known_ = false;
  int row_ = 0, col_ = 0;  // the cursor, 0 when unknown
  int visible_ = -1;       // the cursor shown (1), hidden (0), unknown (-1)
  // Where the last pure SGR sequence (ESC [ ... m) that was put ends, so the next one joins it.
  std::size_t sgr_end_ = std::string::npos;
};

}  // namespace qv::platform
