#include <string_view>

#include "core/frame.hpp"
#include "topo/functions.hpp"
#include "topo/program.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

using core::Menu;

TopoProgram::TopoProgram() {
  // The shot functions reach the state kept between their runs through the capture here.
  auto with_state = [this](void (*fn)(Context&, TopoState&)) -> core::Function {
    return [this, fn](Context& ctx) { fn(ctx, state_); };
  };
  constexpr std::string_view kBlank = "                     ";
  topo_ = Menu{
      "TOPO function        ",
      core::MenuId::Topo,
      {{
          {" <F1> Traverse Elev. ", with_state(traverse_elevation)},
          {" <F2> Stadia         ", with_state(stadia)},
          {" <F3> Radial Topo    ", with_state(radial_topo)},
          {" <F4> Elev. Boot     ", elevation_boot},
          {" <F5> Edit QVC File  ", edit_topo_file},
          {" <F6> Interpolate    ", interpolate_contours},
          {" <F7> Load Contours  ", load_contours},
          {" <F8> Save Contours  ", save_contours},
          {kBlank, {}},
          {kBlank, {}},
      }},
  };
  utility_ = Menu{
      "UTILITY function     ",
      core::MenuId::Utility,
      {{
          {" <F1> Lot Summary    ", lot_summary_dialogue},
          {" <F2> Radial Inverse ", radial_inverse_dialogue},
          {" <F3> 3 Point Circle ", three_point_circle_dialogue},
          {" <F4> Triangles      ", triangles_dialogue},
          {" <F5> Curve Solutions", curve_solutions_dialogue},
          {" <F6> Area/Rotate    ", area_rotate_dialogue},
          {" <F7> Area/Slide     ", area_slide_dialogue},
          {" <F8> 90\xF8 Offsets    ", ninety_offsets_dialogue},
          {" <F9> Offset Inters. ", offset_intersection_dialogue},
          {"<F10> Printer Plot   ", printer_plot},
      }},
  };
}

}  // namespace qv::topo
