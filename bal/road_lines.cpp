#include "bal/road_lines.hpp"

#include "bal/profile.hpp"
#include "core/entry.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"

namespace qv::bal::road {

std::optional<double> number_field(Context& ctx, int row, int col, std::string_view prompt,
                                   int width) {
  const std::optional<double> v = core::number_prompt(ctx, row, col, prompt, width);
  if (!v) core::blank_prompt(ctx, row, col, static_cast<int>(prompt.size()) + width);
  return v;
}

std::optional<double> checked_field(Context& ctx, int row, int col, std::string_view prompt,
                                    int width, const std::function<core::Verdict(double)>& rule) {
  const std::optional<double> v =
      core::checked_number(ctx, {.row = row, .col = col, .prompt = prompt, .width = width}, rule);
  if (!v) core::blank_prompt(ctx, row, col, static_cast<int>(prompt.size()) + width);
  return v;
}

std::optional<double> grade_field(Context& ctx, int row, int col, std::string_view prompt,
                                  int width) {
  return checked_field(ctx, row, col, prompt, width, [](double g) {
    return check_grade(g) == ProfileFault::None ? core::Verdict::fine()
                                                : core::Verdict::say("FT/FT, NOT PERCENT");
  });
}

std::optional<double> positive_field(Context& ctx, int row, int col, std::string_view prompt,
                                     int width) {
  return checked_field(ctx, row, col, prompt, width, [](double v) {
    return v > 0.0 ? core::Verdict::fine() : core::Verdict::beep();
  });
}

std::optional<float> interval_field(Context& ctx, int row) {
  const std::optional<double> v =
      checked_field(ctx, row, 1, "Stationing Interval: ", kIntervalWidth, [](double typed) {
        return check_interval(static_cast<float>(typed)) == ProfileFault::None
                   ? core::Verdict::fine()
                   : core::Verdict::beep();
      });
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

void line(Context& ctx, std::string_view text, int col) {
  core::result_line(ctx, text, col);
  core::print_line(
      ctx, std::string(static_cast<std::size_t>(3 + col - kHeadingCol), ' ') + std::string(text));
}

void heading(Context& ctx, std::string_view text, int threshold) {
  core::result_line(ctx, text, kHeadingCol);
  core::print_block(ctx, {"", "   " + std::string(text)}, threshold);
}

void station_line(Context& ctx, double station, double elevation) {
  line(ctx, kStationLine.format({station, elevation}), kStationCol);
}

std::optional<char> autostationing_question(Context& ctx, int row, int hint_row) {
  ctx.clear_row(row);
  ctx.print_at(hint_row, 1, core::kEscHint);
  ctx.print_at(row, 1, "Autostationing or Elevation at specified station (A/E)?  ");
  const core::Answer a = ctx.in.read_choice("AE");
  ctx.clear_row(row);
  if (a.esc) return std::nullopt;
  return a.text[0];
}

void clear_prompts(Context& ctx) {
  for (int row = core::kMessageRow; row <= core::kBottomRow; ++row)
    ctx.clear_row(row);
}

}  // namespace qv::bal::road
