#include "bal/course_edits.hpp"

namespace qv::bal {

namespace {

void put(CourseList& c, std::size_t k, const Leg& leg) {
  c.code[k] = leg.code;
  c.angle[k] = leg.angle;
  c.distance[k] = leg.distance;
  c.point[k] = leg.point;
}

Leg get(const CourseList& c, std::size_t k) {
  return {c.code[k], c.angle[k], c.distance[k], c.point[k]};
}

}  // namespace

bool insert_leg(CourseList& courses, int at, const Leg& leg) {
  if (courses.count >= kCourseCapacity || at < 1 || at > courses.count + 1) return false;
  for (int i = courses.count; i >= at; --i)
    put(courses, static_cast<std::size_t>(i + 1), get(courses, static_cast<std::size_t>(i)));
  put(courses, static_cast<std::size_t>(at), leg);
  ++courses.count;
  return true;
}

Leg remove_leg(CourseList& courses, int at) {
  if (at < 1 || at > courses.count) return {};
  const Leg removed = get(courses, static_cast<std::size_t>(at));
  for (int i = at; i < kCourseCapacity; ++i)
    put(courses, static_cast<std::size_t>(i), get(courses, static_cast<std::size_t>(i + 1)));
  put(courses, static_cast<std::size_t>(kCourseCapacity), {});
  --courses.count;
  return removed;
}

bool uses_point(const CourseList& courses, int p) {
  if (p == courses.start_point || p == courses.closing_point) return true;
  for (int i = 1; i <= courses.count; ++i)
    if (courses.point[static_cast<std::size_t>(i)] == p) return true;
  return false;
}

}  // namespace qv::bal
