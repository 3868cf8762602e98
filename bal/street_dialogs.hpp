// What the street functions of the Road menu (tee and cross intersections, cul-de-sac, knuckle)
// share: the given-point and new-block prompts, the storing of a layout and its report.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bal/streets.hpp"
#include "core/context.hpp"
#include "core/prompts.hpp"
#include "core/steps.hpp"

namespace qv::bal::road {

using core::Context;

// Widths and radii are typed into fields of this many characters.
inline constexpr int kSizeWidth = 7;

// The occupied point and the current azimuth, put back when the function ends however it ends.
class KeepOccupied {
 public:
  explicit KeepOccupied(core::Job& job)
      : job_(job), occupied_(job.occupied), azimuth_(job.last_azimuth) {}
  ~KeepOccupied() {
    job_.occupied = occupied_;
    job_.last_azimuth = azimuth_;
  }
  KeepOccupied(const KeepOccupied&) = delete;
  KeepOccupied& operator=(const KeepOccupied&) = delete;

 private:
  core::Job& job_;
  int occupied_;
  double azimuth_;
};

// A prompt for a given point: "0" is the occupied point only at the first (`zero_ok`), "+" is
// refused, a missing point is said under the prompt's column. Esc blanks the prompt.
core::PointReply given_point(Context& ctx, int row, int col, std::string_view text, bool zero_ok);

// A P.O.T. of a street leaving the given point `from`, as one step of a dialogue: a point on
// `from` itself gives the street no direction, so it beeps and is asked again.
core::Go pot_point(Context& ctx, int row, int col, std::string_view text, int from, int& into);

// "First New Point #: " on row 23 for a block of `size` numbers: "0" and "+" are refused, a
// block past MAXPT gets "CANNOT USE POINT # >", a block holding a stored point asks "PTS
// BETWEEN ... WILL BE LOST, CONTINUE (Y/N)? " (N or Esc asks the number again). A block over
// `keep`, a given point the layout goes on naming as a radius point, is then refused with the
// beep.
core::Go first_new_point(Context& ctx, int size, int& first, int keep = 0);

// A width or radius as one step of a dialogue: 0 or less beeps and is asked again.
core::Go size_step(Context& ctx, int row, int col, std::string_view prompt, double& into);

// "Street (half) Width: " (row 24, column 30) of a bulb: a width not below the bulb radius is
// refused with "CANNOT BE > = BULB RADIUS".
core::Go street_width(Context& ctx, double bulb_radius, float& into);

// How a layout is stored and reported.
struct LayoutReport {
  std::string_view heading;
  // The label of each curve's first point line, in order, for the curves that do not start at
  // the end of the curve before (their start was just reported as its end).
  std::vector<std::string_view> labels;
  int given_rp = 0;             // the point a kGivenPoint radius point stands for
  bool describe_given = false;  // whether that point is described "RP"
};

// Stores the layout's points from `first` on (described "PC" and "RP" while the description
// toggle is on), then reports each curve and records it while LINES is on.
void store_and_report(Context& ctx, const StreetLayout& layout, int first,
                      const LayoutReport& report);

}  // namespace qv::bal::road
