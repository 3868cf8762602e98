#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

void load_coordinates(Context& ctx) {
  not_available(ctx, "LOAD QVC");
}
void merge_coordinates(Context& ctx) {
  not_available(ctx, "MERGE QVC");
}
void import_coordinates(Context& ctx) {
  not_available(ctx, "IMPORT");
}
void export_coordinates(Context& ctx) {
  not_available(ctx, "EXPORT");
}
void reset_program(Context& ctx) {
  not_available(ctx, "RESET");
}
void dos_command(Context& ctx) {
  not_available(ctx, "DOS COMMAND");
}

}  // namespace qv::surv
