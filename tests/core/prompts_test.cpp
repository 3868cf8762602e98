#include "core/prompts.hpp"

#include <gtest/gtest.h>

#include "platform/headless.hpp"

namespace qv::core {
namespace {

// A context that plays `keys` into one prompt.
struct Bench {
  explicit Bench(std::string_view keys)
      : job(50),
        console(platform::parse_script(keys).items, nullptr),
        ctx(job, Devices{console, printer, files, clock, shell}) {}
  Job job;
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{DateTime{}};
  platform::NullShell shell;
  Context ctx;
};

TEST(PointPrompts, ANumberTakenByZeroOrPlusFillsTheField) {
  Bench zero("0");
  zero.job.northing[12] = 1;
  zero.job.occupied = 12;
  const PointReply a = existing_point(zero.ctx, {22, 1, "Inverse FROM Point #: "});
  EXPECT_EQ(a.point, 12);
  // The field starts at column 23; the number's leading blank sits on the prompt's last one.
  EXPECT_EQ(zero.ctx.screen.text(22, 1, 26), "Inverse FROM Point #: 12  ");

  Bench plus("+");
  const PointReply b = new_point(plus.ctx, {24, 1, "Next Point #: "}, 7);
  EXPECT_EQ(b.point, 8);
  EXPECT_EQ(plus.ctx.screen.text(24, 1, 18), "Next Point #: 8   ");
}

TEST(PointPrompts, NewPointOverwriteQuestion) {
  Bench b("5{Enter}N6{Enter}");
  b.job.northing[5] = 1;
  const PointReply r = new_point(b.ctx, {24, 1, "Next Point #: "}, 0);
  EXPECT_EQ(r.point, 6);
  EXPECT_EQ(b.console.beeps(), 1);
  EXPECT_EQ(b.ctx.screen.text(21, 1, 31), std::string(31, ' '));
}

TEST(RecallBearing, FromAPointToItself) {
  Bench b("5{Enter}5{Enter}");
  b.job.northing[5] = 100;
  b.job.easting[5] = 100;
  const BearingReply r = recall_bearing(b.ctx, 22, Recall::A);
  EXPECT_FALSE(r.back);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.bearing, 0.0);
  EXPECT_EQ(b.job.last_distance, 0.0);
  EXPECT_EQ(b.ctx.screen.text(22, 1, 35), "Enter Angle Code: 1  Angle:  0.0000");
}

TEST(DescriptionPrompt, EndCurveVariant) {
  Bench empty("{Enter}");
  EXPECT_EQ(description_prompt(empty.ctx, 24, 1, true).text, "EC");
  Bench blank(" ");
  EXPECT_EQ(description_prompt(blank.ctx, 24, 1, true).text, "");
  Bench esc("{Esc}");
  EXPECT_TRUE(description_prompt(esc.ctx, 23, 28).esc);
}

}  // namespace
}  // namespace qv::core
