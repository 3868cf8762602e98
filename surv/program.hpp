// QV-SURV: the program the user starts, with the File, Edit and COGO menus. The first start
// reads the switches, sets the toggles, probes for graphics, draws the frame and the title; a
// start from another program of the suite goes straight to the letter it brings. The quit is
// its own.
#pragma once

#include <optional>
#include <string>

#include "core/coordfile_format.hpp"
#include "core/suite.hpp"

namespace qv::surv {

// The switch characters of the command tail, in the order they are applied.
inline constexpr std::string_view kSwitchLetters = "2AB19EZDPM";
// The version text of the title box.
inline constexpr std::string_view kVersionText = QV_VERSION;
inline constexpr std::string_view kProductTitle = " QUALVEN SURVEYOR ";

struct Options {
  std::string tail;  // the command tail searched for switch characters
  // The coordinate file named on the command line, with what it holds (nothing for a new
  // name): loaded after the title, before the first menu, and saved back to by "S".
  std::optional<core::Job::NamedFile> job_file{};
  core::CoordRecords job_records{};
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
  void open_named_job(core::Context& ctx);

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
