#include "stake/program.hpp"

#include <string_view>

#include "stake/functions.hpp"

namespace qv::stake {

const core::Menu& staking_menu() {
  constexpr std::string_view kBlank = "                     ";
  // F3 and F6 to F10 have no function: they only redisplay the status line.
  static const core::Function status = [](Context& ctx) { core::status_line(ctx); };
  static const core::Menu menu{
      "STAKING function     ",
      core::MenuId::Staking,
      {{
          {" <F1> Station Line   ", station_line},
          {" <F2> Station Curve  ", station_curve},
          {kBlank, status},
          {" <F4> Radial Stakeout", radial_stakeout},
          {" <F5> Curve Stakeout ", curve_stakeout},
          {kBlank, status},
          {kBlank, status},
          {kBlank, status},
          {kBlank, status},
          {kBlank, status},
      }},
  };
  return menu;
}

}  // namespace qv::stake
