#include "core/frame.hpp"
#include "surv/functions.hpp"
#include "surv/program.hpp"

namespace qv::surv {

using core::Menu;

const Menu& cogo_menu() {
  static const Menu menu{
      "COGO function        ",
      " COGO ",
      36,
      {" <F1> Traverse       ", " <F2> Inverse        ", " <F3> Sideshot       ",
       " <F4> Area           ", " <F5> Inscr. Curve   ", "                     ",
       " <F6> Brg-Brg        ", " <F7> Brg-Dist       ", " <F8> Dist-Dist      ",
       " <F9> Tan to Curve   ", "<F10> Rotate/Transl. "},
      {traverse, inverse, sideshot, area, inscribed_curve, bearing_bearing, bearing_distance,
       distance_distance, tangent_to_curve, rotate_translate},
  };
  return menu;
}

const Menu& edit_menu() {
  static const Menu menu{
      "EDIT function        ",
      " Edit ",
      30,
      {" <F1> Lines Create   ", " <F2> Lines Delete   ", "                     ",
       "                     ", "                     ", "                     ",
       " <F6> Points Renum   ", " <F7> Points Delete  ", " <F8> Points List    ",
       " <F9> Points Avail   ", "<F10> Pts Edit/Enter "},
      {lines_create, lines_delete, nullptr, nullptr, nullptr, points_renumber, points_delete,
       points_list, points_available, points_edit},
  };
  return menu;
}

const Menu& file_menu() {
  static const Menu menu{
      "FILE function        ",
      " File ",
      24,
      {" <F1> Load  QVC File ", " <F2> Merge QVC File ", " <F3> Merge GCAD File",
       " <F4> Save  GCAD File", " <F5> Save  DXF File ", "                     ",
       " <F6> IMPORT Coords  ", " <F7> EXPORT Coords  ", " <F8> Points List    ",
       " <F9> Reset Program  ", "<F10> DOS Command    "},
      {load_coordinates, merge_coordinates, merge_gcad, save_gcad, save_dxf, import_coordinates,
       export_coordinates, file_points_list, reset_program, dos_command},
  };
  return menu;
}

void not_available(Context& ctx, std::string_view mode) {
  core::FunctionFrame frame(ctx, mode);
  core::message_and_key(ctx, "FUNCTION NOT AVAILABLE YET, PRESS A KEY TO CONTINUE");
}

}  // namespace qv::surv
