#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

void inscribed_curve(Context& ctx) {
  not_available(ctx, "INSCR. CURVE");
}
void bearing_bearing(Context& ctx) {
  not_available(ctx, "BRG-BRG");
}
void bearing_distance(Context& ctx) {
  not_available(ctx, "BRG-DIST");
}
void distance_distance(Context& ctx) {
  not_available(ctx, "DIST-DIST");
}
void tangent_to_curve(Context& ctx) {
  not_available(ctx, "TAN TO CURVE");
}
void rotate_translate(Context& ctx) {
  not_available(ctx, "ROTATE/TRANSL");
}

}  // namespace qv::surv
