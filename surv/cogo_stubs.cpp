#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

void traverse(Context& ctx) {
  not_available(ctx, "TRAVERSE");
}
void inverse(Context& ctx) {
  not_available(ctx, "INVERSE");
}
void sideshot(Context& ctx) {
  not_available(ctx, "SIDESHOT");
}
void area(Context& ctx) {
  not_available(ctx, "AREA");
}

}  // namespace qv::surv
