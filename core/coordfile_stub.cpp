#include "core/coordfile.hpp"
#include "core/frame.hpp"

namespace qv::core {

// Saving arrives with the coordinate-file module; until then the user is told so.
SaveOutcome save_coordinate_file(Context& ctx) {
  message_and_key(ctx, "SAVING IS NOT AVAILABLE YET, PRESS A KEY TO CONTINUE");
  return SaveOutcome::Abandoned;
}

}  // namespace qv::core
