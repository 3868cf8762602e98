#include "core/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::core {

namespace {

// The IBM PC character set; codes 0-31 and 127 are shown as their glyphs so that no byte from
// a file can reach a terminal as a control code.
constexpr char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

std::uint8_t ink_attr(Ink ink, bool colour) {
  if (colour) {
    switch (ink) {
      case Ink::Normal:
        return 0x02;
      case Ink::Frame:
        return 0x03;
      case Ink::MenuBar:
        return 0x04;
      case Ink::Highlight:
        return 0x30;
      case Ink::Select:
        return 0x04;
      case Ink::Status:
        return 0x09;
      case Ink::Plain:
        return 0x07;
    }
  }
  switch (ink) {
    case Ink::Highlight:
      return 0x70;
    case Ink::Select:
      return 0x0F;
    default:
      return 0x07;
  }
}

Screen::Screen() {
  glyphs_.fill(glyph(' ', 0x07));
}

namespace {

// Text is stored in chunks of a fixed size, which the compiler turns into vector code; the
// last chunk overlaps the one before instead of leaving a tail done byte by byte. A chunk tells
// whether it holds the backspace glyph, which the caller then takes byte by byte from there.
template <std::size_t N>
bool store_chunk(std::uint16_t* out, const char* s, std::uint16_t high) {
  unsigned char bytes[N];
  std::memcpy(bytes, s, N);
  unsigned back = 0;
  std::uint16_t cells[N];
  for (std::size_t k = 0; k < N; ++k) {
    back |= bytes[k] == 29 ? 1u : 0u;
    cells[k] = static_cast<std::uint16_t>(bytes[k] | high);
  }
  if (back != 0) return false;
  std::memcpy(out, cells, sizeof cells);
  return true;
}

#if defined(__SSE2__)
// Sixteen bytes at a time, spelled out: the generic chunk above goes through the stack, and
// the menus and the status line, drawn at every key, are mostly runs of 16 to 80 cells.
template <>
bool store_chunk<16>(std::uint16_t* out, const char* s, std::uint16_t high) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(29))) != 0) return false;
  const __m128i attr = _mm_set1_epi16(static_cast<short>(high));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_or_si128(_mm_unpacklo_epi8(bytes, zero), attr));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                   _mm_or_si128(_mm_unpackhi_epi8(bytes, zero), attr));
  return true;
}

template <>
bool store_chunk<8>(std::uint16_t* out, const char* s, std::uint16_t high) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(29))) & 0xFF) != 0) return false;
  const __m128i cells = _mm_or_si128(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()),
                                     _mm_set1_epi16(static_cast<short>(high)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), cells);
  return true;
}
#endif

// Calls chunk(i) for chunks of N from 0 to n (n >= N), the last one overlapping.
template <std::size_t N, typename Chunk>
void in_chunks(std::size_t n, Chunk chunk) {
  std::size_t i = 0;
  for (; i + N <= n; i += N)
    chunk(i);
  if (i < n) chunk(n - N);
}

// Stores the cells of `s` up to its first backspace glyph; returns how many it stored.
template <std::size_t N>
std::size_t store_chunks(std::uint16_t* out, std::string_view s, std::uint16_t high) {
  std::size_t i = 0;
  for (; i + N <= s.size(); i += N)
    if (!store_chunk<N>(out + i, s.data() + i, high)) return i;
  if (i < s.size() && store_chunk<N>(out + s.size() - N, s.data() + s.size() - N, high))
    i = s.size();
  return i;
}

std::size_t store(std::uint16_t* out, std::string_view s, std::uint8_t attr) {
  const auto high = static_cast<std::uint16_t>(attr << 8);
  if (s.size() >= 16) return store_chunks<16>(out, s, high);
  if (s.size() >= 8) return store_chunks<8>(out, s, high);
  if (s.size() >= 4) return store_chunks<4>(out, s, high);
  std::size_t i = 0;
  for (; i < s.size() && s[i] != '\x1d'; ++i)
    out[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(s[i]) | high);
  return i;
}

}  // namespace

void Screen::print(std::string_view cp437) {
  // Text that ends inside the row: stored in chunks up to a backspace glyph, if any.
  if (col_ + static_cast<int>(cp437.size()) <= kCols + 1) {
    const std::size_t at = index(row_, col_);
    const std::size_t n = store(glyphs_.data() + at, cp437, attr_);
    if (any_dots_) std::fill_n(dots_.begin() + static_cast<std::ptrdiff_t>(at), n, false);
    col_ += static_cast<int>(n);
    cp437.remove_prefix(n);
  }
  for (unsigned char c : cp437) {
    if (c == 29) {
      if (col_ > 1) --col_;
      continue;
    }
    if (col_ <= kCols) put(row_, col_++, c);
  }
}

void Screen::put_dots(int row, int col, std::uint8_t pattern) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  const std::size_t i = index(row, col);
  glyphs_[i] = glyph(pattern, attr_);
  dots_[i] = true;
  any_dots_ = true;
}

void Screen::blank(int row, int col, int count) {
  if (row < 1 || row > kRows) return;
  const int from = std::max(col, 1), to = std::min(col + count - 1, kCols);
  if (from > to) return;
  const std::size_t at = index(row, from);
  const auto n = static_cast<std::size_t>(to - from + 1);
  const std::uint16_t blank = glyph(' ', attr_);
  std::uint16_t* out = glyphs_.data() + at;
  if (n >= 16) {
    std::uint16_t cells[16];
    std::fill_n(cells, 16, blank);
    in_chunks<16>(n, [&](std::size_t i) { std::memcpy(out + i, cells, sizeof cells); });
  } else {
    std::fill_n(out, n, blank);
  }
  std::fill_n(dots_.begin() + static_cast<std::ptrdiff_t>(at), n, false);
}

void Screen::clear_row(int row) {
  blank(row, 1, 59);
  locate(row, 1);
}

void Screen::clear() {
  glyphs_.fill(glyph(' ', attr_));
  dots_.fill(false);
  any_dots_ = false;
  locate(1, 1);
}

void Screen::scroll(int top, int left, int right, int bottom, int lines) {
  if (left > right) return;
  const auto width = static_cast<std::ptrdiff_t>(right - left + 1);
  const auto at = [left](int row) { return static_cast<std::ptrdiff_t>(index(row, left)); };
  for (int n = 0; n < lines; ++n) {
    for (int r = top; r < bottom; ++r) {
      std::copy_n(glyphs_.begin() + at(r + 1), width, glyphs_.begin() + at(r));
      std::copy_n(dots_.begin() + at(r + 1), width, dots_.begin() + at(r));
    }
    std::fill_n(glyphs_.begin() + at(bottom), width, glyph(' ', attr_));
    std::fill_n(dots_.begin() + at(bottom), width, false);
  }
}

void Screen::save(ScreenBuffer& buffer) const {
  static_assert(sizeof(ScreenBuffer) == sizeof(glyphs_));
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(buffer.data(), glyphs_.data(), buffer.size());
  } else {
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
      buffer[2 * i] = static_cast<std::uint8_t>(glyphs_[i] & 0xFF);
      buffer[2 * i + 1] = static_cast<std::uint8_t>(glyphs_[i] >> 8);
    }
  }
  // Buffers hold CP437 only: a cell of dots is saved as a blank.
  if (any_dots_)
    for (std::size_t i = 0; i < dots_.size(); ++i)
      if (dots_[i]) buffer[2 * i] = ' ';
}

void Screen::restore(const ScreenBuffer& buffer) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(glyphs_.data(), buffer.data(), buffer.size());
  } else {
    for (std::size_t i = 0; i < glyphs_.size(); ++i)
      glyphs_[i] = glyph(buffer[2 * i], buffer[2 * i + 1]);
  }
  if (any_dots_) dots_.fill(false);
  any_dots_ = false;
}

std::string Screen::text(int row, int col, int count) const {
  std::string out;
  for (int c = col; c < col + count && c <= kCols; ++c)
    append_utf8(out, cell_unicode(cell(row, c)));
  return out;
}

std::string Screen::codes(int row, int col, int count) const {
  std::string out;
  for (int c = col; c < col + count && c <= kCols; ++c)
    out.push_back(static_cast<char>(glyphs_[index(row, c)] & 0xFF));
  return out;
}

char32_t cp437_to_unicode(std::uint8_t code) {
  return kCp437[code];
}

char32_t cell_unicode(const Cell& cell) {
  return cell.dots ? char32_t{0x2800} + cell.code : kCp437[cell.code];
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string utf8_of_cp437(std::string_view cp437) {
  std::string out;
  for (unsigned char c : cp437)
    append_utf8(out, kCp437[c]);
  return out;
}

namespace {

// The code point at `at` and its length in bytes; length 0 when the bytes there are not
// well-formed UTF-8.
std::pair<char32_t, std::size_t> decode_utf8(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t n = 0;
  char32_t c = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + n > s.size()) return {0, 0};
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, n};
}

}  // namespace

bool valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t n = decode_utf8(bytes, at).second;
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::string cp437_of_utf8(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [c, n] = decode_utf8(utf8, at);
    at += n == 0 ? 1 : n;
    if (n != 0 && c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char code = '?';
    for (int k = 0x80; k <= 0xFF && n != 0; ++k)
      if (kCp437[k] == c) {
        code = static_cast<char>(k);
        break;
      }
    out.push_back(code);
  }
  return out;
}

}  // namespace qv::core
