// QV-SURV: the program the user starts. The first start reads the switches, sets the toggles,
// probes for graphics, draws the frame and the title; a start from another program of the
// suite goes straight to the main-loop dispatch of the letter it brings.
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
  std::optional<core::ProgramId> run(core::Context& ctx) override;

 private:
  enum class Quit { Stay, End };
  void first_start(core::Context& ctx);
  void title_box(core::Context& ctx);
  Quit quit_dialogue(core::Context& ctx);
  // Dispatches the pending letter; a program to start when the letter belongs to one.
  std::optional<core::ProgramId> dispatch(core::Context& ctx, bool& quit);

  Options options_;
};

// The switches of the command tail applied to the job (directories, density, colour mode);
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
