#include "core/suite.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/alt_keys.hpp"
#include "core/autosave.hpp"
#include "core/coordfile.hpp"
#include "core/library.hpp"
#include "core/report.hpp"

namespace qv::core {

namespace {

Route open(const BarMenu& m) {
  return Route{Route::Kind::Open, m.id, m.owner};
}

// The menu beside `from` in the bar, `step` to the right (negative to the left).
Route beside(const Bar& bar, std::optional<MenuId> from, int step) {
  if (!from) return Route{};
  const std::vector<BarMenu>& menus = bar.menus();
  for (std::size_t i = 0; i < menus.size(); ++i) {
    if (menus[i].id != *from) continue;
    const std::size_t at = i + static_cast<std::size_t>(step);
    return at < menus.size() ? open(menus[at]) : Route{};
  }
  return Route{};
}

// Whether the route takes the user out of the menu `from`.
bool leaves(const Route& r, MenuId from) {
  return r.kind == Route::Kind::Quit || (r.kind == Route::Kind::Open && r.menu != from);
}

std::optional<MenuId> current_menu(const Context& ctx) {
  if (!ctx.menu) return std::nullopt;
  return ctx.menu->id;
}

enum class Pass { Stay, Switch, End };

// The suite's programs as the main loop sees them: each one's entry, and the program made of
// it (nullptr for one this run cannot start).
struct Lineup {
  const std::vector<ProgramEntry>& entries;
  const std::vector<std::unique_ptr<Program>>& programs;
};

// Whether the program can be started; when it cannot, says so on row 21 (one key) and the
// user stays in the running program with no letter pending.
bool can_start(Context& ctx, const Lineup& lineup, ProgramId id) {
  const auto i = static_cast<std::size_t>(id);
  if (lineup.programs[i]) return true;
  ctx.job.letter = 0;
  message_and_key(
      ctx, std::string(lineup.entries[i].name) + " CANNOT BE STARTED, PRESS A KEY TO CONTINUE");
  return false;
}

// Starts `program` with `letter` pending, so that it opens the matching menu; when it cannot be
// started the user stays.
Pass hand_over(Context& ctx, const Lineup& lineup, ProgramId program, char letter,
               ProgramId& next) {
  ctx.job.letter = letter;
  if (!can_start(ctx, lineup, program)) return Pass::Stay;
  next = program;
  return Pass::Switch;
}

// Dispatches the pending letter in the running program `self`; on a switch `next` is the
// program to start.
Pass dispatch(Context& ctx, const Lineup& lineup, ProgramId self, Program& program,
              ProgramId& next) {
  Job& job = ctx.job;
  for (;;) {
    const Route r = route(ctx.bar, std::exchange(job.letter, 0), current_menu(ctx));
    switch (r.kind) {
      case Route::Kind::None:
        return Pass::Stay;
      case Route::Kind::Open:
        if (r.program != self)
          return hand_over(ctx, lineup, r.program, ctx.bar.menu(r.menu).letter, next);
        make_current(ctx, program.menu(r.menu));
        return Pass::Stay;
      case Route::Kind::Quit:
        if (r.program != self) return hand_over(ctx, lineup, r.program, 'Q', next);
        if (program.quit(ctx)) return Pass::End;
        continue;  // the letter the quit left pending, if any
      case Route::Kind::Save:
        save_coordinate_file(ctx);
        return Pass::Stay;
      case Route::Kind::Note:
        if (job.printer_on) note(ctx);
        return Pass::Stay;
      case Route::Kind::NewPage:
        if (job.printer_on) new_page(ctx);
        return Pass::Stay;
      case Route::Kind::Scroll:
        RestoreScreen(ctx, Buffer::Frame);
        ScrollWindow(ctx);
        SaveScreen(ctx, Buffer::Frame);
        redraw_menu(ctx);
        return Pass::Stay;
    }
  }
}

// The main loop of the running program: the pending letter first, then one key per pass.
Pass main_loop(Context& ctx, const Lineup& lineup, ProgramId self, Program& program,
               ProgramId& next) {
  bool undo_said = false;
  for (;;) {
    if (const Pass p = dispatch(ctx, lineup, self, program, next); p != Pass::Stay) return p;
    const Key key = main_loop_key(ctx, std::exchange(undo_said, false));
    if (key.kind == Key::Kind::Alt && (key.ch == kUndoKey || key.ch == kRedoKey)) {
      key.ch == kUndoKey ? undo_function(ctx) : redo_function(ctx);
      undo_said = true;
      continue;
    }
    char letter = menu_letter(key);
    if (const auto from = current_menu(ctx);
        from && leaves(route(ctx.bar, letter, from), *from) && !program.may_leave(ctx, *from))
      letter = ctx.bar.menu(*from).letter;
    ctx.job.letter = letter;
  }
}

// Row 21 for the copy's news, the cursor left where the prompt has it.
void copy_news(Context& ctx, const std::string& text) {
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  s.clear_row(kMessageRow);
  ctx.message(std::string_view(text).substr(0, kBlankLine.size()));
  s.locate(row, col);
}

// For as long as the suite runs: before every key is read, anywhere, what the keys before it
// completed goes into the crash-safe copy's journal.
class KeptBeforeEachKey {
 public:
  explicit KeptBeforeEachKey(Context& ctx) : console_(ctx.dev.console) {
    if (!ctx.autosave) return;
    console_.before_key([&ctx, &autosave = *ctx.autosave](bool spared) {
      if (!spared) autosave.check(ctx.job);
      // The writer's news too, which may come while a field is typed.
      if (const std::optional<std::string> news = autosave.news()) copy_news(ctx, *news);
      // The whole job for the writer is copied in the user's time, not the key's.
      if (autosave.behind())
        ctx.dev.console.when_idle([&ctx, &autosave] { autosave.hand_over(ctx.job); });
    });
  }
  ~KeptBeforeEachKey() {
    console_.before_key(nullptr);
    console_.when_idle(nullptr);
  }
  KeptBeforeEachKey(const KeptBeforeEachKey&) = delete;
  KeptBeforeEachKey& operator=(const KeptBeforeEachKey&) = delete;

 private:
  Console& console_;
};

}  // namespace

Route route(const Bar& bar, char letter, std::optional<MenuId> from) {
  const std::vector<BarMenu>& menus = bar.menus();
  if (const BarMenu* m = bar.opened_by(letter)) return open(*m);
  switch (letter) {
    case 'Q':
      return Route{Route::Kind::Quit, menus.front().id, kMainProgram};
    case 'S':
      return Route{Route::Kind::Save};
    case 'N':
      return Route{Route::Kind::Note};
    case '9':  // PgUp
      return Route{Route::Kind::NewPage};
    case '2':  // Down
      return Route{Route::Kind::Scroll};
    case '4':  // Left
      return beside(bar, from, -1);
    case '6':  // Right
      return beside(bar, from, +1);
    case '7':  // Home
      return open(menus.front());
    case '1':  // End
      return open(menus.back());
    default:
      return Route{};
  }
}

const Menu& MenuProgram::menu(MenuId id) {
  for (const Menu* m : menus_)
    if (m->id == id) return *m;
  throw std::logic_error("no menu " + std::to_string(static_cast<int>(id)) + " in this program");
}

ProgramMaker menus_only(std::vector<const Menu*> menus) {
  return [menus = std::move(menus)] { return std::make_unique<MenuProgram>(menus); };
}

Bar bar_of(const std::vector<ProgramEntry>& programs) {
  std::vector<std::vector<BarPlace>> places;
  for (const ProgramEntry& p : programs)
    places.push_back(p.menus);
  return Bar(places);
}

Suite::Suite(std::vector<ProgramEntry> programs)
    : entries_(std::move(programs)), bar_(bar_of(entries_)) {
  if (entries_.empty() || bar_.menus().empty())
    throw std::logic_error("a suite without programs or menus");
  for (const ProgramEntry& e : entries_)
    programs_.push_back(e.make ? e.make() : nullptr);
  if (!programs_.front()) throw std::logic_error("the first program of the suite is not there");
}

void Suite::run(Context& ctx) {
  ctx.bar = bar_;
  const Lineup lineup{entries_, programs_};
  ProgramId current = kMainProgram;
  const KeptBeforeEachKey kept(ctx);
  // The handlers look up the current menu when they run, so they are bound once, not at every
  // switch of program.
  bind_alt_keys(ctx);
  bind_function_keys(ctx);
  for (;;) {
    Program& program = *programs_[index(current)];
    ctx.keys.alt_keys(true);
    // Function keys belong to the menu made current here, never to the program before.
    for (int n = 1; n <= 10; ++n)
      ctx.keys.arm(n, false);
    ctx.dialect = entries_[index(current)].dialect;
    program.start(ctx);
    if (main_loop(ctx, lineup, current, program, current) == Pass::End) {
      // A quit, saved or not as the user chose: no copy is kept.
      if (ctx.autosave) {
        ctx.dev.console.before_key(nullptr);
        ctx.dev.console.when_idle(nullptr);
        ctx.autosave->discard();
      }
      return;
    }
  }
}

}  // namespace qv::core
