// The coordinate file (".QVC"): the job's text form and the dialogues that save, load and
// merge it.
#pragma once

#include "core/context.hpp"
#include "core/filedialog.hpp"

namespace qv::core {

// The "S" save of every program and of the quit dialogue: asks the file name, writes the file.
// Abandoned when the user leaves at the file-name prompt.
SaveOutcome save_coordinate_file(Context& ctx);

}  // namespace qv::core
