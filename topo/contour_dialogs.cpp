// Topo F6-F8: contour tics interpolated leg by leg along a chain of points, and the tic list
// loaded from and saved to a contour file (".TIC") in the coordinate directory.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/entry.hpp"
#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/contours.hpp"
#include "topo/functions.hpp"
#include "topo/tic_file.hpp"

namespace qv::topo {

namespace {

using core::Go;
using core::Job;

constexpr std::string_view kExtension = ".TIC";
constexpr std::string_view kNoElevation = "NO ELEVATION FOR THIS POINT,";

int room(const Job& job) {
  return static_cast<int>(kTicCapacity) - job.tic_count;
}

void append_tic(Job& job, float n, float e) {
  job.tic_northing[static_cast<std::size_t>(job.tic_count)] = n;
  job.tic_easting[static_cast<std::size_t>(job.tic_count)] = e;
  ++job.tic_count;
}

// The list is full: said, one key.
void full(Context& ctx) {
  core::message_and_key(ctx, "NO MORE THAN" + core::integer_text(static_cast<long>(kTicCapacity)) +
                                 "INTERPOLATED POINTS ALLOWED");
}

class Interpolate {
 public:
  explicit Interpolate(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  void run() {
    core::run_steps(Step::Interval, [&](Step step) -> Go {
      switch (step) {
        case Step::Interval:
          return interval();
        case Step::From:
          return from();
        case Step::Room:
          return room(job_) > 0 ? core::next() : end_full();
        case Step::To:
          return to();
        case Step::Done:
          break;
      }
      return core::leave();
    });
    ctx_.clear_row(core::kPromptRow);
    ctx_.clear_row(core::kHintRow);
  }

 private:
  enum class Step { Interval, From, Room, To, Done };

  Go end_full() {
    full(ctx_);
    return core::leave();
  }

  Go interval() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const std::optional<double> typed = core::checked_number(
        ctx_,
        {.prompt = "Contour Interval: ",
         .width = 2,
         .fresh_row = true,
         .messages = core::Messages::Kept},
        [](double v) { return v == 0.0 ? core::Verdict::beep() : core::Verdict::fine(); });
    if (!typed) return core::leave();
    interval_ = static_cast<float>(std::abs(*typed));
    const std::string line =
        "CONTOUR INTERPOLATION - Contour Interval:" + core::Template(" ##.#").format(interval_);
    core::result_line(ctx_, line);
    core::print_block(ctx_, {"", "   " + line}, 61);
    return core::next();
  }

  // A point of the leg must exist and have an elevation; false after the message.
  bool usable(int p, int missing_col) {
    if (!job_.exists(p)) {
      ctx_.message(ctx_.dialect.missing_point, missing_col);
      return false;
    }
    if (job_.elevation[p] == 0.0f) {
      ctx_.message(kNoElevation);
      return false;
    }
    return true;
  }

  Go from() {
    ctx_.clear_row(core::kHintRow);
    // "0" is tested like a typed number: a missing occupied point or one without elevation
    // would put tics measured from 0.
    const core::PointReply r = core::existing_point(ctx_, {.row = core::kHintRow,
                                                           .text = "Interpolate FROM Point #: ",
                                                           .zero = core::Zero::Number,
                                                           .missing_ok = true});
    if (!r.ok()) return core::to(Step::Interval);
    int p = r.point;
    if (p == 0) {
      p = job_.occupied;
      if (p == 0) {
        ctx_.keys.beep();
        return core::again();
      }
      ctx_.print_at(core::kHintRow, 26, core::integer_text(p) + " ");
    }
    if (!usable(p, 1)) return core::again();
    from_ = p;
    job_.occupied = p;
    core::status_line(ctx_);
    return core::next();
  }

  Go to() {
    const core::PointReply r = core::existing_point(ctx_,
                                                    {.row = core::kHintRow,
                                                     .col = 33,
                                                     .text = "  TO Point #: ",
                                                     .zero = core::Zero::Refused,
                                                     .missing_ok = true},
                                                    job_.occupied);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kHintRow, 33, 27);
      return core::to(Step::From);
    }
    if (!usable(r.point, 35)) return core::to(Step::Room);
    core::blank_prompt(ctx_, core::kMessageRow, 35, 24);
    const int p = r.point;
    job_.occupied = p;
    core::status_line(ctx_);
    const std::string line = "From Point #" + core::integer_text(from_) + ", Elev. " +
                             core::free_real(job_.elevation[from_], 7) + " To Point #" +
                             core::integer_text(p) + ", Elev. " +
                             core::free_real(job_.elevation[p], 7);
    core::result_line(ctx_, line, 5);
    core::print_line(ctx_, "      " + line);
    const Leg leg =
        interpolate_leg({job_.at(from_), job_.elevation[from_]}, {job_.at(p), job_.elevation[p]},
                        interval_, static_cast<std::size_t>(room(job_)));
    job_.set_last(leg.course);
    for (const Tic& t : leg.tics)
      append_tic(job_, t.n, t.e);
    if (leg.full) return end_full();
    from_ = p;
    ctx_.print_at(core::kHintRow, 26, core::integer_text(p) + " ");
    return core::to(Step::Room);
  }

  Context& ctx_;
  Job& job_;
  float interval_ = 0.0f;
  int from_ = 0;
};

std::vector<TicPosition> tic_list(const Job& job) {
  std::vector<TicPosition> tics;
  for (int i = 0; i < job.tic_count; ++i)
    tics.push_back({job.tic_northing[static_cast<std::size_t>(i)],
                    job.tic_easting[static_cast<std::size_t>(i)]});
  return tics;
}

// The tics before a fault in the file are kept; the fault is reported and the name asked again.
core::TakeStep take_tic_file(Context& ctx, const std::string& name, const std::string& bytes) {
  Job& job = ctx.job;
  core::print_load_note(ctx, "      LOADING CONTOUR FILE NAMED " + name, 59);
  const TicFileRead read = read_tic_file(bytes, static_cast<std::size_t>(room(job)));
  for (const TicPosition& t : read.tics)
    append_tic(job, t.n, t.e);
  if (read.more) full(ctx);
  if (read.damaged) {
    ctx.clear_row(core::kMessageRow);
    core::message_and_key(ctx, "NOT A NUMBER AT LINE" + core::number_text(read.bad_line) +
                                   ", PRESS A KEY TO CONTINUE");
    return core::TakeStep::Again;
  }
  return core::TakeStep::Taken;
}

}  // namespace

void interpolate_contours(Context& ctx) {
  core::FunctionFrame frame(ctx, "CONTOURS      ");
  Interpolate(ctx).run();
}

void load_contours(Context& ctx) {
  core::FunctionFrame frame(ctx, "LOAD CONTOURS ");
  const core::TrapOff help(ctx.keys, core::kAltH);
  const core::TrapOff plot(ctx.keys, core::kAltG);
  core::SaveScreen(ctx, core::Buffer::Overlay);
  const core::LoadDialog dialog{
      .dir = ctx.job.coord_dir,
      .pattern = "*.TIC",
      .none = "NO CONTOUR FILES ARE PRESENT",
      .extension = kExtension,
      .loading = "LOADING CONTOUR FILE",
      .missing_with_dir = true,
  };
  core::run_load_dialog(ctx, dialog, [&ctx](const std::string& name, const std::string& bytes) {
    return take_tic_file(ctx, name, bytes);
  });
  core::RestoreScreen(ctx, core::Buffer::Overlay);
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
}

void save_contours(Context& ctx) {
  core::FunctionFrame frame(ctx, "SAVE CONTOURS ");
  const core::SaveDialog dialog{
      .mode = "SAVE CONTOURS ",
      .question = "Save contour file named ",
      .dir = ctx.job.coord_dir,
      .extension = kExtension,
      .saving = "SAVING CONTOUR FILE",
      .note = "      SAVED CONTOUR FILE NAMED ",
      .note_extension = false,
      .printer_retry = "TURN ON PRINTER !!!!!!!",
  };
  core::run_save_dialog(ctx, dialog, [](const Job& job) { return tic_file_text(tic_list(job)); });
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
}

}  // namespace qv::topo
