#include "platform/terminal.hpp"

// Without these macros curses would rewrite Screen::clear() and Screen::scroll() into window calls.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::platform {
namespace {

// The one piece of global state: the signal that asked the run to end. A handler can safely do
// no more than set such a flag; the wait for a key is where it is noticed.
volatile std::sig_atomic_t g_signal = 0;
// Set when the program goes on after a stop (Ctrl-Z, then fg): curses, which handles the stop,
// repaints only what it drew itself, so the frame is sent whole again. A flag for the same
// reason.
volatile std::sig_atomic_t g_continued = 0;

// The signals that ask the run to end: every one whose default would end the program with the
// terminal left raw and the job unsaved. SIGPIPE among them (the printer command holds it back
// while it is written to), the user's, the timers', the CPU limit's and the real-time ones.
// SIGXFSZ is not: a write past the file-size limit fails instead (platform/file_ops).
const std::vector<int>& end_signals() {
  static const std::vector<int> signals = [] {
    std::vector<int> s = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                          SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO};
#ifdef SIGPWR
    s.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    s.push_back(SIGSTKFLT);
#endif
    for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt)
      s.push_back(rt);
    return s;
  }();
  return signals;
}

// The signals of a fault in the program itself (or of the same, sent from outside).
constexpr std::array<int, 7> kFaults = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// What a fault's handler needs to give the terminal back with async-signal-safe calls alone,
// where nothing else of the program can be trusted: made ready while the terminal is ours, and
// armed only then. Global for the same reason as g_signal.
struct Emergency {
  volatile std::sig_atomic_t armed = 0;
  // The thread that waits for keys, and a fault's signal from outside handed on to it.
  pid_t main_thread = 0;
  volatile std::sig_atomic_t handed_on = 0;
  bool have_modes = false;
  termios modes{};  // the line discipline before the program took the terminal
  // The bytes that end the modes the program set (attributes, cursor, keypad, screen).
  std::array<char, 512> reset{};
  std::size_t reset_length = 0;
  std::array<struct sigaction, kFaults.size()> previous{};
};
Emergency g_emergency;

// Long enough for the bytes of an Alt key or a cursor key to arrive together, short enough that
// Esc alone is not felt to lag.
constexpr int kEscDelayMs = 25;
constexpr std::string_view kTooSmall = "Please enlarge the terminal to 80x25";

void on_signal(int signo) {
  // A request to end from outside (TERM, HUP) is not overwritten by a later Ctrl-C.
  if (g_signal == 0 || (signo != SIGINT && signo != SIGQUIT)) g_signal = signo;
}

void on_continue(int) {
  g_continued = 1;
}

// While another program has the terminal, its Ctrl-C is meant for that program. A handler rather
// than SIG_IGN, because an ignored signal would stay ignored in the program started.
void on_signal_while_away(int) {}

void write_all(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
}

// A fault's signal sent from outside ends the run as an end signal does. A fault signal cannot be
// held back outside the wait as those are, so one landing just before the wait would leave it
// sleeping: a Ctrl-C, which is held back there and never overwrites the signal noted, is sent
// too, so that the wait ends whenever it began.
void end_the_wait(int signo) {
  on_signal(signo);
  if (g_emergency.main_thread != 0)
    ::syscall(SYS_tgkill, ::getpid(), g_emergency.main_thread, SIGINT);
}

// A fault: the program may be broken anywhere (its heap, its stack), so the terminal is given
// back with write and tcsetattr alone, the reason said, and the fault takes its course: the
// action there was before (a core dump, a sanitizer's report). The job cannot be written safely
// here; its crash-safe copy is what the last change left, and the next start offers it.
void on_fault(int signo, siginfo_t* info, void*) {
  const auto thread = static_cast<pid_t>(::syscall(SYS_gettid));
  if (g_emergency.handed_on == signo && thread == g_emergency.main_thread) {
    g_emergency.handed_on = 0;
    end_the_wait(signo);
    return;
  }
  // Sent from outside by kill, the program is sound: it ends as asked, the job saved. Another
  // thread (the copy's writer) may take it, and the wait for a key would sleep on: it is handed
  // on to the thread that waits.
  if (info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid()) {
    if (g_emergency.main_thread != 0 && thread != g_emergency.main_thread) {
      g_emergency.handed_on = signo;
      ::syscall(SYS_tgkill, ::getpid(), g_emergency.main_thread, signo);
      return;
    }
    end_the_wait(signo);
    return;
  }
  const int saved_errno = errno;
  if (g_emergency.armed != 0) {
    g_emergency.armed = 0;
    write_all(STDOUT_FILENO, g_emergency.reset.data(), g_emergency.reset_length);
    if (g_emergency.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &g_emergency.modes);
  }
  char text[80] = "qv-surv: ended by signal ";
  std::size_t n = std::strlen(text);
  if (signo >= 10) text[n++] = static_cast<char>('0' + signo / 10 % 10);
  text[n++] = static_cast<char>('0' + signo % 10);
  constexpr std::string_view kTail = ", a fault in the program\n";
  std::memcpy(text + n, kTail.data(), kTail.size());
  write_all(STDERR_FILENO, text, n + kTail.size());
  std::size_t i = 0;
  while (i + 1 < kFaults.size() && kFaults[i] != signo)
    ++i;
  if (info != nullptr && info->si_code > 0) {
    // The processor's fault comes again when the handler returns, to the action before.
    sigaction(signo, &g_emergency.previous[i], nullptr);
  } else {
    // Raised by the program (abort, raise): raised again, to end it as the signal does.
    struct sigaction fall {};
    fall.sa_handler = SIG_DFL;
    sigemptyset(&fall.sa_mask);
    sigaction(signo, &fall, nullptr);
    raise(signo);
  }
  errno = saved_errno;
}

void set_handler(int signo, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : end_signals())
    sigaddset(&action.sa_mask, s);
  // Restarted, so that no read or write elsewhere fails with EINTR; the wait for a key uses
  // ppoll, which a signal always ends.
  action.sa_flags = SA_RESTART;
  sigaction(signo, &action, previous);
}

void set_fault_handler(int signo, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_sigaction = on_fault;
  sigemptyset(&action.sa_mask);
  for (int s : end_signals())
    sigaddset(&action.sa_mask, s);
  // On a stack of its own, so that a stack overflow's fault still gives the terminal back.
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigaction(signo, &action, previous);
}

// The bytes that undo what the program set on the terminal, from its terminfo entry.
void prepare_reset() {
  std::size_t n = 0;
  for (const char* name : {"rmacs", "sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* cap = tigetstr(name);
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) continue;
    const std::size_t length = std::strlen(cap);
    if (n + length > g_emergency.reset.size()) break;
    std::memcpy(g_emergency.reset.data() + n, cap, length);
    n += length;
  }
  g_emergency.reset_length = n;
}

// The strings the frames are drawn with, from the terminal's terminfo entry.
TermStrings terminal_strings() {
  const auto cap = [](const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::string();
    return without_padding(value);
  };
  TermStrings t;
  t.sgr0 = cap("sgr0");
  t.bold = cap("bold");
  t.rev = cap("rev");
  t.smacs = cap("smacs");
  t.rmacs = cap("rmacs");
  t.civis = cap("civis");
  t.cnorm = cap("cnorm");
  t.cud1 = cap("cud1");
  t.cr = cap("cr");
  t.rmam = cap("rmam");
  t.smam = cap("smam");
  t.cup = cap("cup");
  t.hpa = cap("hpa");
  t.vpa = cap("vpa");
  t.cuf = cap("cuf");
  t.setaf = cap("setaf");
  t.setab = cap("setab");
  if (t.setaf.empty() || t.setab.empty()) {
    // The older colour strings number the colours the PC's way, which curses' are not.
    t.setaf = cap("setf");
    t.setab = cap("setb");
  }
  t.ech = cap("ech");
  t.rep = cap("rep");
  t.auto_margins = tigetflag("am") > 0;
  t.late_wrap = tigetflag("xenl") > 0;
  t.expand = [](const std::string& c, int p1, int p2) {
    const char* done = tiparm(c.c_str(), p1, p2);
    return done == nullptr ? std::string() : without_padding(done);
  };
  return t;
}

// Blocks the signals that end a wait, so that they get in only inside ppoll: one arriving just
// before the wait then ends it, instead of being noticed only after the next key. Resizes and
// job-control stops are held the same way, so they never land in the middle of a frame.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : end_signals())
      sigaddset(&set, s);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

void throw_if_signalled() {
  if (g_signal != 0) throw Interrupted{g_signal};
}

// A terminal that has gone ends the run as its hang-up signal would.
[[noreturn]] void throw_hung_up() {
  g_signal = SIGHUP;
  throw Interrupted{SIGHUP};
}

bool is_letter(std::uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(std::uint32_t c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// CP437 in a locale without UTF-8: ASCII stand-ins, and 'A' in the flags marks a VT100
// line-drawing key of acs_map (q, x, l, k, m, j, t, u, v, w, n lines; a shade; 0 block; f degree).
constexpr char kLowChars[] = " oo?`??~?oo?????+,|!PS_|-.+,L-..";
constexpr char kLowFlags[] = "....A..A........AA......AAAA..AA";
constexpr char kHighChars[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUc}YPf"
    "aiounNao?--%%!<>"
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000"
    "aBG{SsutFTOd8fen"
    "=gzy()/~f~.vn2~ ";
constexpr char kHighFlags[] =
    "................"
    "............A..."
    "................"
    "AAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAA"
    "...A............"
    ".AAA....AA....A.";
static_assert(sizeof kLowChars == 33 && sizeof kLowFlags == 33);
static_assert(sizeof kHighChars == 129 && sizeof kHighFlags == 129);

Glyph ascii_glyph(std::uint8_t code) {
  if (code >= 32 && code < 127) return {code, false};
  if (code < 32) return {static_cast<char32_t>(kLowChars[code]), kLowFlags[code] == 'A'};
  if (code == 127) return {'?', false};
  const int i = code - 128;
  return {static_cast<char32_t>(kHighChars[i]), kHighFlags[i] == 'A'};
}

bool says_utf8(const char* value) {
  std::string v(value);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
}

}  // namespace

// ---- Keys ----

char apply_caps(char c, bool caps) {
  if (!caps) return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

core::Key decode_key(RawKey raw, const KeyModes& modes) {
  using core::Key;
  using Kind = Key::Kind;
  if (raw.keycode) {
    const auto code = static_cast<int>(raw.value);
    if (code >= KEY_F(1) && code <= KEY_F(10)) return Key::function(code - KEY_F0);
    switch (code) {
      case KEY_ENTER:
        return Key::of(Kind::Enter);
      case KEY_BACKSPACE:
        return Key::of(Kind::Backspace);
      case KEY_LEFT:
        return Key::of(Kind::Left);
      case KEY_RIGHT:
        return Key::of(Kind::Right);
      case KEY_UP:
        return Key::of(Kind::Up);
      case KEY_DOWN:
        return Key::of(Kind::Down);
      case KEY_HOME:
        return Key::of(Kind::Home);
      case KEY_END:
        return Key::of(Kind::End);
      case KEY_PPAGE:
        return Key::of(Kind::PgUp);
      case KEY_NPAGE:
        return Key::of(Kind::PgDn);
      // The keypad corners and centre, sent by a terminal in application keypad mode.
      case KEY_A1:
        return modes.num ? Key::character('7') : Key::of(Kind::Home);
      case KEY_A3:
        return modes.num ? Key::character('9') : Key::of(Kind::PgUp);
      case KEY_B2:
        return modes.num ? Key::character('5') : Key::of(Kind::Other);
      case KEY_C1:
        return modes.num ? Key::character('1') : Key::of(Kind::End);
      case KEY_C3:
        return modes.num ? Key::character('3') : Key::of(Kind::PgDn);
      case KEY_RESIZE:
        return Key::of(Kind::None);
      default:
        return Key::of(Kind::Other);
    }
  }
  const std::uint32_t c = raw.value;
  switch (c) {
    case '\n':
    case '\r':
      return Key::of(Kind::Enter);
    case '\t':
      return Key::of(Kind::Tab);
    case 8:
    case 127:
      return Key::of(Kind::Backspace);
    case 27:
      return Key::of(Kind::Esc);
    default:
      break;
  }
  if (c >= 32 && c < 127) return Key::character(apply_caps(static_cast<char>(c), modes.caps));
  // Only where input is bytes: in UTF-8 the same values are accented letters (e with an accent
  // would otherwise be Alt-I).
  if (modes.meta_bit && c >= 0x80 && c <= 0xFF && is_letter(c & 0x7F)) {
    return Key::alt(upper(c & 0x7F));
  }
  if (modes.meta_bit && c >= 0x80 && c <= 0xFF) {
    if (const auto f = alt_digit_key(c & 0x7F)) return *f;
  }
  return Key::of(Kind::Other);
}

std::optional<core::Key> alt_digit_key(std::uint32_t c) {
  if (c < '0' || c > '9') return std::nullopt;
  return core::Key::function(c == '0' ? 10 : static_cast<int>(c - '0'));
}

std::optional<core::Key> alt_after_esc(RawKey next) {
  if (next.keycode) return std::nullopt;
  if (is_letter(next.value)) return core::Key::alt(upper(next.value));
  return alt_digit_key(next.value);
}

// ---- Refusal ----

std::string refusal(const TermInfo& info) {
  if (info.name == nullptr || *info.name == '\0')
    return "TERM is not set, so the terminal cannot be driven; set it to the terminal's type "
           "(for example TERM=xterm-256color)";
  const std::string name(info.name);
  if (!info.known) return "the terminal type \"" + name + "\" is unknown (check TERM)";
  if (!info.addressable || info.hardcopy || info.generic)
    return "the terminal \"" + name +
           "\" cannot place the cursor, which the 80x25 screen needs; run it in a terminal "
           "such as xterm or the Linux console, or use --keys FILE";
  return "";
}

// ---- Colours ----

ColourCaps colour_caps(bool has_colours, int colours, int pairs) {
  if (!has_colours || colours < 8) return {};
  if (colours >= 16 && pairs >= 128) return {16, pairs};
  if (pairs >= 64) return {8, pairs};
  return {};
}

short curses_colour(int dos) {
  static constexpr std::array<short, 8> kCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                   COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                   COLOR_YELLOW, COLOR_WHITE};
  return kCurses[static_cast<std::size_t>(dos & 7)];
}

namespace {

// The curses colours of an attribute, without its pair.
CellStyle colours_of(std::uint8_t attr, const ColourCaps& caps) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;  // bit 7 would blink on DOS; it is not shown
  const bool bright = fg >= 8;
  CellStyle style;
  if (caps.colours == 0) {
    style.bold = bright;
    style.reverse = bg != 0;
    return style;
  }
  style.bg = curses_colour(bg);
  style.fg = curses_colour(fg);
  if (caps.colours >= 16) {
    if (bright) style.fg = static_cast<short>(style.fg + 8);
  } else {
    style.bold = bright;
  }
  return style;
}

int pair_index(const CellStyle& style, const ColourCaps& caps) {
  return style.bg * caps.colours + style.fg;
}

}  // namespace

CellStyle cell_style(std::uint8_t attr, const ColourCaps& caps, std::uint8_t plain) {
  CellStyle style = colours_of(attr, caps);
  if (caps.colours == 0) return style;
  // One pair per (foreground, background) in curses numbers. The plain text's colours are pair
  // 0, the pair curses returns to after every refresh: a character typed in them then costs
  // that character alone, not a colour change before it and a reset after it.
  const int index = pair_index(style, caps);
  const int zero = pair_index(colours_of(plain, caps), caps);
  if (index == zero) {
    style.pair = 0;
  } else {
    style.pair = static_cast<short>(index < zero ? index + 1 : index);
  }
  return style;
}

// ---- Glyphs ----

Glyph glyph(std::uint8_t code, bool utf8, bool reverse_video) {
  constexpr std::uint8_t kSolidBlock = 219;
  if (!utf8 && code == kSolidBlock && reverse_video) return {' ', false, true};
  if (!utf8) return ascii_glyph(code);
  const char32_t u = core::cp437_to_unicode(code);
  // No byte of the data may reach the terminal as a control code.
  if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return ascii_glyph(code);
  return {u, false};
}

Glyph dots_glyph(std::uint8_t pattern, bool utf8) {
  if (utf8) return {char32_t{0x2800} + pattern, false};
  const int n = std::popcount(pattern);
  return {static_cast<char32_t>(n == 0 ? ' ' : n <= 2 ? '.' : n <= 5 ? ':' : '#'), false};
}

bool wants_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* v : {lc_all, lc_ctype, lang}) {
    if (v != nullptr && *v != '\0') return says_utf8(v);
  }
  return false;
}

// ---- Terminal ----

Terminal::Terminal(std::uint8_t plain, bool colours) : plain_(plain) {
  // Characters come from the user's locale. Numbers stay in "C": a decimal comma must never
  // change how a value is printed or read back.
  if (std::setlocale(LC_ALL, "") == nullptr &&
      wants_utf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  std::setlocale(LC_NUMERIC, "C");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw TerminalRefused(
        "standard input and output must be a terminal (or --keys FILE for a run without one)");
  }
  if (const std::string why = refusal(probe_terminal()); !why.empty()) throw TerminalRefused(why);
  g_emergency.main_thread = static_cast<pid_t>(::syscall(SYS_gettid));
  // The modes to give back should a fault end the run.
  g_emergency.have_modes = tcgetattr(STDIN_FILENO, &g_emergency.modes) == 0;
  // Before curses starts, so that it leaves SIGINT and SIGTERM to us.
  install_handlers();
  term_ = newterm(nullptr, stdout, stdin);
  if (term_ == nullptr) {
    restore_handlers();
    throw TerminalRefused(refusal(TermInfo{std::getenv("TERM")}));
  }
  set_term(term_);
  prepare_reset();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // No meta(TRUE): input is 8-bit already (CS8), and its meta_on would leave the terminal's
  // 8-bit input mode (xterm's ?1034) set after the run, for endwin does not take it back.
  set_escdelay(kEscDelayMs);
  // Ctrl-S and Ctrl-Q are keys here, not flow control that would freeze the screen.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }

  if (colours && has_colors() && start_color() == OK)
    colours_ = colour_caps(true, COLORS, COLOR_PAIRS);
  if (colours_.colours > 0) {
    // Pair 0 is what curses takes for the terminal's own colours, grey on black unless told; it
    // sets them explicitly after every reset and before clearing, so they show the same on a
    // terminal whose own colours are others.
    const CellStyle zero = cell_style(plain_, colours_, plain_);
    if (zero.fg != COLOR_WHITE || zero.bg != COLOR_BLACK) assume_default_colors(zero.fg, zero.bg);
    curses_pen_.fg = zero.fg;
    curses_pen_.bg = zero.bg;
  }

  const bool reverse_video = (termattrs() & A_REVERSE) != 0;
  // The bytes of a character: UTF-8, or in another locale the byte of an ASCII stand-in.
  const auto bytes_of = [this](char32_t ch) {
    std::string b;
    if (utf8_) {
      core::append_utf8(b, ch);
    } else {
      b += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return b;
  };
  std::array<GlyphBytes, 256> codes{};
  std::array<GlyphBytes, 256> dots{};
  for (int code = 0; code < 256; ++code) {
    Glyph g = glyph(static_cast<std::uint8_t>(code), utf8_, reverse_video);
    // A glyph the terminal would draw two columns wide (or not at all) would shift the row.
    if (!g.line_drawing && wcwidth(static_cast<wchar_t>(g.ch)) != 1) {
      g = glyph(static_cast<std::uint8_t>(code), false, reverse_video);
    }
    const auto i = static_cast<std::size_t>(code);
    if (g.line_drawing) {
      // Curses' table says how the terminal draws the line: in its alternate set, as a
      // character of UTF-8, or as an ASCII stand-in.
      wchar_t chars[CCHARW_MAX + 1] = {};
      attr_t attrs = A_NORMAL;
      short pair = 0;
      getcchar(NCURSES_WACS(g.ch), chars, &attrs, &pair, nullptr);
      if ((attrs & A_ALTCHARSET) != 0 && chars[0] < 128) {
        const chtype mapped = NCURSES_ACS(chars[0]);
        const char c = static_cast<char>(mapped & A_CHARTEXT);
        codes[i] = glyph_bytes(std::string_view(&c, 1), (mapped & A_ALTCHARSET) != 0);
      } else {
        codes[i] = glyph_bytes(bytes_of(static_cast<char32_t>(chars[0])));
      }
    } else {
      codes[i] = glyph_bytes(bytes_of(g.ch), false, g.reverse);
    }
    Glyph d = dots_glyph(static_cast<std::uint8_t>(code), utf8_);
    if (wcwidth(static_cast<wchar_t>(d.ch)) != 1)
      d = dots_glyph(static_cast<std::uint8_t>(code), false);
    dots[i] = glyph_bytes(bytes_of(d.ch));
  }
  writer_ = std::make_unique<FrameWriter>(terminal_strings(), codes, dots,
                                          [caps = colours_, plain](std::uint8_t attr) {
                                            const CellStyle style = cell_style(attr, caps, plain);
                                            Pen pen;
                                            pen.bold = style.bold;
                                            pen.reverse = style.reverse;
                                            if (caps.colours > 0) {
                                              pen.fg = style.fg;
                                              pen.bg = style.bg;
                                            }
                                            return pen;
                                          });
  werase(stdscr);
  g_emergency.armed = 1;
}

Terminal::~Terminal() {
  g_emergency.armed = 0;
  hand_to_curses();
  endwin();
  if (finished_) {
    // Where endwin has no screen to switch back to, it only moves the cursor to the last row.
    const char* alternate = tigetstr("rmcup");
    const char* clear = tigetstr("clear");
    const auto usable = [](const char* cap) {
      return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && *cap != '\0';
    };
    if (!usable(alternate) && usable(clear)) {
      putp(clear);
      std::fflush(stdout);
    }
  }
  delscreen(term_);
  restore_handlers();
}

void Terminal::finish(const core::Screen& screen) {
  render(screen);
  finished_ = true;
}

int Terminal::pending_signal() {
  return g_signal;
}

void Terminal::install_handlers() {
  const std::vector<int>& signals = end_signals();
  previous_actions_.assign(signals.size(), {});
  for (std::size_t i = 0; i < signals.size(); ++i) {
    set_handler(signals[i], on_signal, &previous_actions_[i]);
    // A signal the user's shell ignores (nohup, a background start) stays ignored.
    if (!handles(i)) sigaction(signals[i], &previous_actions_[i], nullptr);
  }
  struct sigaction continued {};
  continued.sa_handler = on_continue;
  sigemptyset(&continued.sa_mask);
  continued.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &continued, &previous_continue_);
  // The faults' handler runs on a stack of its own (the main thread's; the others' faults run
  // on theirs).
  fault_stack_ = std::make_unique<char[]>(kFaultStackSize);
  stack_t stack{};
  stack.ss_sp = fault_stack_.get();
  stack.ss_size = kFaultStackSize;
  if (sigaltstack(&stack, &previous_stack_) != 0) previous_stack_.ss_flags = SS_DISABLE;
  for (std::size_t i = 0; i < kFaults.size(); ++i)
    set_fault_handler(kFaults[i], &g_emergency.previous[i]);
}

bool Terminal::handles(std::size_t i) const {
  return (previous_actions_[i].sa_flags & SA_SIGINFO) != 0 ||
         previous_actions_[i].sa_handler != SIG_IGN;
}

void Terminal::restore_handlers() {
  g_emergency.armed = 0;
  sigaction(SIGCONT, &previous_continue_, nullptr);
  for (std::size_t i = 0; i < kFaults.size(); ++i)
    sigaction(kFaults[i], &g_emergency.previous[i], nullptr);
  if (fault_stack_) {
    if ((previous_stack_.ss_flags & SS_DISABLE) != 0) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      sigaltstack(&off, nullptr);
    } else {
      sigaltstack(&previous_stack_, nullptr);
    }
    fault_stack_.reset();
  }
  const std::vector<int>& signals = end_signals();
  for (std::size_t i = 0; i < signals.size() && i < previous_actions_.size(); ++i) {
    sigaction(signals[i], &previous_actions_[i], nullptr);
  }
}

bool Terminal::large_enough() const {
  return LINES >= core::kRows && COLS >= core::kCols;
}

void Terminal::invalidate() {
  cleared_ = false;
}

void Terminal::send() {
  std::fflush(stdout);
  write_all(STDOUT_FILENO, out_.data(), out_.size());
  out_.clear();
}

void Terminal::hand_to_curses() {
  // Only over what our frames left: before curses has taken the terminal (its first refresh,
  // after a suspend) a move or a colour would land on the screen the run gives back.
  if (!drawn_) return;
  out_.clear();
  writer_->hand_over(curses_pen_, getcury(curscr) + 1, getcurx(curscr) + 1, out_);
  send();
  drawn_ = false;
}

void Terminal::clear_through_curses() {
  hand_to_curses();
  clearok(curscr, TRUE);
  werase(stdscr);
  wrefresh(stdscr);
  writer_->cleared(getcury(curscr) + 1, getcurx(curscr) + 1);
  cleared_ = true;
}

void Terminal::render(const core::Screen& screen) {
  if (!large_enough()) {
    draw_too_small();
    return;
  }
  showing_message_ = false;
  if (!cleared_) clear_through_curses();
  writer_->frame(screen, out_);
  send();
  drawn_ = true;
}

void Terminal::draw_too_small() {
  if (!showing_message_) {
    hand_to_curses();
    cleared_ = false;
    showing_message_ = true;
    clearok(curscr, TRUE);
  }
  werase(stdscr);
  const int width = std::min(static_cast<int>(kTooSmall.size()), COLS);
  mvwaddnstr(stdscr, LINES / 2, std::max(0, (COLS - width) / 2), kTooSmall.data(), width);
  curs_set(0);
  wrefresh(stdscr);
}

std::optional<RawKey> Terminal::next_raw(int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  if (utf8_) {
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == KEY_CODE_YES) return RawKey{true, static_cast<std::uint32_t>(ch)};
    if (rc == OK) return RawKey{false, static_cast<std::uint32_t>(ch)};
    return std::nullopt;
  }
  // Bytes, not wide characters: in a locale without UTF-8 a byte above 127 (an 8-bit Alt key)
  // would leave wget_wch waiting for the rest of a character that never comes.
  const int ch = wgetch(stdscr);
  if (ch == ERR) return std::nullopt;
  return RawKey{ch >= KEY_MIN, static_cast<std::uint32_t>(ch)};
}

RawKey Terminal::wait_raw(const sigset_t& waiting_mask) {
  for (;;) {
    throw_if_signalled();
    if (held_) {
      const RawKey key = *held_;
      held_.reset();
      return key;
    }
    if (auto key = next_raw(0)) return *key;
    // Back from a stop: as after a resize, the frame is sent whole.
    if (g_continued != 0) {
      g_continued = 0;
      return RawKey{true, static_cast<std::uint32_t>(KEY_RESIZE)};
    }
    // The screen is shown and nothing is typed: the user's time for the work waiting.
    if (idle_) {
      std::exchange(idle_, nullptr)();
      continue;
    }
    // Nothing typed: sleep until the terminal has input or a signal arrives.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (ppoll(&input, 1, nullptr, &waiting_mask) < 0) continue;  // a signal or a resize
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw_hung_up();
    // Readable with nothing to read is the end of input: the terminal has gone.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) throw_hung_up();
  }
}

core::Key Terminal::read_esc() {
  const std::optional<RawKey> next = next_raw(kEscDelayMs);
  if (!next) return core::Key::of(core::Key::Kind::Esc);
  if (auto alt = alt_after_esc(*next)) return *alt;
  held_ = next;
  return core::Key::of(core::Key::Kind::Esc);
}

core::Key Terminal::read_key(const core::Screen& screen) {
  const SignalBlock block;
  const KeyModes modes{toggles_[1] != 0, toggles_[2] != 0, !utf8_};
  // Before the screen is shown: what it shows done is kept.
  about_to_read();
  for (;;) {
    throw_if_signalled();
    render(screen);
    const RawKey raw = wait_raw(block.previous());
    if (raw.keycode && raw.value == static_cast<std::uint32_t>(KEY_RESIZE)) {
      invalidate();
      if (!large_enough()) continue;
      render(screen);
      return core::Key::of(core::Key::Kind::None);
    }
    if (!large_enough()) continue;  // the frame the key would act on is not on view
    if (!raw.keycode && raw.value == 27) return read_esc();
    return decode_key(raw, modes);
  }
}

core::Key Terminal::poll_key(const core::Screen& screen) {
  throw_if_signalled();
  // A long list asks at every line: between looks at the terminal, every few milliseconds,
  // an answer costs a clock reading, not a signal mask and a poll.
  const auto now = std::chrono::steady_clock::now();
  if (!held_ && now - polled_ < std::chrono::milliseconds(kPollEveryMs))
    return core::Key::of(core::Key::Kind::None);
  polled_ = now;
  const SignalBlock block;
  throw_if_signalled();
  if (now - polled_render_ >= std::chrono::milliseconds(40)) {
    render(screen);
    polled_render_ = now;
  }
  RawKey raw;
  if (held_) {
    raw = *held_;
    held_.reset();
  } else if (auto key = next_raw(0)) {
    raw = *key;
  } else {
    return core::Key::of(core::Key::Kind::None);
  }
  // A key taken: the work before it, as for a key waited for (a list polls at every line, and
  // what it shows changes nothing).
  about_to_read();
  if (raw.keycode && raw.value == static_cast<std::uint32_t>(KEY_RESIZE)) {
    invalidate();
    return core::Key::of(core::Key::Kind::None);
  }
  if (!large_enough()) return core::Key::of(core::Key::Kind::None);
  if (!raw.keycode && raw.value == 27) return read_esc();
  return decode_key(raw, KeyModes{toggles_[1] != 0, toggles_[2] != 0, !utf8_});
}

void Terminal::pause(const core::Screen& screen, int milliseconds) {
  const SignalBlock block;
  throw_if_signalled();
  render(screen);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  for (auto left = deadline - Clock::now(); left > Clock::duration::zero();
       left = deadline - Clock::now()) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    ppoll(nullptr, 0, &wait, &block.previous());
    throw_if_signalled();
  }
}

void Terminal::tone() {
  ::beep();
}

void Terminal::beep() {
  ::beep();
}

bool Terminal::probe_graphics() {
  return utf8_ && large_enough();
}

void Terminal::suspend() {
  for (std::size_t i = 0; i < end_signals().size(); ++i) {
    const int signo = end_signals()[i];
    if ((signo == SIGINT || signo == SIGQUIT) && handles(i)) {
      set_handler(signo, on_signal_while_away, nullptr);
    }
  }
  // The shell has the terminal in its own modes meanwhile: a fault leaves them as they are.
  g_emergency.armed = 0;
  hand_to_curses();
  cleared_ = false;
  def_prog_mode();
  endwin();
  std::fflush(stdout);
}

void Terminal::resume() {
  reset_prog_mode();
  g_emergency.armed = 1;
  for (std::size_t i = 0; i < end_signals().size(); ++i) {
    const int signo = end_signals()[i];
    if ((signo == SIGINT || signo == SIGQUIT) && handles(i)) {
      set_handler(signo, on_signal, nullptr);
    }
  }
  // The other program drew over everything: the next frame is sent whole, once curses has
  // taken the terminal again.
  invalidate();
  showing_message_ = false;
}

}  // namespace qv::platform
