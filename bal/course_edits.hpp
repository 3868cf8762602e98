// Changes to the course list that the course editing makes: a course put in at a number, the
// courses after it moving up, and a course taken out, the courses after it moving down.
#pragma once

#include "bal/adjust.hpp"
#include "bal/courses.hpp"

namespace qv::bal {

// Puts `leg` in as course `at` (1..count + 1); the courses from `at` on move up one slot.
// Refused (false, nothing changed) when the list is full or `at` is out of range.
bool insert_leg(CourseList& courses, int at, const Leg& leg);

// Takes out course `at` (1..count) and returns it; the courses after it move down one slot and
// the last slot is emptied. Out of range: nothing changes and the returned course is empty.
Leg remove_leg(CourseList& courses, int at);

// Whether point `p` is used by any course of the list, or as its starting or closing point.
bool uses_point(const CourseList& courses, int p);

}  // namespace qv::bal
