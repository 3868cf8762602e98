#include "bal/course_edits.hpp"

#include <gtest/gtest.h>

namespace qv::bal {
namespace {

CourseList five() {
  CourseList c;
  c.start_point = 1;
  c.closing_point = 1;
  for (int i = 1; i <= 5; ++i)
    c.add(7, 90.0 + i, 10.0 * i, i + 1);
  return c;
}

TEST(InsertLeg, AsCourseThreeOfFive) {
  CourseList c = five();
  ASSERT_TRUE(insert_leg(c, 3, {9, 1.5, 7.0, 20}));
  EXPECT_EQ(c.count, 6);
  EXPECT_EQ(c.point[3], 20);
  EXPECT_EQ(c.code[3], 9);
  EXPECT_EQ(c.angle[3], 1.5);
  EXPECT_EQ(c.distance[3], 7.0);
  // The old courses 3 to 5 are 4 to 6.
  for (int i = 4; i <= 6; ++i) {
    EXPECT_EQ(c.point[static_cast<std::size_t>(i)], i) << i;
    EXPECT_EQ(c.distance[static_cast<std::size_t>(i)], 10.0 * (i - 1)) << i;
  }
  EXPECT_EQ(c.point[2], 3);
}

TEST(InsertLeg, AppendsAndRefusesWhatDoesNotFit) {
  CourseList c = five();
  EXPECT_TRUE(insert_leg(c, 6, {1, 0.0, 1.0, 30}));
  EXPECT_EQ(c.count, 6);
  EXPECT_EQ(c.point[6], 30);
  EXPECT_FALSE(insert_leg(c, 8, {1, 0.0, 1.0, 31}));
  EXPECT_FALSE(insert_leg(c, 0, {1, 0.0, 1.0, 31}));
  EXPECT_EQ(c.count, 6);
  CourseList full;
  for (int i = 1; i <= kCourseCapacity; ++i)
    full.add(7, 180.0, 1.0, i + 1);
  EXPECT_FALSE(insert_leg(full, 50, {1, 0.0, 1.0, 500}));
  EXPECT_EQ(full.count, kCourseCapacity);
  EXPECT_EQ(full.point[100], 101);  // nothing dropped off
}

TEST(RemoveLeg, FirstCourseAndTheLastSlot) {
  CourseList c = five();
  const Leg gone = remove_leg(c, 1);
  EXPECT_EQ(gone.point, 2);
  EXPECT_EQ(gone.distance, 10.0);
  EXPECT_EQ(c.count, 4);
  EXPECT_EQ(c.point[1], 3);
  EXPECT_EQ(c.point[4], 6);
  EXPECT_EQ(c.point[5], 0);
  EXPECT_EQ(c.start_point, 1);

  CourseList full;
  for (int i = 1; i <= kCourseCapacity; ++i)
    full.add(7, 180.0, 1.0, i + 1);
  remove_leg(full, 100);
  EXPECT_EQ(full.count, 99);
  EXPECT_EQ(full.code[100], 0);
  EXPECT_EQ(full.angle[100], 0.0);
  EXPECT_EQ(full.distance[100], 0.0);
  EXPECT_EQ(full.point[100], 0);
}

TEST(RemoveLeg, OutOfRangeChangesNothing) {
  CourseList c = five();
  for (int at : {0, 6, -1}) {
    const Leg gone = remove_leg(c, at);
    EXPECT_EQ(gone.point, 0) << at;
    EXPECT_EQ(c.count, 5) << at;
  }
}

TEST(UsesPoint, CoursesStartAndClosing) {
  CourseList c = five();
  c.closing_point = 40;
  EXPECT_TRUE(uses_point(c, 1));   // start
  EXPECT_TRUE(uses_point(c, 40));  // closing
  EXPECT_TRUE(uses_point(c, 4));   // course 3
  EXPECT_FALSE(uses_point(c, 7));
  remove_leg(c, 3);
  EXPECT_FALSE(uses_point(c, 4));
}

}  // namespace
}  // namespace qv::bal
