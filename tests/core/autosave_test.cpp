#include "core/autosave.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "core/coordfile_format.hpp"
#include "failing_file_ops.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::core {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::milliseconds;

TEST(SameRecovery, EveryKeptTableCountsAndNothingElse) {
  const struct {
    const char* what;
    std::function<void(Job&)> change;
    bool kept;
  } cases[] = {
      {"northing", [](Job& j) { j.northing[5] = 1.0; }, true},
      {"easting", [](Job& j) { j.easting[20] = -1.0; }, true},
      {"elevation", [](Job& j) { j.elevation[3] = 2.5f; }, true},
      {"description", [](Job& j) { j.description[3] = "IPF"; }, true},
      {"line entry", [](Job& j) { j.lines[1] = 4; }, true},
      {"next line", [](Job& j) { j.next_line = 2; }, true},
      {"curve", [](Job& j) { j.curve_rp[1] = 7; }, true},
      {"next curve", [](Job& j) { j.next_curve = 2; }, true},
      {"coordinate directory", [](Job& j) { j.coord_dir = "A:"; }, true},
      {"occupied point", [](Job& j) { j.occupied = 4; }, false},
      {"toggles", [](Job& j) { j.lines_on = j.zenith_on = true; }, false},
      {"screen", [](Job& j) { j.frame[10] = 'X'; }, false},
      {"file name", [](Job& j) { j.file_name = "JOB"; }, false},
  };
  for (const auto& c : cases) {
    Job a(20);
    Job b(20);
    c.change(b);
    EXPECT_EQ(same_recovery(a, b), !c.kept) << c.what;
  }
  // A NaN stored twice is the same job, so it is not written again at every pass.
  Job a(20);
  a.northing[2] = std::nan("");
  const Job b = a;
  EXPECT_TRUE(same_recovery(a, b));
}

// A session whose runs keep their copy in memory, written as each function ends.
struct KeptSession {
  test::Session s;
  Autosave autosave{s.files, milliseconds(0), Autosave::Writer::Inline};
  KeptSession() { s.autosave = &autosave; }
};

TEST(Autosave, AFunctionThatChangesTheJobIsWrittenAsItEnded) {
  KeptSession k;
  k.s.run("E{F10}7{Enter}5000{Enter}4000{Enter}{Enter}IRON{Enter}{Esc}");
  ASSERT_EQ(k.s.files.files.count("QV-RECOV.QVC"), 1u);
  EXPECT_EQ(k.s.files.files["QV-RECOV.QVC"], coordinate_file_text(k.s.job));
  EXPECT_EQ(k.autosave.written(), 1);
  // Listing and moving about the menus change nothing: nothing is written again.
  k.s.run("{F8}{Esc}CFE{Alt-Z}{Alt-Z}");
  EXPECT_EQ(k.autosave.written(), 1);
  // The next change goes over the same file.
  k.s.run("E{F10}8{Enter}5100{Enter}4100{Enter}{Enter}{Enter}{Esc}");
  EXPECT_EQ(k.autosave.written(), 2);
  EXPECT_EQ(k.s.files.files["QV-RECOV.QVC"], coordinate_file_text(k.s.job));
  EXPECT_EQ(k.s.files.files.count("QV-RECO1.QVC"), 0u);
}

TEST(Autosave, AnEmptyJobTakesNoFileAndOneEmptiedAgainLosesIt) {
  KeptSession k;
  k.s.run("CFE{F8}{Esc}");
  EXPECT_TRUE(k.s.files.files.empty());
  test::place(k.s.job, 3, 30.0, 40.0);
  k.s.run("");
  EXPECT_EQ(k.s.files.files.count("QV-RECOV.QVC"), 1u);
  k.s.run("F{F9}Y");  // reset
  EXPECT_TRUE(k.s.files.files.empty());
  EXPECT_FALSE(k.autosave.file().has_value());
}

TEST(Autosave, AQuitRemovesItSavedOrNot) {
  for (const char* quit : {"QYN", "QYYJOB{Enter}"}) {
    KeptSession k;
    test::place(k.s.job, 3, 30.0, 40.0);
    k.s.run(std::string("E{F10}4{Enter}1{Enter}2{Enter}{Enter}{Enter}{Esc}") + quit);
    EXPECT_TRUE(k.s.ended) << quit;
    EXPECT_EQ(k.s.files.files.count("QV-RECOV.QVC"), 0u) << quit;
    EXPECT_FALSE(k.autosave.file().has_value());
  }
}

TEST(Autosave, ARecoveryFileLeftThereIsPassedOverAndOursIsTheOneOffered) {
  KeptSession k;
  k.s.files.files["QV-RECOV.QVC"] = " 1    1.00000000    1.00000000\r\n0 0 0\r\n0 -1 0\r\n-999\r\n";
  // A headless first start says where the old one is and leaves it.
  k.s.run("E{F10}7{Enter}5000{Enter}4000{Enter}{Enter}{Enter}{Esc}");
  EXPECT_NE(k.s.said().find("QV-RECOV.QVC"), std::string::npos);
  ASSERT_EQ(k.autosave.file(), (RecoveryFile{"", "QV-RECO1.QVC", false}));
  EXPECT_EQ(k.s.files.files["QV-RECO1.QVC"], coordinate_file_text(k.s.job));
  // Killed now: the next start offers the newest, ours.
  const auto found = find_recovery_files(k.s.files, "");
  EXPECT_EQ(offered_recovery(found).name, "QV-RECO1.QVC");
}

TEST(Autosave, TheCopyFollowsTheCoordinateDirectory) {
  KeptSession k;
  test::place(k.s.job, 3, 30.0, 40.0);
  k.s.run("");
  ASSERT_EQ(k.s.files.files.count("QV-RECOV.QVC"), 1u);
  k.s.job.coord_dir = "A:";
  k.s.run("");
  EXPECT_EQ(k.s.files.files.count("QV-RECOV.QVC"), 0u);
  EXPECT_EQ(k.s.files.files.count("A/QV-RECOV.QVC"), 1u);
}

// A temporary folder on the host, removed with what is in it.
struct Folder {
  const test::TempFolder temp{"qv-autosave"};
  const fs::path path = temp.path();
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Host files with the coordinate directory "A:" in `folder`.
struct HostA {
  explicit HostA(const Folder& folder) { ::setenv("QV_DRIVE_A", folder.path.c_str(), 1); }
  ~HostA() { ::unsetenv("QV_DRIVE_A"); }
  platform::HostFileSystem files;
};

Job job_with(int p) {
  Job job(50);
  job.coord_dir = "A:";
  test::place(job, p, 1000.0 + p, 2000.0 + p);
  return job;
}

TEST(AutosaveThread, WritesOffTheCallerAndCoalescesWithinTheInterval) {
  Folder folder;
  HostA host(folder);
  Job job = job_with(1);
  {
    Autosave autosave(host.files, hours(1));
    autosave.check(job);
    autosave.flush();
    ASSERT_EQ(folder.names(), std::vector<std::string>{"QV-RECOV.QVC"});
    EXPECT_EQ(host.files.read((folder.path / "QV-RECOV.QVC").string()).bytes,
              coordinate_file_text(job));
    // Within the interval the later copies wait; each replaces the one before.
    for (int p = 2; p <= 5; ++p) {
      test::place(job, p, 1000.0 + p, 2000.0 + p);
      autosave.check(job);
    }
    EXPECT_EQ(autosave.written(), 1);
    // A signal now: the job as it is goes into the same file, the waiting copy is dropped.
    const Recovery r = autosave.write_now(job);
    EXPECT_EQ(r.file, (RecoveryFile{"A:", "QV-RECOV.QVC", false}));
    EXPECT_EQ(autosave.written(), 2);
  }
  {
    // Emptied with the copy still to come: the signal takes the old copy away.
    Autosave autosave(host.files, hours(1));
    autosave.check(job_with(7));
    autosave.flush();
    autosave.check(Job(50));
    EXPECT_EQ(folder.names().size(), 2u);
    EXPECT_FALSE(autosave.write_now(Job(50)).written);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"QV-RECOV.QVC"});
  }
  // Kept when the run ends without a quit, no temporary file beside it.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"QV-RECOV.QVC"});
  EXPECT_EQ(host.files.read((folder.path / "QV-RECOV.QVC").string()).bytes,
            coordinate_file_text(job));
}

TEST(AutosaveThread, TwoProgramsInOneFolderKeepOneFileEach) {
  Folder folder;
  HostA host(folder);
  const Job one = job_with(1);
  const Job two = job_with(2);
  Autosave a(host.files, milliseconds(0));
  Autosave b(host.files, milliseconds(0));
  a.check(one);
  b.check(two);
  a.flush();
  b.flush();
  ASSERT_TRUE(a.file() && b.file());
  EXPECT_NE(a.file()->name, b.file()->name);
  EXPECT_EQ(host.files.read(host.files.path("A:", a.file()->name)).bytes,
            coordinate_file_text(one));
  EXPECT_EQ(host.files.read(host.files.path("A:", b.file()->name)).bytes,
            coordinate_file_text(two));
  a.discard();
  EXPECT_EQ(folder.names(), std::vector<std::string>{b.file()->name});
}

TEST(AutosaveThread, ARunningProgramsCopyIsNotOfferedOnceItEndsItIs) {
  Folder folder;
  HostA host(folder);
  {
    Autosave running(host.files, milliseconds(0));
    running.check(job_with(1));
    running.flush();
    ASSERT_TRUE(running.file().has_value());
    EXPECT_TRUE(host.files.held(host.files.path("A:", "QV-RECOV.QVC")));
    EXPECT_TRUE(find_recovery_files(host.files, "A:").empty());
  }
  // Ended without a quit (a kill lets the hold go as well): the next start offers it.
  EXPECT_FALSE(host.files.held(host.files.path("A:", "QV-RECOV.QVC")));
  EXPECT_EQ(find_recovery_files(host.files, "A:"),
            (std::vector<RecoveryFile>{{"A:", "QV-RECOV.QVC", false}}));
}

TEST(HostWriteNew, GivesTheNameToOneWriterOnly) {
  Folder folder;
  platform::HostFileSystem files;
  const std::string path = (folder.path / "QV-RECOV.QVC").string();
  std::vector<FileStatus> status(8);
  std::vector<std::thread> writers;
  for (std::size_t i = 0; i < status.size(); ++i)
    writers.emplace_back(
        [&, i] { status[i] = files.write_new(path, "writer " + std::to_string(i)); });
  for (std::thread& w : writers)
    w.join();
  int won = -1;
  for (std::size_t i = 0; i < status.size(); ++i) {
    if (status[i].ok()) {
      EXPECT_EQ(won, -1) << "two writers took the name";
      won = static_cast<int>(i);
    } else {
      EXPECT_EQ(status[i].error, FileError::Denied);
    }
  }
  ASSERT_GE(won, 0);
  EXPECT_EQ(files.read(path).bytes, "writer " + std::to_string(won));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"QV-RECOV.QVC"});
  EXPECT_TRUE(files.remove(path).ok());
  EXPECT_EQ(files.remove(path).error, FileError::NotFound);
}

// The job a recovery would find in memory files: the copy, then its journal replayed over it.
Job recovered_from(platform::MemoryFileSystem& files, const std::string& copy, int maxpt) {
  Job job(maxpt);
  store_records(parse_coordinate_file(files.files[copy], job.maxpt, ReadMode::Load), job,
                ReadMode::Load);
  const auto journal = files.files.find(journal_name(copy));
  if (journal != files.files.end()) replay_journal(journal->second, job);
  return job;
}

// The same job as far as a coordinate file tells (the copy keeps what a file keeps).
bool same_tables(const Job& a, const Job& b) {
  return coordinate_file_text(a) == coordinate_file_text(b);
}

// How many points a coordinate file's text holds.
int loaded_points(const std::string& text) {
  Job job(100);
  store_records(parse_coordinate_file(text, job.maxpt, ReadMode::Load), job, ReadMode::Load);
  int n = 0;
  for (int p = 1; p <= job.maxpt; ++p)
    n += job.stored(p);
  return n;
}

// A session whose copy is written only when the test says (a writer that has not come round
// yet): what a kill would leave is the copy as first written and the journal.
struct JournalSession {
  test::Session s{100, ""};
  Autosave autosave{s.files, milliseconds(0), Autosave::Writer::Held};
  JournalSession() { s.autosave = &autosave; }
  Job recovered() { return recovered_from(s.files, "QV-RECOV.QVC", 100); }
};

TEST(AutosaveJournal, ATraversesPointsAreKeptAsItStoresThem) {
  JournalSession j;
  // Three courses, the function not left: each point is kept before the next key is read.
  j.s.run(
      "C{F1}1{Enter}5000{Enter}5000{Enter}1{Enter}0{Enter}100{Enter}2{Enter}"
      "{Screen}1{Enter}90{Enter}100{Enter}3{Enter}1{Enter}0{Enter}100{Enter}4{Enter}");
  ASSERT_NE(j.s.job.northing[4], 0.0);
  EXPECT_EQ(j.s.row(22, 1, 10), "Enter Angl") << "still in the traverse";
  // The copy has what the first point left; the journal the rest.
  ASSERT_EQ(j.s.files.files.count("QV-RECOV.QVJ"), 1u);
  EXPECT_EQ(loaded_points(j.s.files.files["QV-RECOV.QVC"]), 1);
  EXPECT_TRUE(same_tables(j.recovered(), j.s.job));
  // The writer comes round: the copy holds it all and the journal begins afresh.
  j.autosave.flush();
  EXPECT_EQ(j.s.files.files["QV-RECOV.QVC"], coordinate_file_text(j.s.job));
  EXPECT_EQ(j.s.files.files.count("QV-RECOV.QVJ"), 0u);
  // Changes after that copy go into a journal of their own.
  j.s.run("C{F1}4{Enter}1{Enter}0{Enter}50{Enter}5{Enter}");
  ASSERT_NE(j.s.job.northing[5], 0.0);
  EXPECT_TRUE(same_tables(j.recovered(), j.s.job));
}

TEST(AutosaveJournal, AQuitOrAnEmptiedJobTakesTheJournalWithTheCopy) {
  for (const char* end : {"QYN", "F{F9}Y"}) {
    JournalSession j;
    j.s.run(
        "E{F10}7{Enter}5000{Enter}4000{Enter}{Enter}{Enter}"
        "8{Enter}5100{Enter}4100{Enter}{Enter}{Enter}{Esc}");
    ASSERT_EQ(j.s.files.files.count("QV-RECOV.QVJ"), 1u) << end;
    j.s.run(end);
    j.autosave.flush();
    EXPECT_EQ(j.s.files.files.count("QV-RECOV.QVC"), 0u) << end;
    EXPECT_EQ(j.s.files.files.count("QV-RECOV.QVJ"), 0u) << end;
  }
}

TEST(AutosaveJournal, TicsAreKeptThoughTheCopyHasNone) {
  JournalSession j;
  test::place(j.s.job, 3, 30.0, 40.0);
  j.s.run("");
  j.s.job.tic_northing[1] = 12.5f;
  j.s.job.tic_easting[1] = 7.25f;
  j.s.job.tic_count = 1;
  j.s.run("");
  Job back = j.recovered();
  EXPECT_EQ(back.tic_count, 1);
  EXPECT_EQ(back.tic_northing[1], 12.5f);
  // The copy caught up: the journal begins afresh with the tics, which it alone keeps.
  j.autosave.flush();
  back = j.recovered();
  EXPECT_EQ(back.tic_count, 1);
  EXPECT_EQ(back.tic_easting[1], 7.25f);
}

// One point edited per run; row 21 once it is stored, at the next point's prompt.
std::string edit(test::Session& s, int p) {
  s.run("E{F10}" + std::to_string(p) + "{Enter}" + std::to_string(5000 + p) + "{Enter}" +
        std::to_string(4000 + p) + "{Enter}{Enter}{Enter}{Screen}{Esc}");
  return s.shot(-1).row(21, 1, 59);
}

TEST(AutosaveNews, AFailedCopyIsSaidOnceAndSoIsItsReturn) {
  const std::string failed = "CRASH-SAFE COPY NOT WRITTEN, WRITE REFUSED";
  const std::string again = "CRASH-SAFE COPY WRITTEN AGAIN";
  const struct {
    const char* what;
    Autosave::Writer writer;
    int fails_from, fails_to;  // the edits during which the disk is full
  } cases[] = {
      {"each copy at once", Autosave::Writer::Inline, 1, 3},
      {"the first copy", Autosave::Writer::Held, 1, 3},
      {"the journal", Autosave::Writer::Held, 2, 4},
  };
  for (const auto& c : cases) {
    test::Session s(100, "");
    Autosave autosave(s.files, milliseconds(0), c.writer);
    s.autosave = &autosave;
    std::vector<std::string> said;
    for (int p = 1; p <= 5; ++p) {
      s.files.fail_writes =
          p >= c.fails_from && p < c.fails_to ? FileError::DiskFull : FileError::None;
      said.push_back(edit(s, p));
    }
    auto blank = [](std::string text) { return text.find_first_not_of(' ') == std::string::npos; };
    for (int p = 1; p <= 5; ++p) {
      const std::string& row = said[static_cast<std::size_t>(p - 1)];
      if (p == c.fails_from)
        EXPECT_EQ(row.substr(0, failed.size()), failed) << c.what << ", edit " << p;
      else if (p == c.fails_to)
        EXPECT_EQ(row.substr(0, again.size()), again) << c.what << ", edit " << p;
      else
        EXPECT_TRUE(blank(row)) << c.what << ", edit " << p << ": " << row;
    }
    // Nothing the failure held back is lost once the disk takes it again.
    const Job back = recovered_from(s.files, "QV-RECOV.QVC", 100);
    EXPECT_EQ(coordinate_file_text(back), coordinate_file_text(s.job)) << c.what;
  }
}

TEST(AutosaveJournalFaults, AFailedAppendLosesNothingOnceTheDiskTakesItAgain) {
  // The writer waits an hour: the copy stays as first written and the journal carries every
  // change. One call of the appends fails (or a write is cut short); the next append writes
  // what it could not, and a part of a line it left is passed over.
  using test::Fault;
  int hit = 0;
  for (const Fault fault : {Fault::NoSpace, Fault::IoError, Fault::Short, Fault::Nothing}) {
    for (int at = 1; at <= 12; ++at) {
      Folder folder;
      ::setenv("QV_DRIVE_A", folder.path.c_str(), 1);
      test::FailingFileOps ops(fault, 1 << 30);
      platform::HostFileSystem files(ops);
      Job job = job_with(1);
      bool said = false;
      std::string where;  // the call that failed
      {
        Autosave autosave(files, hours(1));
        autosave.check(job);
        ops.fail_from_now(at);
        for (int p = 2; p <= 7; ++p) {
          // The last change comes once the disk takes everything again.
          if (p == 7) {
            where = ops.hit();
            ops.fail_from_now(1 << 30);
          }
          test::place(job, p, 1000.0 + p, 2000.0 + p);
          job.description[static_cast<std::size_t>(p)] = "D" + std::to_string(p);
          autosave.check(job);
          if (const auto news = autosave.news())
            said = said || news->find("NOT") != std::string::npos;
        }
      }
      ::unsetenv("QV_DRIVE_A");
      const std::string what = std::string(test::fault_name(fault)) + " at " + std::to_string(at);
      hit += !where.empty();
      EXPECT_EQ(said, !where.empty()) << what << ": " << where;
      Job back(50);
      store_records(parse_coordinate_file(files.read((folder.path / "QV-RECOV.QVC").string()).bytes,
                                          back.maxpt, ReadMode::Load),
                    back, ReadMode::Load);
      replay_journal(files.read((folder.path / "QV-RECOV.QVJ").string()).bytes, back);
      EXPECT_EQ(coordinate_file_text(back), coordinate_file_text(job)) << what << ": " << where;
    }
  }
  EXPECT_GT(hit, 20);  // the faults fell on the appends
}

// Files in memory whose whole writes can be refused while appends still go.
class WritesRefused : public platform::MemoryFileSystem {
 public:
  FileStatus write(const std::string& path, std::string_view bytes) override {
    if (refuse) return {FileError::NotReady, "drive not ready"};
    return MemoryFileSystem::write(path, bytes);
  }
  bool refuse = false;
};

TEST(AutosaveJournal, ACopyThatCannotMoveKeepsItsJournalGoing) {
  // The coordinate directory changes and the copy cannot be written anywhere: the changes go
  // on into the journal beside the copy where it stands.
  WritesRefused files;
  Autosave autosave(files, milliseconds(0), Autosave::Writer::Held);
  Job job(50);
  test::place(job, 1, 100.0, 200.0);
  autosave.check(job);
  ASSERT_EQ(files.files.count("QV-RECOV.QVC"), 1u);
  files.refuse = true;
  job.coord_dir = "A:";
  test::place(job, 2, 300.0, 400.0);
  autosave.check(job);
  test::place(job, 3, 500.0, 600.0);
  autosave.check(job);
  const std::optional<std::string> news = autosave.news();
  ASSERT_TRUE(news.has_value());
  EXPECT_EQ(*news, "CRASH-SAFE COPY NOT WRITTEN, DRIVE NOT READY");
  EXPECT_EQ(coordinate_file_text(recovered_from(files, "QV-RECOV.QVC", 50)),
            coordinate_file_text(job));
  // The folder takes it again: the copy moves there, and its journal with it.
  files.refuse = false;
  test::place(job, 4, 700.0, 800.0);
  autosave.check(job);
  EXPECT_EQ(files.files.count("QV-RECOV.QVC"), 0u);
  EXPECT_EQ(files.files.count("QV-RECOV.QVJ"), 0u);
  EXPECT_EQ(files.files["A/QV-RECOV.QVC"], coordinate_file_text(job));
  EXPECT_EQ(autosave.news(), std::optional<std::string>("CRASH-SAFE COPY WRITTEN AGAIN"));
}

}  // namespace
}  // namespace qv::core
