#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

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
