// The routing table of the suite: every letter and keypad move from every menu of the bar, as
// the letter tables of the four programs give them, and a suite that holds programs built on
// it alone (menus and an entry in the list of programs) switching by it.
#include "core/suite.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "platform/headless.hpp"

namespace qv::core {
namespace {

using K = Route::Kind;
using M = MenuId;
// The places of the four programs in the suite's list.
namespace P {
constexpr ProgramId Surv{0}, Bal{1}, Stake{2}, Topo{3};
}

const Bar& suite_bar() {
  static const Bar bar = bar_of(app::suite_programs());
  return bar;
}

Route route(char letter, std::optional<MenuId> from) {
  return core::route(suite_bar(), letter, from);
}

TEST(MenuBar, TheProgramsStandInTheirOrder) {
  const std::vector<ProgramEntry> programs = app::suite_programs();
  ASSERT_EQ(programs.size(), 4u);
  const std::string_view names[] = {"QV-SURV", "QV-BAL", "QV-STAKE", "QV-TOPO"};
  for (std::size_t i = 0; i < programs.size(); ++i)
    EXPECT_EQ(programs[i].name, names[i]);
  EXPECT_EQ(suite_bar().text(),
            "                       "
            " File  Edit  COGO  Balance  Road  staKing  Topo  Utility ");
  EXPECT_EQ(suite_bar().letters(), "FECBRKTU");
}

TEST(MenuBar, TitlesStandAtTheirColumnsAndBelongToTheirPrograms) {
  const std::string& bar_text = suite_bar().text();
  struct Case {
    MenuId id;
    char letter;
    int col;
    ProgramId owner;
  };
  const Case cases[] = {
      {M::File, 'F', 24, P::Surv}, {M::Edit, 'E', 30, P::Surv},
      {M::Cogo, 'C', 36, P::Surv}, {M::Balance, 'B', 42, P::Bal},
      {M::Road, 'R', 51, P::Bal},  {M::Staking, 'K', 57, P::Stake},
      {M::Topo, 'T', 66, P::Topo}, {M::Utility, 'U', 72, P::Topo},
  };
  for (const Case& c : cases) {
    const BarMenu& m = suite_bar().menu(c.id);
    EXPECT_EQ(m.letter, c.letter);
    EXPECT_EQ(m.col, c.col) << c.letter;
    EXPECT_EQ(bar_text.substr(static_cast<std::size_t>(c.col - 1), m.title.size()), m.title);
    EXPECT_EQ(m.owner, c.owner) << c.letter;
  }
}

// The keypad moves left (4) and right (6) of each menu, by the letter tables of the programs
// that hold them; 0 where the key does nothing.
struct Moves {
  MenuId from;
  char left;
  char right;
};
constexpr Moves kMoves[] = {
    // QV-SURV
    {M::Cogo, 'E', 'B'},
    {M::Edit, 'F', 'C'},
    {M::File, 0, 'E'},
    // QV-BAL
    {M::Balance, 'C', 'R'},
    {M::Road, 'B', 'K'},
    // QV-STAKE
    {M::Staking, 'R', 'T'},
    // QV-TOPO
    {M::Topo, 'K', 'U'},
    {M::Utility, 'T', 0},
};

// The program that answers a menu letter, as every letter table gives it.
ProgramId owner_of(char letter) {
  switch (letter) {
    case 'B':
    case 'R':
      return P::Bal;
    case 'K':
      return P::Stake;
    case 'T':
    case 'U':
      return P::Topo;
    default:
      return P::Surv;
  }
}

Route opens(char letter) {
  for (const BarMenu& m : suite_bar().menus())
    if (m.letter == letter) return Route{K::Open, m.id, owner_of(letter)};
  ADD_FAILURE() << "no menu " << letter;
  return Route{};
}

TEST(Routing, EveryLetterAndKeypadMoveFromEveryMenu) {
  for (const Moves& mv : kMoves) {
    const std::string from(suite_bar().menu(mv.from).title);
    for (char letter : std::string("FECBRKTU"))
      EXPECT_EQ(route(letter, mv.from), opens(letter)) << letter << " from" << from;
    EXPECT_EQ(route('Q', mv.from), (Route{K::Quit, M::File, P::Surv})) << from;
    EXPECT_EQ(route('S', mv.from).kind, K::Save) << from;
    EXPECT_EQ(route('N', mv.from).kind, K::Note) << from;
    EXPECT_EQ(route('9', mv.from).kind, K::NewPage) << from;
    EXPECT_EQ(route('2', mv.from).kind, K::Scroll) << from;
    EXPECT_EQ(route('7', mv.from), opens('F')) << from;
    EXPECT_EQ(route('1', mv.from), opens('U')) << from;
    EXPECT_EQ(route('4', mv.from), mv.left ? opens(mv.left) : Route{}) << from;
    EXPECT_EQ(route('6', mv.from), mv.right ? opens(mv.right) : Route{}) << from;
    // Any other letter does nothing: lower case (the main loop hands capitals only), the other
    // digits, letters of no menu, blanks and control codes.
    for (char other : std::string("fbq0358AXZ \r\x1b"))
      EXPECT_EQ(route(other, mv.from), Route{}) << int(other) << " from" << from;
  }
  // Before any menu is current the keypad moves along the bar go nowhere.
  EXPECT_EQ(route('4', std::nullopt), Route{});
  EXPECT_EQ(route('6', std::nullopt), Route{});
  EXPECT_EQ(route('7', std::nullopt), opens('F'));
}

// A program made of its menus alone, as QV-STAKE and QV-TOPO can start; its starts counted.
class MenusOnly : public MenuProgram {
 public:
  using MenuProgram::MenuProgram;
  void start(Context& ctx) override {
    MenuProgram::start(ctx);
    ++starts;
  }
  int starts = 0;
};

const Menu kStaking{"STAKING function     ", M::Staking, {}};
const Menu kTopo{"TOPO function        ", M::Topo, {}};
const Menu kUtility{"UTILITY function     ", M::Utility, {}};

// The maker of a MenusOnly, which `made` is left pointing at.
ProgramMaker counted(MenusOnly*& made, std::vector<const Menu*> menus) {
  return [&made, menus] {
    auto p = std::make_unique<MenusOnly>(menus);
    made = p.get();
    return p;
  };
}

// The keys played through a suite of the programs given, in the main loop of every program.
struct SuiteRun {
  SuiteRun(std::string_view keys, std::vector<ProgramEntry> programs)
      : console(platform::parse_script(keys).items, nullptr),
        ctx(job, {console, printer, files, clock, shell}) {
    play(std::move(programs));
  }
  // QV-SURV and QV-BAL, with QV-STAKE (unless left out) and QV-TOPO made of their menus alone.
  explicit SuiteRun(std::string_view keys, bool with_stake = true)
      : console(platform::parse_script(keys).items, nullptr),
        ctx(job, {console, printer, files, clock, shell}) {
    play(menus_for_stake_and_topo(with_stake));
  }
  std::string select() const { return ctx.screen.text(22, 1, 28); }

  // The suite stays for the checks: `stake` and `topo` point at programs it owns.
  void play(std::vector<ProgramEntry> programs) {
    suite.emplace(std::move(programs));
    try {
      suite->run(ctx);
      ended = true;
    } catch (const ScriptEnd&) {
    }
  }

  std::vector<ProgramEntry> menus_for_stake_and_topo(bool with_stake) {
    std::vector<ProgramEntry> programs = app::suite_programs();
    programs[2].make = with_stake ? counted(stake, {&kStaking}) : nullptr;
    programs[3].make = counted(topo, {&kTopo, &kUtility});
    return programs;
  }

  MenusOnly* stake = nullptr;
  MenusOnly* topo = nullptr;
  Job job{100};
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{}};
  platform::NullShell shell;
  Context ctx;
  bool ended = false;
  std::optional<Suite> suite;
};

TEST(Routing, ProgramsMadeOfTheirMenusSwitchByTheTable) {
  struct Case {
    const char* keys;
    const char* select;  // row 22 afterwards
    int stake_starts;
    int topo_starts;
  };
  const Case cases[] = {
      {"K", "Select STAKING function     ", 1, 0},
      {"K{Left}", "Select ROAD function        ", 1, 0},
      {"K{Right}", "Select TOPO function        ", 1, 1},
      {"T{Right}", "Select UTILITY function     ", 0, 1},  // stays in the program
      {"T{Left}", "Select STAKING function     ", 1, 1},
      {"U{Right}", "Select UTILITY function     ", 0, 1},  // nothing beyond Utility
      {"U{Left}", "Select TOPO function        ", 0, 1},
      {"U{Home}", "Select FILE function        ", 0, 1},
      {"KC", "Select COGO function        ", 1, 0},
      {"R{Right}{End}", "Select UTILITY function     ", 1, 1},
      {"UB", "Select BALANCE function     ", 0, 1},
      {"{End}", "Select UTILITY function     ", 0, 1},
  };
  for (const Case& c : cases) {
    SuiteRun run(c.keys);
    EXPECT_EQ(run.select(), c.select) << c.keys;
    EXPECT_EQ(run.stake->starts, c.stake_starts) << c.keys;
    EXPECT_EQ(run.topo->starts, c.topo_starts) << c.keys;
    EXPECT_EQ(run.ctx.screen.cell(1, suite_bar().menu(run.ctx.menu->id).col).attr, 0x70) << c.keys;
  }
}

TEST(Routing, QuitFromAnyProgramIsQvSurvsQuestion) {
  for (const char* keys : {"KQ", "TQ", "UQ", "RQ"}) {
    SuiteRun run(keys);
    EXPECT_EQ(run.ctx.screen.text(22, 1, 30), "QUITTING, ARE YOU SURE (Y/N)? ") << keys;
    SuiteRun no(std::string(keys) + "N");
    EXPECT_EQ(no.select(), "Select FILE function        ") << keys;
    SuiteRun yes(std::string(keys) + "YN");
    EXPECT_TRUE(yes.ended) << keys;
  }
}

TEST(Routing, AMenuProgramIsAskedOnlyForTheMenusItHolds) {
  MenuProgram topo({&kTopo, &kUtility});
  EXPECT_EQ(&topo.menu(M::Utility), &kUtility);
  EXPECT_EQ(&topo.menu(M::Topo), &kTopo);
  EXPECT_THROW(topo.menu(M::Staking), std::logic_error);
}

TEST(Routing, AProgramNotThereIsReportedFromTheProgramThatRuns) {
  SuiteRun run("T{Left}", false);
  EXPECT_EQ(run.ctx.screen.text(21, 1, 51), "QV-STAKE CANNOT BE STARTED, PRESS A KEY TO CONTINUE");
  SuiteRun after("T{Left} ", false);
  EXPECT_EQ(after.select(), "Select TOPO function        ");
  EXPECT_EQ(after.topo->starts, 1);
}

// A program is one entry in the suite's list: a fifth, made up here, has its menu at the end of
// the bar, and its letter opens it from every program, through the same main loop.
TEST(Registry, AFifthProgramIsOneEntryAndItsLetterOpensItsMenu) {
  constexpr MenuId kExtraId{8};
  int marks = 0;
  const Menu extra{"EXTRA function       ",
                   kExtraId,
                   {{{" <F1> Mark           ", [&marks](Context&) { ++marks; }}}}};
  const auto programs = [&extra] {
    std::vector<ProgramEntry> p = app::suite_programs();
    p.push_back({"QV-EXTRA", Dialect{}, {{kExtraId, " eXtra "}}, menus_only({&extra})});
    return p;
  };
  struct Case {
    const char* keys;
    const char* select;  // row 22 afterwards
    int marks;
  };
  const Case cases[] = {
      {"X", "Select EXTRA function       ", 0},
      {"X{F1}", "Select EXTRA function       ", 1},
      {"KX{F1}X{F1}", "Select EXTRA function       ", 2},  // from QV-STAKE, and again
      {"BX", "Select EXTRA function       ", 0},
      {"U{Right}", "Select EXTRA function       ", 0},
      {"X{Left}", "Select UTILITY function     ", 0},
      {"X{Home}", "Select FILE function        ", 0},
      {"{End}", "Select EXTRA function       ", 0},
      {"XC", "Select COGO function        ", 0},
  };
  for (const Case& c : cases) {
    marks = 0;
    SuiteRun run(c.keys, programs());
    EXPECT_EQ(run.select(), c.select) << c.keys;
    EXPECT_EQ(marks, c.marks) << c.keys;
  }
  // The titles move left to make room; the new one is highlighted where it stands.
  SuiteRun run("X", programs());
  EXPECT_EQ(run.ctx.screen.text(1, 1, 80),
            "                "
            " File  Edit  COGO  Balance  Road  staKing  Topo  Utility  eXtra ");
  EXPECT_EQ(run.ctx.screen.cell(1, 74).attr, 0x70);
  EXPECT_NE(run.ctx.screen.cell(1, 66).attr, 0x70);
  // Its quit is QV-SURV's question.
  SuiteRun quit("XQ", programs());
  EXPECT_EQ(quit.ctx.screen.text(22, 1, 30), "QUITTING, ARE YOU SURE (Y/N)? ");
}

TEST(Registry, ABarThatCannotBeDrawnIsRefused) {
  using Places = std::vector<std::vector<BarPlace>>;
  const Places faults[] = {
      {{{M::File, " file "}}},                        // no letter to open it
      {{{M::File, " File "}}, {{M::Edit, " Fix "}}},  // two menus on F
      {{{M::File, " File "}, {M::File, " Edit "}}},   // one menu in two places
      {{{M::File, std::string_view(" File  File  File  File  File  File  File  File  File  "
                                   "File  File  File  File  File ")}}},  // wider than the row
  };
  for (const Places& places : faults)
    EXPECT_THROW(Bar{places}, std::logic_error) << places.front().front().title;
  EXPECT_EQ(Bar(Places{{{M::Topo, " Topo "}}}).text(), std::string(74, ' ') + " Topo ");
}

}  // namespace
}  // namespace qv::core
