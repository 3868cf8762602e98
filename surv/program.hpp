// QV-SURV: the program the user starts, with the File, Edit and COGO menus. The first start
// reads the switches, sets the toggles, probes for graphics, draws the frame and the title; a
// start from another program of the suite goes straight to the letter it brings. The quit is
// its own.
#pragma once

#include <optional>
#include <string>

#include "core/suite.hpp"

namespace qv::surv {

struct Options {
  std::string tail;  // the command tail searched for switch characters
};

class SurvProgram : public core::Program {
 public:
  explicit SurvProgram(Options options) : options_(std::move(options)) {}
  void start(core::Context& ctx) override;
  const core::Menu& menu(core::MenuId id) override;
  // The quit dialogue; "N" or Esc leaves "F" pending.
  bool quit(core::Context& ctx) override;

 private:
  void first_start(core::Context& ctx);
  void title_box(core::Context& ctx);

  Options options_;
};

// The switches of the command tail applied to the job (directories, density, colour mode, the
// unit);
// the toggles "Z", "D", "P" are reported for after the title.
struct Switches {
  bool zenith = false;
  bool description = false;
  bool printer = false;
};
Switches apply_switches(core::Job& job, std::string_view tail);

const core::Menu& cogo_menu();
const core::Menu& edit_menu();
const core::Menu& file_menu();

}  // namespace qv::surv
