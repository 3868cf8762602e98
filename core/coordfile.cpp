#include "core/coordfile.hpp"

#include "core/coordfile_format.hpp"

namespace qv::core {

SaveOutcome save_coordinate_file(Context& ctx) {
  static constexpr SaveDialog kSave{
      "SAVE QVC FILE ", "Save QVC file named ",   "",
      ".QVC",           "SAVING COORDINATE FILE", "      SAVED COORDINATE FILE NAMED ",
  };
  SaveDialog dialog = kSave;
  dialog.dir = ctx.job.coord_dir;
  dialog.named_file = true;
  return run_save_dialog(ctx, dialog, coordinate_file_text);
}

}  // namespace qv::core
