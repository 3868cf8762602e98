// QV-STAKE: the staKing menu. It is started only by another program of the suite, with "K"
// pending, and works on the job as it arrives; nothing of its own outlives a function, so it
// is its menu alone (a core::MenuProgram) and leaving it needs no check.
#pragma once

#include "core/frame.hpp"
#include "core/suite.hpp"

namespace qv::stake {

// Where QV-STAKE's shared routines differ from QV-SURV's.
inline constexpr core::Dialect kStakeDialect{
    .missing_point = "POINT DOES NOT EXIST,",
    .overwrite = "OVERWRITE EXISTING POINT (Y/N)?  ",
    .point_line_feeds_lines = false,
    .point_elevation_width = 10,
    .header_separator = "  ",
    .curve_report_mode_letters = false,
    .printer_retry = "TURN ON PRINTER !!!!!!",
};

const core::Menu& staking_menu();

}  // namespace qv::stake
