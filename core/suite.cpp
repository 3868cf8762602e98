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

Route open(MenuId id) {
  return Route{Route::Kind::Open, id, bar_menu(id).owner};
}

// The menu beside `from` in the bar, `step` to the right (negative to the left).
std::optional<MenuId> beside(std::optional<MenuId> from, int step) {
  if (!from) return std::nullopt;
  const int at = static_cast<int>(*from) + step;
  if (at < 0 || at >= static_cast<int>(kBarMenus.size())) return std::nullopt;
  return kBarMenus[static_cast<std::size_t>(at)].id;
}

Route move(std::optional<MenuId> to) {
  return to ? open(*to) : Route{};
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

// Starts `program` with `letter` pending, so that it opens the matching menu; when it cannot be
// started the user stays.
Pass hand_over(Context& ctx, ProgramId program, char letter, ProgramId& next) {
  ctx.job.letter = letter;
  if (!can_start(ctx, program)) return Pass::Stay;
  next = program;
  return Pass::Switch;
}

// Dispatches the pending letter in the running program `self`; on a switch `next` is the
// program to start.
Pass dispatch(Context& ctx, ProgramId self, Program& program, ProgramId& next) {
  Job& job = ctx.job;
  for (;;) {
    const Route r = route(std::exchange(job.letter, 0), current_menu(ctx));
    switch (r.kind) {
      case Route::Kind::None:
        return Pass::Stay;
      case Route::Kind::Open:
        if (r.program != self) return hand_over(ctx, r.program, bar_menu(r.menu).letter, next);
        make_current(ctx, program.menu(r.menu));
        return Pass::Stay;
      case Route::Kind::Quit:
        if (r.program != self) return hand_over(ctx, r.program, 'Q', next);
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
Pass main_loop(Context& ctx, ProgramId self, Program& program, ProgramId& next) {
  bool undo_said = false;
  for (;;) {
    if (const Pass p = dispatch(ctx, self, program, next); p != Pass::Stay) return p;
    const Key key = main_loop_key(ctx, std::exchange(undo_said, false));
    if (key.kind == Key::Kind::Alt && (key.ch == kUndoKey || key.ch == kRedoKey)) {
      key.ch == kUndoKey ? undo_function(ctx) : redo_function(ctx);
      undo_said = true;
      continue;
    }
    char letter = menu_letter(key);
    if (const auto from = current_menu(ctx);
        from && leaves(route(letter, from), *from) && !program.may_leave(ctx, *from))
      letter = bar_menu(*from).letter;
    ctx.job.letter = letter;
  }
}

// Row 21 for the copy's news, the cursor left where the prompt has it.
void copy_news(Context& ctx, const std::string& text) {
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  s.clear_row(21);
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

Route route(char letter, std::optional<MenuId> from) {
  for (const BarMenu& m : kBarMenus)
    if (letter == m.letter) return open(m.id);
  switch (letter) {
    case 'Q':
      return Route{Route::Kind::Quit, MenuId::File, kMainProgram};
    case 'S':
      return Route{Route::Kind::Save};
    case 'N':
      return Route{Route::Kind::Note};
    case '9':  // PgUp
      return Route{Route::Kind::NewPage};
    case '2':  // Down
      return Route{Route::Kind::Scroll};
    case '4':  // Left
      return move(beside(from, -1));
    case '6':  // Right
      return move(beside(from, +1));
    case '7':  // Home
      return open(kBarMenus.front().id);
    case '1':  // End
      return open(kBarMenus.back().id);
    default:
      return Route{};
  }
}

const Menu& MenuProgram::menu(MenuId id) {
  for (const Menu* m : menus_)
    if (m->id == id) return *m;
  throw std::logic_error("no " + std::string(bar_menu(id).title) + "menu in this program");
}

std::string_view program_name(ProgramId id) {
  switch (id) {
    case ProgramId::Surv:
      return "QV-SURV";
    case ProgramId::Bal:
      return "QV-BAL";
    case ProgramId::Stake:
      return "QV-STAKE";
    case ProgramId::Topo:
      return "QV-TOPO";
  }
  return "";
}

bool can_start(Context& ctx, ProgramId id) {
  if (ctx.available[static_cast<std::size_t>(id)]) return true;
  ctx.job.letter = 0;
  message_and_key(ctx,
                  std::string(program_name(id)) + " CANNOT BE STARTED, PRESS A KEY TO CONTINUE");
  return false;
}

void Suite::run(Context& ctx) {
  for (std::size_t i = 0; i < programs_.size(); ++i)
    ctx.available[i] = programs_[i] != nullptr;
  ProgramId current = kMainProgram;
  const KeptBeforeEachKey kept(ctx);
  for (;;) {
    Program& program = *programs_[index(current)];
    bind_alt_keys(ctx);
    // Function keys belong to the menu made current here, never to the program before.
    bind_function_keys(ctx);
    program.start(ctx);
    if (main_loop(ctx, current, program, current) == Pass::End) {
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
