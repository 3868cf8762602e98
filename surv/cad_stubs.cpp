#include "surv/functions.hpp"

// Placeholders until these functions are built.
namespace qv::surv {

void merge_gcad(Context& ctx) {
  not_available(ctx, "MERGE GCAD");
}
void save_gcad(Context& ctx) {
  not_available(ctx, "SAVE GCAD");
}
void save_dxf(Context& ctx) {
  not_available(ctx, "SAVE DXF");
}

}  // namespace qv::surv
