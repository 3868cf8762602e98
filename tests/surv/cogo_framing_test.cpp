// The framing of the curve, intersection and rotation functions: their mode names, and F4 (the
// area report) live at their prompts only where the function keeps it; the other function
// keys are refused like any other key in a field.
#include <gtest/gtest.h>

#include "core/context.hpp"
#include "platform/headless.hpp"
#include "surv/functions.hpp"

namespace qv::surv {
namespace {

struct Keyed {
  explicit Keyed(std::string_view keys)
      : console(platform::parse_script(keys).items, nullptr),
        ctx(job, {console, printer, files, clock, shell}) {
    ctx.keys.bind(4, [this] { ++area_reports; });
    ctx.keys.bind(2, [this] { ++inverses; });
    ctx.keys.bind(core::kAltH, [this] { mode = job.mode_name; });
    ctx.keys.enable(core::kAltH, true);
  }
  core::Job job{100};
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{}};
  platform::NullShell shell;
  core::Context ctx;
  int area_reports = 0;
  int inverses = 0;
  std::string mode;
};

TEST(CogoFraming, ModeNamesAndTheAreaKey) {
  struct Case {
    void (*function)(core::Context&);
    const char* mode;  // at the first prompt
    bool keeps_area;
  };
  const Case cases[] = {
      {inscribed_curve, "INSCRIBE CURVE", true},
      {bearing_bearing, "B-B INTER.    ", true},
      {bearing_distance, "B-D INTER.    ", true},
      {distance_distance, "D-D INTER.    ", true},
      {tangent_to_curve, "TAN TO CURVE  ", true},
      // Its name stands only in the status line drawn on entry.
      {rotate_translate, "SELECT        ", false},
  };
  for (const Case& c : cases) {
    Keyed run("{Alt-H}{F4}{F2}{Esc}");
    run.job.occupied = 3;
    c.function(run.ctx);
    EXPECT_EQ(run.mode, c.mode);
    EXPECT_EQ(run.area_reports, c.keeps_area ? 1 : 0) << c.mode;
    EXPECT_EQ(run.inverses, 0) << c.mode;
    EXPECT_EQ(run.console.tones(), c.keeps_area ? 1 : 2) << c.mode;  // refused in the field
    // Esc at the first prompt: the mode goes back and the occupied point stays.
    EXPECT_EQ(run.job.mode_name, "SELECT        ") << c.mode;
    EXPECT_EQ(run.job.occupied, 3) << c.mode;
  }
}

}  // namespace
}  // namespace qv::surv
