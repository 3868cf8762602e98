#include "bal/functions.hpp"

// Placeholders until the field traverse and the field file dialogues are built.
namespace qv::bal {

void field_traverse(Context& ctx, BalState&) {
  not_available(ctx, "FIELD TRAVERSE");
}
void load_field_file(Context& ctx, BalState&) {
  not_available(ctx, "LOAD FLD FILE");
}
void save_field_file(Context& ctx, BalState&) {
  not_available(ctx, "SAVE FLD FILE");
}

}  // namespace qv::bal
