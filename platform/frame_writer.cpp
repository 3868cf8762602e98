#include "platform/frame_writer.hpp"

#include <algorithm>
#include <utility>

namespace qv::platform {
namespace {

bool sgr_parameter(char c) {
  return (c >= '0' && c <= '9') || c == ';';
}

// The length of the SGR sequence ESC [ digits; m that `s` begins with, 0 when it begins with
// none.
std::size_t leading_sgr(std::string_view s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[') return 0;
  std::size_t i = 2;
  while (i < s.size() && sgr_parameter(s[i]))
    ++i;
  return i < s.size() && s[i] == 'm' ? i + 1 : 0;
}

// Whether `s` ends with such a sequence.
bool ends_with_sgr(std::string_view s) {
  if (s.size() < 3 || s.back() != 'm') return false;
  std::size_t i = s.size() - 1;
  while (i > 0 && sgr_parameter(s[i - 1]))
    --i;
  return i >= 2 && s[i - 1] == '[' && s[i - 2] == '\x1b';
}

}  // namespace

std::string without_padding(std::string_view cap) {
  std::string out;
  out.reserve(cap.size());
  for (std::size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      const std::size_t close = cap.find('>', i + 2);
      if (close != std::string_view::npos &&
          cap.substr(i + 2, close - i - 2).find_first_not_of("0123456789.*/") ==
              std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += cap[i];
  }
  return out;
}

GlyphBytes glyph_bytes(std::string_view bytes, bool acs, bool reverse) {
  GlyphBytes g;
  g.acs = acs;
  g.reverse = reverse;
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  bool safe = !bytes.empty() && bytes.size() <= g.bytes.size();
  if (safe && bytes.size() == 1) {
    // One byte of an 8-bit set: the C1 codes act as controls too.
    const auto c = static_cast<unsigned char>(bytes[0]);
    safe = !control(c) && !(c >= 0x80 && c < 0xA0);
  } else if (safe) {
    // A character of UTF-8: its lead byte above 0xC1, the rest continuation bytes.
    // U+0080 to U+009F are the C1 controls, as characters.
    const bool c1 =
        static_cast<unsigned char>(bytes[0]) == 0xC2 && static_cast<unsigned char>(bytes[1]) < 0xA0;
    safe = !c1 && static_cast<unsigned char>(bytes[0]) >= 0xC2 &&
           std::all_of(bytes.begin() + 1, bytes.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
  }
  if (!safe) bytes = "?";
  std::copy(bytes.begin(), bytes.end(), g.bytes.begin());
  g.size = static_cast<std::uint8_t>(bytes.size());
  return g;
}

FrameWriter::FrameWriter(TermStrings strings, std::array<GlyphBytes, 256> codes,
                         std::array<GlyphBytes, 256> dots,
                         std::function<Pen(std::uint8_t attr)> pen_of)
    : s_(std::move(strings)), codes_(codes), dots_(dots) {
  for (int attr = 0; attr < 256; ++attr)
    pens_[static_cast<std::size_t>(attr)] = pen_of(static_cast<std::uint8_t>(attr));
  // Without both strings the alternate set cannot be entered and left: its glyphs are shown
  // as they are.
  uses_acs_ =
      !s_.smacs.empty() && !s_.rmacs.empty() &&
      (std::any_of(codes_.begin(), codes_.end(), [](const GlyphBytes& g) { return g.acs; }) ||
       std::any_of(dots_.begin(), dots_.end(), [](const GlyphBytes& g) { return g.acs; }));
  if (!uses_acs_) {
    for (GlyphBytes& g : codes_)
      g.acs = false;
    for (GlyphBytes& g : dots_)
      g.acs = false;
  }
  sgr0_ends_acs_ = !s_.rmacs.empty() && s_.sgr0.find(s_.rmacs) != std::string::npos;
  if (s_.rep.starts_with("%p1%c")) rep_tail_ = s_.rep.substr(5);
}

const GlyphBytes& FrameWriter::glyph_of(const core::Cell& cell) const {
  return cell.dots ? dots_[cell.code] : codes_[cell.code];
}

Pen FrameWriter::pen_for(const core::Cell& cell) const {
  Pen pen = pens_[cell.attr];
  const GlyphBytes& g = glyph_of(cell);
  // A reversed block on a reversed cell is the background's colour, as on the PC.
  if (g.reverse) pen.reverse = !pen.reverse;
  pen.acs = g.acs;
  return pen;
}

void FrameWriter::put(std::string_view s, std::string& out) {
  if (s.empty()) return;
  // Attributes one after the other go out as one sequence: ESC [ 0 ; 1 ; 37 ; 40 m.
  if (sgr_end_ == out.size() && !out.empty() && out.back() == 'm') {
    if (const std::size_t n = leading_sgr(s); n > 0) {
      const std::string_view params = s.substr(2, n - 3);
      out.pop_back();
      if (out.back() == '[') out += '0';
      out += ';';
      if (params.empty()) {
        out += '0';
      } else {
        out += params;
      }
      out += 'm';
      s.remove_prefix(n);
      if (s.empty()) {
        sgr_end_ = out.size();
        return;
      }
    }
  }
  out += s;
  sgr_end_ = ends_with_sgr(s) ? out.size() : std::string::npos;
}

const std::string& FrameWriter::cup(int row, int col) {
  std::string& cached = cup_[static_cast<std::size_t>((row - 1) * core::kCols + (col - 1))];
  if (cached.empty()) cached = s_.expand(s_.cup, row - 1, col - 1);
  return cached;
}

void FrameWriter::move(int row, int col, const core::Screen& screen, std::string& out) {
  if (row == row_ && col == col_) return;
  const auto cached = [this](std::string& slot, const std::string& cap, int p1) -> std::string& {
    if (slot.empty() && !cap.empty()) slot = s_.expand(cap, p1, 0);
    return slot;
  };
  std::string best = cup(row, col);
  const auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row_ != 0) {
    const auto hpa = [&](int c) -> const std::string& {
      return cached(hpa_[static_cast<std::size_t>(c)], s_.hpa, c - 1);
    };
    if (row == row_) {
      consider(hpa(col));
      if (col > col_)
        consider(cached(cuf_[static_cast<std::size_t>(col - col_)], s_.cuf, col - col_));
      if (col == 1) consider(s_.cr);
      // The cells on the way written again, when they are in the pen already.
      if (col > col_ && col - col_ <= static_cast<int>(best.size()) && pen_known_) {
        std::string again;
        bool same_pen = true;
        for (int c = col_; c < col && same_pen; ++c) {
          const core::Cell cell = screen.cell(row, c);
          same_pen = shown(row, c) == cell && pen_for(cell) == pen_;
          const GlyphBytes& g = glyph_of(cell);
          again.append(g.bytes.data(), g.size);
        }
        // On a tie too: the text then reads whole in the bytes (a log, a script that waits
        // for it).
        if (same_pen && again.size() <= best.size()) best = std::move(again);
      }
    } else if (row == row_ + 1 && !s_.cud1.empty()) {
      // A line feed may also return the carriage (the terminal's output modes): a column
      // follows that holds either way.
      if (col == 1 && !s_.cr.empty()) {
        consider(s_.cud1 + s_.cr);
      } else if (!hpa(col).empty()) {
        consider(s_.cud1 + hpa(col));
      } else if (!s_.cr.empty()) {
        consider(s_.cud1 + s_.cr +
                 cached(cuf_[static_cast<std::size_t>(col - 1)], s_.cuf, col - 1));
      }
    }
    if (col == col_ && row != row_)
      consider(cached(vpa_[static_cast<std::size_t>(row)], s_.vpa, row - 1));
  }
  put(best, out);
  row_ = row;
  col_ = col;
}

void FrameWriter::set_pen(const Pen& want, std::string& out) {
  if (pen_known_ && pen_ == want) return;
  Pen now = pen_known_ ? pen_ : Pen{};
  bool acs_known = pen_known_;
  // Bold and reverse video are left only by a reset, which takes the colours with them.
  if (!pen_known_ || (now.bold && !want.bold) || (now.reverse && !want.reverse) ||
      (now.fg >= 0 && want.fg < 0) || (now.bg >= 0 && want.bg < 0)) {
    put(s_.sgr0, out);
    const bool acs = now.acs;
    now = Pen{};
    now.acs = acs;
    if (sgr0_ends_acs_) {
      now.acs = false;
      acs_known = true;
    }
  }
  if (want.bold && !now.bold) put(s_.bold, out);
  if (want.reverse && !now.reverse) put(s_.rev, out);
  const auto colour = [this](std::array<std::string, 16>& slot, const std::string& cap, short c) {
    std::string& s = slot[static_cast<std::size_t>(c & 15)];
    if (s.empty() && !cap.empty()) s = s_.expand(cap, c, 0);
    return s;
  };
  if (want.fg >= 0 && want.fg != now.fg) put(colour(setaf_, s_.setaf, want.fg), out);
  if (want.bg >= 0 && want.bg != now.bg) put(colour(setab_, s_.setab, want.bg), out);
  if (uses_acs_ && (!acs_known || want.acs != now.acs)) put(want.acs ? s_.smacs : s_.rmacs, out);
  pen_ = want;
  pen_known_ = true;
}

void FrameWriter::cursor_visible(bool on, std::string& out) {
  if (visible_ == (on ? 1 : 0)) return;
  put(on ? s_.cnorm : s_.civis, out);
  visible_ = on ? 1 : 0;
}

void FrameWriter::frame(const core::Screen& screen, std::string& out) {
  sgr_end_ = std::string::npos;
  if (!screen.cursor_visible()) cursor_visible(false, out);
  const bool whole = !shown_valid_;
  // The last cell of the last row, on a terminal that would scroll after it.
  const bool corner_scrolls = s_.auto_margins && !s_.late_wrap;
  for (int row = 1; row <= core::kRows; ++row) {
    for (int col = 1; col <= core::kCols; ++col) {
      const core::Cell cell = screen.cell(row, col);
      core::Cell& was = shown(row, col);
      if (!whole && was == cell) continue;
      const bool corner = corner_scrolls && row == core::kRows && col == core::kCols;
      was = cell;
      // Without a way to stop the scroll, the corner is left as it is.
      if (corner && (s_.rmam.empty() || s_.smam.empty())) continue;
      move(row, col, screen, out);
      const Pen pen = pen_for(cell);
      set_pen(pen, out);
      const GlyphBytes& g = glyph_of(cell);
      // A run of the same cell, up to the last changed one of it: repeated or erased at once.
      int run = 1;
      if (!corner) {
        int last = col;
        for (int c = col + 1; c <= core::kCols && screen.cell(row, c) == cell; ++c) {
          if (corner_scrolls && row == core::kRows && c == core::kCols) break;
          if (whole || shown(row, c) != cell) last = c;
        }
        run = last - col + 1;
      }
      const auto expanded = [this](std::array<std::string, core::kCols + 1>& slot,
                                   const std::string& cap, int n) -> const std::string& {
        std::string& s = slot[static_cast<std::size_t>(n)];
        if (s.empty() && !cap.empty()) s = s_.expand(cap, 0, n);
        return s;
      };
      const bool blank = g.size == 1 && g.bytes[0] == ' ' && !pen.reverse;
      const std::string* erase = nullptr;
      // Erased cells take the terminal's own foreground: only where there are no colours.
      if (run > 2 && blank && pen.fg < 0 && pen.bg < 0 && !s_.ech.empty()) {
        std::string& e = ech_[static_cast<std::size_t>(run)];
        if (e.empty()) e = s_.expand(s_.ech, run, 0);
        // The erase leaves the cursor where it was: worth it when a move past costs less than
        // the blanks would.
        if (e.size() + 4 < static_cast<std::size_t>(run)) erase = &e;
      }
      const std::string* repeat = nullptr;
      // A repeat of one ASCII character: some terminals repeat no other (tmux).
      if (run > 1 && erase == nullptr && !rep_tail_.empty() && g.size == 1 && !g.acs) {
        const std::string& r = expanded(rep_, rep_tail_, run);
        if (g.size + r.size() < g.size * static_cast<std::size_t>(run)) repeat = &r;
      }
      if (erase != nullptr) {
        put(*erase, out);
      } else {
        if (corner) put(s_.rmam, out);
        out.append(g.bytes.data(), g.size);
        if (corner) put(s_.smam, out);
        if (repeat != nullptr) {
          put(*repeat, out);
        } else {
          run = 1;
        }
        col_ += run;
      }
      for (int c = col + 1; c < col + run; ++c)
        shown(row, c) = cell;
      col += run - 1;
      // Past the last column the cursor waits to wrap, or has wrapped: not known.
      if (col_ > core::kCols) row_ = col_ = 0;
    }
  }
  shown_valid_ = true;
  if (screen.cursor_visible()) {
    const int row = std::clamp(screen.row(), 1, core::kRows);
    const int col = std::clamp(screen.col(), 1, core::kCols);
    move(row, col, screen, out);
    // What is typed next is drawn in the pen of the cell at the cursor: one that only a reset
    // leaves (bold, reverse) is left now, so that a key costs its character and little more.
    Pen typing = pen_for(screen.cell(row, col));
    typing.acs = false;
    if (pen_known_ && ((pen_.bold && !typing.bold) || (pen_.reverse && !typing.reverse)))
      set_pen(typing, out);
    cursor_visible(true, out);
  }
}

void FrameWriter::cleared(int row, int col) {
  shown_valid_ = false;
  // Curses may leave its colours set or reset them: the first cell sets all.
  pen_known_ = false;
  const bool on_screen = row >= 1 && row <= core::kRows && col >= 1 && col <= core::kCols;
  row_ = on_screen ? row : 0;
  col_ = on_screen ? col : 0;
  visible_ = -1;
}

void FrameWriter::hand_over(const Pen& pen, int row, int col, std::string& out) {
  sgr_end_ = std::string::npos;
  set_pen(pen, out);
  put(s_.expand(s_.cup, row - 1, col - 1), out);
  cursor_visible(true, out);
  pen_known_ = false;
  row_ = col_ = 0;
}

}  // namespace qv::platform
