#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

void lines_create(Context& ctx) {
  not_available(ctx, "LINES CREATE");
}
void lines_delete(Context& ctx) {
  not_available(ctx, "LINES DELETE");
}
void points_renumber(Context& ctx) {
  not_available(ctx, "PTS RENUMBER");
}
void points_delete(Context& ctx) {
  not_available(ctx, "PTS DELETE");
}
void points_list(Context& ctx) {
  not_available(ctx, "POINTS LIST");
}
void points_available(Context& ctx) {
  not_available(ctx, "POINTS AVAIL");
}
void points_edit(Context& ctx) {
  not_available(ctx, "PTS EDIT/ENTER");
}
void file_points_list(Context& ctx) {
  not_available(ctx, "POINTS LIST");
}

}  // namespace qv::surv
