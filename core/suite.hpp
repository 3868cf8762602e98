// The suite: one program runs at a time on the same job; a switch ends the running program's
// loop and starts the next one in the same process, so nothing is written and nothing is lost.
//
// The programs are one list (ProgramEntry): what each is called, its dialect, its places on the
// menu bar and how it is made. From it come the bar of row 1, the routing of every letter and
// which program starts. Routing is one table for every program: a menu letter opens its menu,
// in the program that holds it; the keypad moves go to the menu beside the current one in the
// bar, Home to the first, End to the last; Q is the quit of the first program; S, N, 9 and 2
// are answered alike everywhere. A program brings only its menus, its start and its "may I
// leave" check.
//
// A new program: its folder, with a Menu for each of its places on the bar (rows of {label,
// function, flags}), and one entry in the list (app/run.cpp): a MenuProgram when its menus are
// all, else a Program whose start also sets up its own state and whose may_leave asks before
// what leaving would lose.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/context.hpp"
#include "core/frame.hpp"

namespace qv::core {

// What a letter of the main loop does from the current menu.
struct Route {
  enum class Kind {
    None,     // nothing
    Open,     // open `menu`, in `program`
    Quit,     // the quit dialogue, in `program`
    Save,     // save the coordinate file
    Note,     // a note for the report log, while the printer is on
    NewPage,  // a new printer page, while the printer is on
    Scroll,   // the work area up one line, and the menu pulled down again
  };
  Kind kind = Kind::None;
  MenuId menu = MenuId::File;
  ProgramId program = kMainProgram;

  friend bool operator==(const Route&, const Route&) = default;
};

// The route of a letter (keypad moves as their digits) from the current menu of the bar; no
// menu yet moves nowhere along it. The quit is the first program's, which alone ends the run:
// the others hand it "Q".
Route route(const Bar& bar, char letter, std::optional<MenuId> from);

class Program {
 public:
  virtual ~Program() = default;
  // Sets up what the program holds for itself at every start (its own state; for QV-SURV the
  // first start). The Alt keys are bound, F1..F10 unbound and the dialect set before.
  virtual void start(Context& ctx) = 0;
  // The program's menu at that place in the bar; asked only for the menus it holds.
  virtual const Menu& menu(MenuId id) = 0;
  // Asked before a key takes the user out of the current menu `from` (to another menu, another
  // program or the quit); false keeps the user in `from`.
  virtual bool may_leave(Context&, MenuId /*from*/) { return true; }
  // The quit letter in the program that ends the run: true when the run ends; otherwise the
  // pending letter says what comes next.
  virtual bool quit(Context&) { return true; }
};

// A program that is its menus alone: nothing of its own outlives a function, so leaving it
// needs no check.
class MenuProgram : public Program {
 public:
  // The menus of its places on the bar; they outlive it.
  explicit MenuProgram(std::vector<const Menu*> menus) : menus_(std::move(menus)) {}
  void start(Context&) override {}
  const Menu& menu(MenuId id) override;

 private:
  std::vector<const Menu*> menus_;
};

using ProgramMaker = std::function<std::unique_ptr<Program>()>;

// One program of the suite.
struct ProgramEntry {
  std::string_view name;  // "QV-BAL"
  // Where its shared routines differ; set before every start.
  Dialect dialect;
  // Its menus, in the order of the bar.
  std::vector<BarPlace> menus;
  // Made once for a run of the suite; empty for a program this run cannot start, whose menus
  // stay on the bar.
  ProgramMaker make;
};

// The maker of a MenuProgram.
ProgramMaker menus_only(std::vector<const Menu*> menus);

// The bar the programs give, in their order.
Bar bar_of(const std::vector<ProgramEntry>& programs);

class Suite {
 public:
  // The programs in the order of the bar; the first starts the run and alone ends it.
  explicit Suite(std::vector<ProgramEntry> programs);
  // Starts the first program and runs until the user quits.
  void run(Context& ctx);

 private:
  static std::size_t index(ProgramId id) { return static_cast<std::size_t>(id); }

  std::vector<ProgramEntry> entries_;
  std::vector<std::unique_ptr<Program>> programs_;  // nullptr where one cannot be started
  Bar bar_;
};

}  // namespace qv::core
