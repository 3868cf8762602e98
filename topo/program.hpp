// QV-TOPO: the Topo and Utility menus. It is started only by another program of the suite,
// with "T" or "U" pending, and works on the job as it arrives (the contour tics and the file
// name included); what it sets up for itself is made afresh at every start.
#pragma once

#include <string_view>

#include "core/frame.hpp"
#include "core/suite.hpp"
#include "topo/functions.hpp"

namespace qv::topo {

// Course lines of these functions carry six blanks in place of the mode letters.
inline constexpr std::string_view kUnnamedCourseModes[] = {"AREA/SLIDE    ", "AREA/ROTATE   ",
                                                           "RAD. STAKEOUT ", "LOT SUMMARY   "};

// Where QV-TOPO's shared routines differ from QV-SURV's.
inline constexpr core::Dialect kTopoDialect{
    .missing_point = "POINT DOES NOT EXIST,",
    .overwrite = "OVERWRITE EXISTING POINT (Y/N)?  ",
    .point_line_feeds_lines = false,
    .short_elevation_mode = "STADIA        ",
    .unnamed_course_modes = kUnnamedCourseModes,
    .header_separator = "  ",
    .blank_after_toggle_header = true,
    .printer_retry = "TURN ON PRINTER !!!!!!",
};

class TopoProgram : public core::Program {
 public:
  TopoProgram();
  TopoProgram(const TopoProgram&) = delete;
  TopoProgram& operator=(const TopoProgram&) = delete;

  void start(core::Context& ctx) override;
  const core::Menu& menu(core::MenuId id) override;

  const TopoState& state() const { return state_; }

 private:
  TopoState state_;
  core::Menu topo_;
  core::Menu utility_;
};

}  // namespace qv::topo
