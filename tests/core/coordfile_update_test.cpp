#include "core/coordfile_update.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/coordfile_format.hpp"
#include "platform/headless.hpp"
#include "points.hpp"

namespace qv::core {
namespace {

using test::place;

TEST(MergePoints, IncomingCoordinatesOverTheJobWhichKeepsItsOwnExtras) {
  Job into(20), incoming(20);
  place(into, 1, 100.0, 200.0, 10.5f, "IP");    // held by both: keeps its elevation, description
  place(into, 2, 110.0, 210.0);                 // held by both, nothing to keep
  place(into, 3, 120.0, 220.0, 12.0f, "TREE");  // not among the incoming
  place(into, 4, 0.0, 230.0, 0.0f, "E-ONLY");   // stored by its easting alone
  into.lines[1] = 1;
  into.lines[2] = 3;
  into.lines[3] = -1;
  into.next_line = 4;
  place(incoming, 1, 101.0, 201.0, 99.0f, "NEW-IP");
  place(incoming, 2, 111.0, 211.0, 0.0f, "STA");
  place(incoming, 4, 131.0, 231.0, 13.0f, "HUB");
  place(incoming, 5, 141.0, 241.0, 14.0f, "PK");  // new to the job: takes its extras
  incoming.lines[1] = 2;
  incoming.lines[2] = 5;
  incoming.lines[3] = -1;
  incoming.next_line = 4;
  const Job before = into;
  merge_points(incoming, into);
  const struct {
    int p;
    double n, e;
    float elevation;
    const char* description;
  } expected[] = {{1, 101.0, 201.0, 10.5f, "IP"},   {2, 111.0, 211.0, 0.0f, ""},
                  {3, 120.0, 220.0, 12.0f, "TREE"}, {4, 131.0, 231.0, 0.0f, "E-ONLY"},
                  {5, 141.0, 241.0, 14.0f, "PK"},   {6, 0.0, 0.0, 0.0f, ""}};
  for (const auto& x : expected) {
    SCOPED_TRACE(x.p);
    EXPECT_EQ(into.northing[x.p], x.n);
    EXPECT_EQ(into.easting[x.p], x.e);
    EXPECT_EQ(into.elevation[x.p], x.elevation);
    EXPECT_EQ(into.description[x.p], x.description);
  }
  EXPECT_EQ(into.lines, before.lines);
  EXPECT_EQ(into.next_line, before.next_line);
}

Job two_points() {
  Job job(20);
  place(job, 1, 100.0, 200.0);
  place(job, 2, 110.0, 210.0);
  return job;
}

TEST(CoordUpdate, EveryBackupNameTakenIsRefusedAndNothingIsWritten) {
  platform::MemoryFileSystem files;
  files.files["JOB.QVC"] = "old";
  files.files["JOB.BAK"] = "kept";
  for (int n = 1; n <= 99; ++n)
    files.files[std::string("JOB.B") + (n < 10 ? "0" : "") + std::to_string(n)] = "kept";
  const auto plan = plan_update(files, "JOB.QVC", two_points(), Existing::Replace);
  ASSERT_TRUE(std::holds_alternative<UpdateRefused>(plan));
  EXPECT_EQ(std::get<UpdateRefused>(plan).why, UpdateRefusal::NoBackupName);
  files.files.erase("JOB.B57");
  const auto free = plan_update(files, "JOB.QVC", two_points(), Existing::Replace);
  ASSERT_TRUE(std::holds_alternative<CoordUpdate>(free));
  EXPECT_EQ(std::get<CoordUpdate>(free).backup, "JOB.B57");
  EXPECT_EQ(files.files["JOB.QVC"], "old");
  EXPECT_EQ(files.files.count("JOB.B57"), 0u);
}

TEST(CoordUpdate, AFileThatCannotBeWrittenTakesItsBackupAway) {
  struct FailingSecondWrite : platform::MemoryFileSystem {
    int left = 1;
    FileStatus write(const std::string& path, std::string_view bytes) override {
      if (left-- <= 0) return {FileError::DiskFull, "No space left on device"};
      return MemoryFileSystem::write(path, bytes);
    }
  } files;
  files.files["dir/JOB.QVC"] = "old";
  const auto plan = plan_update(files, "dir/JOB.QVC", two_points(), Existing::Replace);
  ASSERT_TRUE(std::holds_alternative<CoordUpdate>(plan));
  const CoordUpdate& u = std::get<CoordUpdate>(plan);
  EXPECT_EQ(u.backup, "dir/JOB.BAK");
  const UpdateWritten w = write_update(files, u);
  EXPECT_EQ(w.status.error, FileError::DiskFull);
  EXPECT_EQ(w.failed_path, "dir/JOB.QVC");
  EXPECT_EQ(files.files["dir/JOB.QVC"], "old");
  EXPECT_EQ(files.files.count("dir/JOB.BAK"), 0u);
}

TEST(CoordUpdate, AMergeLeavesOutWhatTheOldFileCouldNotReadAndSaysSo) {
  platform::MemoryFileSystem files;
  Job old(20);
  place(old, 7, 500.0, 600.0, 1.5f, "MON");
  files.files["JOB.QVC"] = coordinate_file_text(old) + "junk\r\n";
  const auto plan = plan_update(files, "JOB.QVC", two_points(), Existing::Merge);
  ASSERT_TRUE(std::holds_alternative<CoordUpdate>(plan));
  const CoordUpdate& u = std::get<CoordUpdate>(plan);
  EXPECT_EQ(u.done, Existing::Merge);
  EXPECT_GT(u.skipped, 0);
  Job merged(20);
  store_records(parse_coordinate_file(u.text, 20, ReadMode::Load), merged, ReadMode::Load);
  EXPECT_EQ(merged.northing[7], 500.0);
  EXPECT_EQ(merged.description[7], "MON");
  EXPECT_EQ(merged.northing[2], 110.0);
  ASSERT_TRUE(write_update(files, u).status.ok());
  EXPECT_EQ(files.files["JOB.BAK"], coordinate_file_text(old) + "junk\r\n");
}

}  // namespace
}  // namespace qv::core
