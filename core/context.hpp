// What a running program works with: the job, the devices, the live screen, the key reader and
// the input routines, and the program's dialect. Made once per run and handed to every program
// of the suite in turn.
#pragma once

#include <string>

#include "core/bar.hpp"
#include "core/console.hpp"
#include "core/dialect.hpp"
#include "core/files.hpp"
#include "core/history.hpp"
#include "core/input.hpp"
#include "core/job.hpp"
#include "core/keys.hpp"
#include "core/screen.hpp"

namespace qv::core {

struct Menu;
class Autosave;

struct Devices {
  Console& console;
  Printer& printer;
  FileSystem& files;
  Clock& clock;
  Shell& shell;
};

inline constexpr std::string_view kBlankLine =
    "                                                           ";  // 59 blanks
inline constexpr std::string_view kEscHint =
    "(or <ESC> to quit)                                        ";  // 58 characters
inline constexpr std::string_view kIdleMode = "SELECT        ";

class Context {
 public:
  Context(Job& job, Devices devices)
      : job(job), dev(devices), keys(devices.console, screen), in(keys, screen, job.maxpt) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Job& job;
  Devices dev;
  Screen screen;
  Keyboard keys;
  Input in;
  Dialect dialect = kSurvDialect;

  // The menu bar of the suite that runs, set by the suite.
  Bar bar;

  // The running program's current menu; nullptr until one is drawn.
  const Menu* menu = nullptr;

  // The crash-safe copy of the job, when the run keeps one (core/autosave.hpp).
  Autosave* autosave = nullptr;

  // The functions of the run that Alt-U undoes, whichever program ran them.
  History history;

  // A message on row 21 with the standard beep.
  void message(std::string_view text, int col = 1) {
    keys.beep();
    screen.print_at(kMessageRow, col, text);
  }
  void clear_row(int row) { screen.clear_row(row); }
  void print_at(int row, int col, std::string_view text) { screen.print_at(row, col, text); }
  void ink(Ink ink) { screen.ink(ink, job.colour_screen()); }
};

}  // namespace qv::core
