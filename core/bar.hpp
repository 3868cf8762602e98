// The menu bar of row 1: the menus of the suite's programs in the order the suite lists them,
// each opened by the capital letter of its title, the titles ending at column 80. The suite
// builds it from its programs (core/suite.hpp); every program draws the same one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

// A program's place in the suite's list: the first (kMainProgram) starts the run.
enum class ProgramId : std::size_t {};
inline constexpr ProgramId kMainProgram{0};

// The menus of the suite's programs. A program added after the four names its own menus past
// Utility (MenuId{8}, ...).
enum class MenuId { File, Edit, Cogo, Balance, Road, Staking, Topo, Utility };

// A menu's place in the bar, as its program lists it.
struct BarPlace {
  MenuId id;
  std::string_view title;  // as it stands in the bar, blank on each side: " staKing "
};

struct BarMenu {
  MenuId id;
  char letter;             // the capital letter of its title, which opens it
  std::string_view title;  // as it stands in the bar
  ProgramId owner;
  int col;  // where the title starts in row 1 (1-based)
};

class Bar {
 public:
  Bar() = default;
  // The places of each program in turn. A title with no capital letter, a letter or a menu
  // that two places share, or titles wider than the row are faults of the suite's list
  // (std::logic_error).
  explicit Bar(const std::vector<std::vector<BarPlace>>& programs);

  // Row 1: the titles after as many blanks as leave the last one ending at column 80.
  const std::string& text() const { return text_; }
  // In the order of the bar.
  const std::vector<BarMenu>& menus() const { return menus_; }
  // The menu at that place; std::logic_error for a menu the bar does not hold.
  const BarMenu& menu(MenuId id) const;
  // The menu a letter opens, or nullptr.
  const BarMenu* opened_by(char letter) const;
  // Every menu letter, in the order of the bar ("FECBRKTU").
  std::string letters() const;

 private:
  std::vector<BarMenu> menus_;
  std::string text_;
};

}  // namespace qv::core
