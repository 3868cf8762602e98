// File F1 Load and F2 Merge of the coordinate file: one procedure in two modes. Load replaces
// the tables, merge adds the file's points to them and keeps the line list, the curve table and
// the current file name.
#include "core/coordfile_format.hpp"
#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "surv/functions.hpp"
#include "surv/session_guards.hpp"

namespace qv::surv {

using core::ReadMode;

namespace {

constexpr std::string_view kNotACoordinateFile = "NOT A COORDINATE FILE, PRESS A KEY TO CONTINUE";

// Load mode: the job starts afresh from the file (the last angle code is kept, as the next
// computation may still mean "same as before").
void empty_for_load(core::Job& job) {
  const int code = job.last_code;
  job.clear_tables();
  job.last_code = code;
  clear_plot_view(job);
}

// The coordinate file read through the load dialogue; the tables take it in.
class CoordinateRead {
 public:
  CoordinateRead(Context& ctx, ReadMode mode)
      : ctx_(ctx),
        job_(ctx.job),
        mode_(mode),
        merge_(mode == ReadMode::Merge),
        occupied_(ctx.job.occupied) {}

  core::TakeStep take(const std::string& name, const std::string& bytes) {
    core::print_load_note(ctx_, std::string(merge_ ? "      MERGING COORDINATE FILE NAMED "
                                                   : "      USING COORDINATE FILE NAMED ") +
                                    name + ".QVC");
    const core::CoordRecords records = core::parse_coordinate_file(bytes, job_.maxpt, mode_);
    if (records.nothing_readable()) {
      // Nothing in it could be read: the tables stay as they are.
      core::message_and_key(ctx_, records.blank ? core::kFileIsEmpty : kNotACoordinateFile);
      return core::TakeStep::Again;
    }
    take_in(records);
    return core::TakeStep::Taken;
  }

 private:
  void take_in(const core::CoordRecords& records);

  Context& ctx_;
  core::Job& job_;
  const ReadMode mode_;
  const bool merge_;
  const int occupied_;
};

void CoordinateRead::take_in(const core::CoordRecords& records) {
  if (!merge_) empty_for_load(job_);
  core::store_records(records, job_, mode_);
  if (records.skipped > 0) core::message_and_key(ctx_, core::skipped_text(records));
  if (merge_) {
    job_.occupied = occupied_;
    core::RestoreScreen(ctx_, core::Buffer::Overlay);
    return;
  }
  ctx_.ink(core::Ink::Normal);
  ctx_.screen.clear();
  core::draw_frame(ctx_);  // the framing saves the new frame and shows the File menu
}

void read_coordinates(Context& ctx, ReadMode mode) {
  const bool merge = mode == ReadMode::Merge;
  core::FunctionFrame frame(ctx, merge ? "MERGE COOR FIL" : "LOAD COOR FILE");
  const core::TrapOff help(ctx.keys, core::kAltH);
  if (ctx.job.occupied != 0) {
    ctx.keys.beep();
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1,
                 merge ? "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  "
                       : "EXISTING COORDINATES WILL BE LOST, ARE YOU SURE (Y/N)?  ");
    if (!ctx.in.read_yes_no().is("Y")) return;
  }
  const core::TrapOff plot(ctx.keys, core::kAltG);
  core::SaveScreen(ctx, core::Buffer::Overlay);
  CoordinateRead read(ctx, mode);
  const core::LoadDialog dialog{
      .dir = ctx.job.coord_dir,
      .pattern = "*.QVC",
      .none = "NO COORDINATE FILES ARE PRESENT",
      .extension = ".QVC",
      .loading = merge ? "MERGING COORDINATE FILE" : "LOADING COORDINATE FILE",
      // The name now stands for a file of the coordinate directory (a merge keeps the name).
      .named_file = !merge,
  };
  const core::LoadOutcome outcome = core::run_load_dialog(
      ctx, dialog, [&read](const std::string& name, const std::string& bytes) {
        return read.take(name, bytes);
      });
  if (outcome != core::LoadOutcome::Loaded) core::RestoreScreen(ctx, core::Buffer::Overlay);
}

}  // namespace

void load_coordinates(Context& ctx) {
  read_coordinates(ctx, ReadMode::Load);
}

void merge_coordinates(Context& ctx) {
  const KeptFileName kept(ctx.job);
  read_coordinates(ctx, ReadMode::Merge);
}

}  // namespace qv::surv
