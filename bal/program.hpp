// QV-BAL: the Balance and Road menus. It is started only by another program of the suite,
// with "B" or "R" pending, and works on the job as it arrives; what it sets up for itself (the
// course list, its texts) is made afresh at every start.
#pragma once

#include "bal/functions.hpp"
#include "core/frame.hpp"
#include "core/suite.hpp"

namespace qv::bal {

// Where QV-BAL's shared routines differ from QV-SURV's. The report log is the suite's one
// log: of its page header only the separator after the time differs.
inline constexpr core::Dialect kBalDialect{
    .missing_point = "POINT DOES NOT EXIST,",
    .overwrite = "OVERWRITE EXISTING POINT (Y/N)?  ",
    .point_line_feeds_lines = false,
    .header_separator = "  ",
    .curve_report_mode_letters = false,
    .printer_retry = "TURN ON PRINTER !!!!!!",
};

class BalProgram : public core::Program {
 public:
  BalProgram();
  BalProgram(const BalProgram&) = delete;
  BalProgram& operator=(const BalProgram&) = delete;

  void start(core::Context& ctx) override;
  const core::Menu& menu(core::MenuId id) override;
  // Leaving Balance while courses are held asks whether the field file is saved.
  bool may_leave(core::Context& ctx, core::MenuId from) override;

  const BalState& state() const { return state_; }

 private:
  BalState state_;
  core::Menu balance_;
  core::Menu road_;
};

}  // namespace qv::bal
