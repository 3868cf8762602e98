// Edit topo file (F5): the four values of a point typed or corrected one after another, each
// offering the present value; a point that does not exist is created.
#include <string>

#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/functions.hpp"

namespace qv::topo {

namespace {

const core::Template kCoordinate("#######.###");
const core::Template kElevation("####.###");
const core::Template kShownElevation(" ####.###");

class TopoEdit {
 public:
  explicit TopoEdit(Context& ctx) : ctx_(ctx), job_(ctx.job), remembered_(ctx.job.occupied) {}

  void run() {
    core::run_steps(Step::Point, [&](Step step) -> core::Go {
      switch (step) {
        case Step::Point:
          return point();
        case Step::Shown:
          ctx_.print_at(core::kPromptRow, 1, core::number_text(p_) + "    ");
          ctx_.clear_row(core::kMessageRow);
          ctx_.clear_row(core::kHintRow);
          return core::next();
        case Step::Northing:
          return northing();
        case Step::Easting:
          return easting();
        case Step::Elevation:
          return elevation();
        case Step::Description:
          return description();
        case Step::Done:
          break;
      }
      return core::leave();
    });
    for (int r = core::kMessageRow; r <= core::kHintRow; ++r)
      ctx_.clear_row(r);
    job_.current_n = job_.northing[job_.occupied];
    job_.current_e = job_.easting[job_.occupied];
  }

 private:
  enum class Step { Point, Shown, Northing, Easting, Elevation, Description, Done };

  core::Go point() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    core::blank_prompt(ctx_, core::kPromptRow, 12, 47);
    const core::PointReply r = core::existing_point(
        ctx_, {.text = "Point #:", .zero = core::Zero::Occupied, .missing_ok = true},
        job_.occupied);
    if (!r.ok()) return core::leave();
    p_ = r.point;
    job_.occupied = p_;
    return core::next();
  }

  core::Go northing() {
    ctx_.print_at(core::kPromptRow, 7, "Northing(" + kCoordinate.format(job_.northing[p_]) + "):");
    const core::Answer a = ctx_.in.read_number(11, false, true);
    if (a.esc) {
      job_.occupied = remembered_;
      return core::to(Step::Point);
    }
    n_ = a.empty ? job_.northing[p_] : a.value();
    if (n_ == 0.0) {
      ctx_.keys.beep();
      return core::to(Step::Shown);
    }
    ctx_.print_at(core::kPromptRow, 15, ":" + kCoordinate.format(n_) + std::string(29, ' '));
    return core::next();
  }

  core::Go easting() {
    const std::string prompt = " Easting(" + kCoordinate.format(job_.easting[p_]) + "):";
    const core::Answer a = core::point_easting(ctx_, prompt, job_.easting[p_]);
    if (a.esc) {
      core::blank_prompt(ctx_, core::kPromptRow, 26, 34);
      return core::to(Step::Shown);
    }
    e_ = a.empty ? job_.easting[p_] : a.value();
    ctx_.print_at(core::kPromptRow, 35, ":" + kCoordinate.format(e_));
    core::blank_prompt(ctx_, core::kPromptRow, 47, 13);
    return core::next();
  }

  core::Go elevation() {
    ctx_.print_at(core::kHintRow, 1, "Elev.(" + kElevation.format(job_.elevation[p_]) + "): ");
    const core::Answer a = ctx_.in.read_number(8, false, true);
    if (a.esc) {
      ctx_.clear_row(core::kHintRow);
      return core::to(Step::Easting);
    }
    z_ = a.empty ? job_.elevation[p_] : static_cast<float>(a.value());
    ctx_.print_at(core::kHintRow, 6, ":" + kShownElevation.format(z_));
    core::blank_prompt(ctx_, core::kHintRow, 16, 44);
    return core::next();
  }

  core::Go description() {
    ctx_.print_at(core::kHintRow, 27, "Desc.(" + job_.description[p_] + "):");
    const core::Answer a = ctx_.in.read_text(12, {.blank_first = true, .empty_ok = true});
    if (a.esc) {
      core::blank_prompt(ctx_, core::kHintRow, 25, 35);
      return core::to(Step::Elevation);
    }
    job_.put(p_, {n_, e_});
    job_.elevation[p_] = z_;
    if (!a.empty) job_.description[p_] = a.text;
    core::point_line(ctx_, p_, core::labelled("Edited to . . ."));
    core::status_line(ctx_);
    return core::to(Step::Point);
  }

  Context& ctx_;
  core::Job& job_;
  const int remembered_;
  int p_ = 0;
  double n_ = 0.0;
  double e_ = 0.0;
  float z_ = 0.0f;
};

}  // namespace

void edit_topo_file(Context& ctx) {
  core::FunctionFrame frame(ctx, "EDIT TOPO FILE");
  TopoEdit(ctx).run();
}

}  // namespace qv::topo
