#include "session.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/run.hpp"

namespace qv::test {

Session::Session(int maxpt, std::string tail_) : job(maxpt), tail(std::move(tail_)) {
  console_ = std::make_unique<platform::ScriptConsole>(std::deque<platform::ScriptItem>{},
                                                       &screens_, graphics);
  ctx_ =
      std::make_unique<core::Context>(job, core::Devices{*console_, printer, files, clock, shell});
}

void Session::run(std::string_view keys) {
  call(keys, [this](core::Context& ctx) { app::run_programs(ctx, tail); });
}

void Session::call(std::string_view keys, const std::function<void(core::Context&)>& function) {
  platform::ScriptParse parsed = platform::parse_script(keys);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  // A new console and context on the same job and screen contents.
  core::ScreenBuffer kept{};
  ctx_->screen.save(kept);
  console_ =
      std::make_unique<platform::ScriptConsole>(std::move(parsed.items), &screens_, graphics);
  console_->set_interactive(interactive);
  core::Printer& used_printer = printer_device ? *printer_device : printer;
  core::FileSystem& used_files = file_system ? *file_system : files;
  ctx_ = std::make_unique<core::Context>(
      job, core::Devices{*console_, used_printer, used_files, clock, shell});
  ctx_->screen.restore(kept);
  ctx_->autosave = autosave;
  ended = false;
  try {
    function(*ctx_);
    ended = true;
  } catch (const core::ScriptEnd&) {
  }
  tones = console_->tones();
  beeps = console_->beeps();
  said_ += console_->said();
}

namespace {

// The byte length of the UTF-8 character that starts with b.
std::size_t char_length(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return lines;
}

}  // namespace

std::string Shown::row(int r, int c, int n) const {
  if (!taken() || r < 1 || r > 25) return {};
  const std::string& line = rows_[static_cast<std::size_t>(r - 1)];
  std::string out;
  int col = 1;
  for (std::size_t i = 0; i < line.size(); ++col) {
    const std::size_t len = char_length(static_cast<unsigned char>(line[i]));
    if (col >= c && col < c + n) out += line.substr(i, len);
    i += len;
  }
  return out;
}

std::pair<int, int> Shown::where(std::string_view text) const {
  if (!taken() || text.empty()) return {0, 0};
  for (int r = 1; r <= 25; ++r) {
    const std::string& line = rows_[static_cast<std::size_t>(r - 1)];
    const std::size_t at = line.find(text);
    if (at == std::string::npos) continue;
    int col = 1;
    for (std::size_t i = 0; i < at; ++col)
      i += char_length(static_cast<unsigned char>(line[i]));
    return {r, col};
  }
  return {0, 0};
}

testing::AssertionResult Shown::shows(int r, int c, std::string_view text) const {
  if (!taken()) return testing::AssertionFailure() << name_ << " was not taken";
  // An empty text would stand anywhere.
  if (text.empty()) return testing::AssertionFailure() << "no text to look for";
  // As many columns as the text has characters.
  int n = 0;
  for (const char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  const std::string there = row(r, c, n);
  if (there == text) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << name_ << " row " << r << " column " << c << " shows \"" << there << "\", not \""
          << text << "\"";
  const auto [wr, wc] = where(text);
  if (wr != 0)
    failure << "; the text stands at row " << wr << " column " << wc;
  else
    failure << "; the text is not on it";
  return failure << "\nrow " << r << ": \"" << row(r) << "\"";
}

testing::AssertionResult Shown::shows_row(int r, std::string_view text) const {
  std::string padded(text);
  int n = 0;
  for (const char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  if (n < 80) padded.append(static_cast<std::size_t>(80 - n), ' ');
  return shows(r, 1, padded);
}

std::string Shown::text() const {
  std::string out;
  for (const std::string& line : rows_)
    out += line + '\n';
  return out;
}

int Session::shot_count() const {
  return static_cast<int>(lines_of(screens_.str()).size() / 25);
}

Shown Session::shot(int n) const {
  return shot_of(screens_.str(), n);
}

Shown shot_of(const std::string& screens, int n) {
  const std::vector<std::string> lines = lines_of(screens);
  const int count = static_cast<int>(lines.size() / 25);
  const int index = n < 0 ? count + n : n;
  const std::string name = "screen " + std::to_string(n) + " of " + std::to_string(count);
  if (index < 0 || index >= count) return Shown({}, name);
  const auto first = lines.begin() + static_cast<std::ptrdiff_t>(index) * 25;
  return Shown(std::vector<std::string>(first, first + 25), name);
}

Shown Session::now() const {
  return Shown(lines_of(screen()), "the screen now");
}

std::vector<std::string> Session::printed_lines() const {
  std::vector<std::string> lines;
  const std::string& out = printer.out;
  std::size_t from = 0;
  for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", from)) {
    lines.push_back(out.substr(from, at - from));
    from = at + 2;
  }
  return lines;
}

testing::AssertionResult Session::prints(const std::vector<std::string>& lines) const {
  const std::vector<std::string> out = printed_lines();
  for (std::size_t at = 0; at + lines.size() <= out.size(); ++at)
    if (std::equal(lines.begin(), lines.end(), out.begin() + static_cast<std::ptrdiff_t>(at)))
      return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "the printer output has no whole line";
  if (lines.size() > 1) failure << "s";
  for (const std::string& line : lines)
    failure << " \"" << line << "\"";
  return failure;
}

}  // namespace qv::test
