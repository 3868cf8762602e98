#include "bal/functions.hpp"

// Placeholders until these functions are built.
namespace qv::bal {

void list_and_run(Context& ctx, BalState&) {
  not_available(ctx, "LIST & RUN");
}
void balance_angles(Context& ctx, BalState&) {
  not_available(ctx, "BALANCE ANGLES");
}
void compass_rule(Context& ctx, BalState&) {
  not_available(ctx, "COMPASS RULE");
}
void edit_course(Context& ctx, BalState&) {
  not_available(ctx, "EDIT COURSE");
}
void insert_course(Context& ctx, BalState&) {
  not_available(ctx, "INSERT COURSE");
}
void delete_course(Context& ctx, BalState&) {
  not_available(ctx, "DELETE COURSE");
}
void map_check(Context& ctx, BalState&) {
  not_available(ctx, "MAP CHECK");
}

}  // namespace qv::bal
