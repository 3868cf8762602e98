#include "bal/functions.hpp"
#include "bal/program.hpp"
#include "core/frame.hpp"

namespace qv::bal {

using core::Menu;

BalProgram::BalProgram() {
  // The Balance functions reach the course list through the state captured here.
  auto with_state = [this](void (*fn)(Context&, BalState&)) -> core::Function {
    return [this, fn](Context& ctx) { fn(ctx, state_); };
  };
  constexpr std::string_view kBlank = "                     ";
  balance_ = Menu{
      "BALANCE function     ",
      core::MenuId::Balance,
      {{
          {" <F1> Field Traverse ", with_state(field_traverse)},
          {" <F2> Load Field File", with_state(load_field_file)},
          {" <F3> Save Field File", with_state(save_field_file)},
          {" <F4> List & Run     ", with_state(list_and_run)},
          {" <F5> Balance Angles ", with_state(balance_angles)},
          {" <F6> Compass Rule   ", with_state(compass_rule)},
          {" <F7> Edit Course    ", with_state(edit_course)},
          {" <F8> Insert Course  ", with_state(insert_course)},
          {" <F9> Delete Course  ", with_state(delete_course)},
          {"<F10> Map Check      ", with_state(map_check)},
      }},
  };
  // F4 and F5 of Road have no function: they only redisplay the status line.
  const core::Function status = [](Context& ctx) { core::status_line(ctx); };
  road_ = Menu{
      "ROAD function        ",
      core::MenuId::Road,
      {{
          {" <F1> Grades         ", grades},
          {" <F2> Tangent Inters.", tangent_intersection},
          {" <F3> Vertical Curve ", vertical_curve},
          {kBlank, status},
          {kBlank, status},
          {" <F6> Tee Intersect. ", tee_intersection},
          {" <F7> Cross Intersect", cross_intersection},
          {" <F8> Cul De Sac     ", cul_de_sac},
          {" <F9> Knuckle        ", knuckle},
          {"<F10> Right Of Way   ", right_of_way},
      }},
  };
}

}  // namespace qv::bal
