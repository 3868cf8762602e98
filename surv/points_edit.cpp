// The point editing functions of the Edit menu: Pts edit/enter, Points list, Points avail,
// Points renumber and Points delete (and the File menu's own Points list). Their point lines
// never feed the line list.
#include <algorithm>
#include <string>
#include <utility>

#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"
#include "surv/point_blocks.hpp"

namespace qv::surv {

namespace {

using core::Answer;
using core::Job;

const core::Template kCoordinate("#######.###");
const core::Template kShownCoordinate(":#######.###");
const core::Template kElevation("####.###");
const core::Template kShownElevation(": ####.###");

void clear_prompt_rows(Context& ctx) {
  for (int r = core::kMessageRow; r <= core::kHintRow; ++r)
    ctx.clear_row(r);
}

// A bound of a block of point numbers: any number, whether a point stands there or not; "0"
// and "+" mean nothing here. `clears`: row 21 is cleared after each answer.
core::PointReply block_bound(Context& ctx, int row, int col, std::string_view text, bool clears) {
  core::PointPrompt prompt = core::PointPrompt::range_bound(row, col, text);
  if (clears) prompt.clears = core::Clears::FromMessage;
  return core::existing_point(ctx, prompt);
}

// The last bound, where Enter alone answers Empty: the block of the first alone.
core::PointReply block_end(Context& ctx, int row, int col, std::string_view text) {
  core::PointPrompt prompt = core::PointPrompt::range_bound(row, col, text);
  prompt.empty_ok = true;
  return core::existing_point(ctx, prompt);
}

// Points list and Points avail: a range asked, then the points that exist (list) or the numbers
// that are free (avail) shown.
class Listing {
 public:
  enum class Step { First, Last, Done };

  Listing(Context& ctx, bool free_numbers) : ctx_(ctx), free_numbers_(free_numbers) {}

  core::Go first_point() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const core::PointReply r =
        block_bound(ctx_, core::kPromptRow, 1, "First Point to List: ", false);
    if (!r.ok()) return core::leave();
    first_ = r.point;
    return core::next();
  }

  core::Go last_point() {
    const std::string text = "Last Point # (" + core::integer_text(first_) + "): ";
    const core::PointReply r = block_end(ctx_, core::kPromptRow, 30, text);
    if (r.kind == core::PointReply::Kind::Back) {
      ctx_.screen.blank(core::kPromptRow, 30, 30);
      return core::back();
    }
    list(r.kind == core::PointReply::Kind::Empty ? first_ : r.point);
    return core::finish();
  }

 private:
  void list(int last) {
    const Job& job = ctx_.job;
    int lo = first_;
    if (last < lo) std::swap(lo, last);  // a range typed backwards still lists
    for (int p = lo; p <= last; ++p) {
      if (ctx_.keys.poll().kind == core::Key::Kind::Esc) break;
      const bool shown = free_numbers_ ? !job.exists(p) : job.stored(p);
      if (shown) core::point_line(ctx_, p, core::kShownPoint);
    }
    if (!free_numbers_) {
      ctx_.print_at(core::kPromptRow, 1,
                    "Press <Esc> to exit                                     ");
      ctx_.keys.read();
    }
  }

  Context& ctx_;
  const bool free_numbers_;
  int first_ = 0;
};

void run_list(Context& ctx, bool free_numbers) {
  using Step = Listing::Step;
  Listing listing(ctx, free_numbers);
  core::run_steps(Step::First, [&](Step step) {
    switch (step) {
      case Step::First:
        return listing.first_point();
      case Step::Last:
        return listing.last_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  clear_prompt_rows(ctx);
}

void list_points(Context& ctx) {
  core::FunctionFrame frame(ctx, "POINTS LIST   ");
  run_list(ctx, false);
}

// Pts edit/enter: a point's northing, easting, elevation and description, each offered with
// its value, then stored together.
class Editing {
 public:
  enum class Step { Point, Northing, Easting, Elevation, Description, Store, Done };

  explicit Editing(Context& ctx) : ctx_(ctx), job_(ctx.job), started_on_(ctx.job.occupied) {}

  core::Go point();
  core::Go northing();
  core::Go easting();
  core::Go elevation();
  core::Go description();
  core::Go store();

 private:
  Context& ctx_;
  Job& job_;
  const int started_on_;
  // The point's values while they are typed: northing and easting in the current position,
  // elevation and description here; stored together at the end.
  int p_ = 0;
  float elevation_ = 0.0f;
  std::string description_;
};

core::Go Editing::point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  ctx_.screen.blank(core::kPromptRow, 12, 47);
  // A point is edited or entered, never asked about; "0" edits the occupied point.
  core::PointPrompt prompt{core::kPromptRow, 1, "Point #:"};
  prompt.zero = core::Zero::Occupied;
  prompt.ask_overwrite = false;
  prompt.show_taken = false;              // the northing prompt shows it
  prompt.clears = core::Clears::Nothing;  // and clears row 21
  const core::PointReply r = core::new_point(ctx_, prompt, job_.occupied);
  if (!r.ok()) {
    clear_prompt_rows(ctx_);
    const auto o = static_cast<std::size_t>(job_.valid(job_.occupied) ? job_.occupied : 0);
    job_.current_n = job_.northing[o];
    job_.current_e = job_.easting[o];
    return core::leave();
  }
  p_ = r.point;
  job_.occupied = p_;
  const auto i = static_cast<std::size_t>(p_);
  job_.current_n = job_.northing[i];
  job_.current_e = job_.easting[i];
  elevation_ = job_.elevation[i];
  description_ = job_.description[i];
  return core::next();
}

core::Go Editing::northing() {
  // Each asking shows the point and clears the rows under the point prompt and its hint.
  const std::optional<Answer> a = core::ask_until(
      ctx_,
      [&]() -> std::optional<Answer> {
        ctx_.print_at(core::kPromptRow, 1, core::integer_text(p_) + "   ");
        ctx_.clear_row(core::kMessageRow);
        ctx_.clear_row(core::kHintRow);
        ctx_.print_at(core::kPromptRow, 7, "Northing(" + kCoordinate.format(job_.current_n) + "):");
        const Answer typed = ctx_.in.read_number(11, false, /*empty_ok=*/true);
        if (typed.esc) return std::nullopt;
        return typed;
      },
      [&](const Answer& typed) { return core::coordinate_verdict(typed, job_.current_n); });
  if (!a) {
    job_.occupied = started_on_;
    return core::back();
  }
  const double v = a->empty ? job_.current_n : a->value();
  job_.current_n = v;
  ctx_.print_at(core::kPromptRow, 15, kShownCoordinate.format(v) + std::string(29, ' '));
  return core::next();
}

core::Go Editing::easting() {
  const std::string prompt = " Easting(" + kCoordinate.format(job_.current_e) + "):";
  const Answer a = core::point_easting(ctx_, prompt, job_.current_e);
  if (a.esc) {
    ctx_.screen.blank(core::kPromptRow, 26, 34);
    return core::back();
  }
  const double v = a.empty ? job_.current_e : a.value();
  job_.current_e = v;
  ctx_.print_at(core::kPromptRow, 35, kShownCoordinate.format(v));
  ctx_.screen.blank(core::kPromptRow, 47, 13);
  return core::next();
}

core::Go Editing::elevation() {
  ctx_.print_at(core::kHintRow, 1, "Elev.(" + kElevation.format(elevation_) + "): ");
  const Answer a = ctx_.in.read_number(8, false, /*empty_ok=*/true);
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  if (!a.empty) elevation_ = static_cast<float>(a.value());
  ctx_.print_at(core::kHintRow, 6, kShownElevation.format(elevation_));
  ctx_.screen.blank(core::kHintRow, 16, 44);
  return core::next();
}

core::Go Editing::description() {
  ctx_.print_at(core::kHintRow, 27, "Desc.(" + description_ + "):");
  core::TextFlags flags;
  flags.blank_first = true;
  flags.empty_ok = true;
  const Answer a = ctx_.in.read_text(12, flags);
  if (a.esc) {
    ctx_.screen.blank(core::kHintRow, 25, 35);
    return core::back();
  }
  if (!a.empty) description_ = a.text;  // a blank typed first answers "" and clears it
  return core::next();
}

core::Go Editing::store() {
  const auto i = static_cast<std::size_t>(p_);
  job_.put(p_, {job_.current_n, job_.current_e});
  job_.elevation[i] = elevation_;
  job_.description[i] = description_;
  core::point_line(ctx_, p_, core::labelled("Edited to . . ."));
  core::status_line(ctx_);
  return core::to(Step::Point);
}

// Points renumber: a block of points copied to new numbers, the old ones deleted on request.
class Renumbering {
 public:
  enum class Step { First, Last, New, Warn, Renumber, Done };

  explicit Renumbering(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  core::Go first_point();
  core::Go last_point();
  core::Go new_first_point();
  core::Go warning();
  core::Go renumber();

 private:
  // A block typed backwards is the same block.
  int lo() const { return std::min(first_, last_); }
  int hi() const { return std::max(first_, last_); }
  void delete_old(const BlockMove& move);

  Context& ctx_;
  Job& job_;
  int started_on_ = 0;
  int first_ = 0;
  int last_ = 0;
  int new_first_ = 0;
};

core::Go Renumbering::first_point() {
  started_on_ = job_.occupied;
  ctx_.screen.blank(core::kPromptRow, 29, 31);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  const core::PointReply r =
      block_bound(ctx_, core::kPromptRow, 1, "ReNumber FIRST Point #: ", true);
  if (!r.ok()) {
    job_.occupied = started_on_;
    return core::leave();
  }
  first_ = r.point;
  return core::next();
}

core::Go Renumbering::last_point() {
  ctx_.clear_row(core::kHintRow);
  const std::string text = "LAST Point # (" + core::integer_text(first_) + "): ";
  const core::PointReply r = block_end(ctx_, core::kPromptRow, 30, text);
  if (r.kind == core::PointReply::Kind::Back) return core::back();
  if (r.kind == core::PointReply::Kind::Empty) {
    last_ = first_;
    ctx_.print_at(core::kPromptRow, 42, ":" + core::integer_text(first_) + "        ");
  } else {
    last_ = r.point;
  }
  return core::next();
}

core::Go Renumbering::new_first_point() {
  // A message stays only until the next answer.
  const core::PointReply r = block_bound(ctx_, core::kHintRow, 1, "NEW first Point #: ", true);
  if (!r.ok()) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  new_first_ = r.point;
  if (new_first_ - lo() + hi() > job_.maxpt) {
    core::cannot_use_point(ctx_);
    return core::again();
  }
  return core::next();
}

core::Go Renumbering::warning() {
  const int new_last = new_first_ - lo() + hi();
  return core::new_block_ok(ctx_, new_first_, new_last, &core::Job::stored) ? core::next()
                                                                            : core::back();
}

core::Go Renumbering::renumber() {
  const BlockMove move{block_points(job_, lo(), hi()), new_first_ - lo()};
  // Every line is shown from the old block before anything is written over it.
  for (int i : move.moved) {
    const std::string label = "Renumbered to" + core::integer_text(i + move.offset);
    core::point_line(ctx_, i, core::labelled(label));
  }
  copy_block(job_, move);
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kPromptRow, 1, "Done ReNumbering, shall the old points be deleted (Y/N)? ");
  if (ctx_.in.read_yes_no().is("Y")) delete_old(move);
  job_.occupied = started_on_;
  ctx_.print_at(core::kMessageRow, 1, "RENUMBER ANOTHER GROUP OF POINTS?");
  return core::to(Step::First);
}

void Renumbering::delete_old(const BlockMove& move) {
  for (int i : move.moved) {
    switch (old_number_fate(move, i)) {
      case OldNumber::Clear:
        core::point_line(ctx_, i, core::labelled("Deleted"));
        delete_point(job_, i);
        break;
      case OldNumber::KeepPoint:
        core::remove_point_from_drawing(job_, i);
        break;
      case OldNumber::Untouched:
        break;
    }
  }
}

// Points delete: blocks of points deleted, with their lines and curves.
class Deleting {
 public:
  enum class Step { From, To, Done };

  explicit Deleting(Context& ctx) : ctx_(ctx) {}

  core::Go from_point() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const core::PointReply r =
        block_bound(ctx_, core::kPromptRow, 1, "Delete FROM Point #: ", true);
    if (!r.ok()) return core::leave();
    from_ = r.point;
    ctx_.clear_row(core::kHintRow);
    return core::next();
  }

  core::Go to_point() {
    const std::string text = "  TO Point (" + core::integer_text(from_) + "): ";
    const core::PointReply r = block_end(ctx_, core::kPromptRow, 30, text);
    if (r.kind == core::PointReply::Kind::Back) {
      ctx_.screen.blank(core::kPromptRow, 30, 30);
      return core::back();
    }
    int lo = from_;
    int hi = from_;
    if (r.kind == core::PointReply::Kind::Empty)
      ctx_.print_at(core::kPromptRow, 40, ":" + core::integer_text(from_) + "       ");
    else
      hi = r.point;
    if (hi < lo) std::swap(lo, hi);
    delete_block(lo, hi);
    ctx_.print_at(core::kMessageRow, 1, "DELETE ANOTHER GROUP OF POINTS?");
    ctx_.screen.blank(core::kPromptRow, 29, 31);
    return core::to(Step::From);
  }

 private:
  void delete_block(int lo, int hi) {
    const std::string says =
        "DELETING POINTS" + core::integer_text(lo) + "TO" + core::integer_text(hi);
    core::result_line(ctx_, says, 2);
    core::print_line(ctx_, "   " + says);
    for (int p : block_points(ctx_.job, lo, hi))
      delete_point(ctx_.job, p);
  }

  Context& ctx_;
  int from_ = 0;
};

}  // namespace

void points_list(Context& ctx) {
  list_points(ctx);
}

// The same list from the File menu; the frame redraws the menu it was started from.
void file_points_list(Context& ctx) {
  list_points(ctx);
}

void points_available(Context& ctx) {
  core::FunctionFrame frame(ctx, "POINTS AVAIL. ");
  run_list(ctx, true);
}

void points_edit(Context& ctx) {
  core::FunctionFrame frame(ctx, "PTS EDIT/ENTER");
  using Step = Editing::Step;
  Editing edit(ctx);
  core::run_steps(Step::Point, [&](Step step) {
    switch (step) {
      case Step::Point:
        return edit.point();
      case Step::Northing:
        return edit.northing();
      case Step::Easting:
        return edit.easting();
      case Step::Elevation:
        return edit.elevation();
      case Step::Description:
        return edit.description();
      case Step::Store:
        return edit.store();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

void points_renumber(Context& ctx) {
  core::FunctionFrame frame(ctx, "POINT RENUMBER");
  using Step = Renumbering::Step;
  Renumbering renumbering(ctx);
  core::run_steps(Step::First, [&](Step step) {
    switch (step) {
      case Step::First:
        return renumbering.first_point();
      case Step::Last:
        return renumbering.last_point();
      case Step::New:
        return renumbering.new_first_point();
      case Step::Warn:
        return renumbering.warning();
      case Step::Renumber:
        return renumbering.renumber();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  clear_prompt_rows(ctx);
}

void points_delete(Context& ctx) {
  core::FunctionFrame frame(ctx, "POINTS DELETE ");
  using Step = Deleting::Step;
  Deleting deleting(ctx);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return deleting.from_point();
      case Step::To:
        return deleting.to_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  clear_prompt_rows(ctx);
}

}  // namespace qv::surv
