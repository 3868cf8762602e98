#include "topo/program.hpp"

namespace qv::topo {

void TopoProgram::start(core::Context&) {
  state_ = TopoState{};
}

const core::Menu& TopoProgram::menu(core::MenuId id) {
  return id == core::MenuId::Utility ? utility_ : topo_;
}

}  // namespace qv::topo
