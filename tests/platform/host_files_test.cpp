// The host file system on a real folder, with real failures: a read-only folder and file
// (tried by an unprivileged child when the tests run as root, as root writes anywhere), a write
// cut off by the file-size limit, a folder that is a file, a name too long, a named pipe.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/devices.hpp"
#include "skip.hpp"
#include "temp_folder.hpp"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using core::FileError;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A fresh folder for each test, mapped to drive T:.
class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unprivileged child must be able to reach it.
    fs::permissions(root_, fs::perms::all, fs::perm_options::replace);
    ::setenv("QV_DRIVE_T", root_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QV_DRIVE_T");
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // Names in the folder, hidden ones included (a temporary file left behind would show).
  std::vector<std::string> names(const fs::path& dir) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  const test::TempFolder folder_{"qv-files"};
  const fs::path root_ = folder_.path();
  HostFileSystem files_;
};

// Runs `write` as a user without privileges when the tests run as root, so that permissions
// hold; returns the error it met. -1 when no unprivileged user can be had.
int unprivileged(const std::function<FileError()>& write) {
  if (::geteuid() != 0) return static_cast<int>(write());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(99);
    _exit(static_cast<int>(write()));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) return -1;
  return WEXITSTATUS(status);
}

TEST_F(HostFiles, WriteReadAndNoTemporaryFileLeft) {
  const std::string path = files_.path("T:", "JOB1.QVC");
  EXPECT_EQ(path, root_.string() + "/JOB1.QVC");
  ASSERT_TRUE(files_.write(path, "0 0 0\r\n").ok());
  EXPECT_EQ(slurp(path), "0 0 0\r\n");
  EXPECT_EQ(files_.read(path).bytes, "0 0 0\r\n");
  EXPECT_TRUE(files_.exists(path));
  EXPECT_EQ(names(root_), std::vector<std::string>{"JOB1.QVC"});
}

TEST_F(HostFiles, RenameNeverOverAFile) {
  spit(root_ / "QV-RECOV.QVC", "job");
  spit(root_ / "KEEP.BAK", "mine");
  const std::string from = files_.path("T:", "QV-RECOV.QVC");
  EXPECT_EQ(files_.rename(from, files_.path("T:", "KEEP.BAK")).error, core::FileError::Denied);
  EXPECT_EQ(slurp(root_ / "KEEP.BAK"), "mine");
  EXPECT_TRUE(files_.rename(from, files_.path("T:", "QV-RECOV.BAK")).ok());
  EXPECT_EQ(slurp(root_ / "QV-RECOV.BAK"), "job");
  EXPECT_FALSE(fs::exists(root_ / "QV-RECOV.QVC"));
  EXPECT_EQ(files_.rename(from, files_.path("T:", "X.BAK")).error, core::FileError::NotFound);
}

TEST_F(HostFiles, NamesAreFoundWhateverTheirCase) {
  spit(root_ / "job1.qvc", "lower");
  EXPECT_EQ(files_.path("T:", "JOB1.QVC"), root_.string() + "/job1.qvc");
  // A new file gets the name as typed.
  EXPECT_EQ(files_.path("T:", "New.QVC"), root_.string() + "/New.QVC");
  // Of two that differ in case only, the one typed exactly wins, else always the same one.
  spit(root_ / "JOB1.qvc", "mixed");
  EXPECT_EQ(files_.path("T:", "job1.qvc"), root_.string() + "/job1.qvc");
  EXPECT_EQ(files_.path("T:", "Job1.Qvc"), root_.string() + "/JOB1.qvc");
}

TEST_F(HostFiles, DriveFolderIsMadeWhenFirstWritten) {
  ::setenv("QV_DRIVE_T", (root_ / "drive").c_str(), 1);
  const core::Listing before = files_.listing("T:\\SUB\\", "*.QVC");
  EXPECT_TRUE(before.status.ok());
  EXPECT_TRUE(before.names.empty());
  EXPECT_TRUE(files_.free_space("T:\\SUB\\").has_value());
  ASSERT_TRUE(files_.write(files_.path("T:\\SUB\\", "A.QVC"), "x").ok());
  EXPECT_EQ(slurp(root_ / "drive" / "SUB" / "A.QVC"), "x");
}

TEST_F(HostFiles, DataFolderWithoutADriveVariable) {
  ::unsetenv("QV_DRIVE_T");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string kept = xdg ? xdg : "";
  ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
  EXPECT_EQ(files_.folder("t:"), root_.string() + "/qv-surv/T/");
  EXPECT_EQ(files_.folder("C:\\LEVEL3\\"), root_.string() + "/qv-surv/C/LEVEL3/");
  EXPECT_EQ(files_.folder(""), "");
  if (xdg)
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(HostFiles, ListingLeavesHiddenFilesAndFoldersOut) {
  spit(root_ / "B.QVC", "");
  spit(root_ / "a.qvc", "");
  spit(root_ / ".qv-save-abc123", "");
  spit(root_ / "C.TXT", "");
  fs::create_directory(root_ / "D.QVC");
  const core::Listing l = files_.listing("T:", "*.QVC");
  EXPECT_TRUE(l.status.ok());
  EXPECT_EQ(l.names, (std::vector<std::string>{"B.QVC", "a.qvc"}));
  EXPECT_EQ(files_.list("T:", "*.*").size(), 3u);
}

TEST_F(HostFiles, AFolderThatIsAFileIsNotReady) {
  spit(root_ / "FILE", "");
  ::setenv("QV_DRIVE_T", (root_ / "FILE").c_str(), 1);
  EXPECT_EQ(files_.listing("T:", "*.QVC").status.error, FileError::NotReady);
  EXPECT_EQ(files_.write(files_.path("T:", "A.QVC"), "x").error, FileError::NotReady);
  ::setenv("QV_DRIVE_T", (root_ / "FILE" / "SUB").c_str(), 1);
  EXPECT_EQ(files_.write(files_.path("T:", "A.QVC"), "x").error, FileError::NotReady);
}

TEST_F(HostFiles, ReplacingKeepsPermissionsAndLinks) {
  const fs::path job = root_ / "JOB.QVC";
  spit(job, "old");
  fs::permissions(job, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  ASSERT_TRUE(files_.write(job.string(), "new").ok());
  EXPECT_EQ(slurp(job), "new");
  EXPECT_EQ(fs::status(job).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_directory(root_ / "real");
  spit(root_ / "real" / "TARGET.QVC", "old");
  fs::create_symlink("real/TARGET.QVC", root_ / "LINK.QVC");
  ASSERT_TRUE(files_.write((root_ / "LINK.QVC").string(), "through the link").ok());
  EXPECT_TRUE(fs::is_symlink(root_ / "LINK.QVC"));
  EXPECT_EQ(slurp(root_ / "real" / "TARGET.QVC"), "through the link");
}

TEST_F(HostFiles, AReadOnlyFolderRefusesAndKeepsTheOldFile) {
  const fs::path dir = root_ / "ro";
  fs::create_directory(dir);
  spit(dir / "JOB.QVC", "old");
  fs::permissions(dir,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  HostFileSystem& files = files_;
  const int replaced =
      unprivileged([&] { return files.write((dir / "JOB.QVC").string(), "new").error; });
  if (replaced < 0) QV_SKIP_WITHOUT_TOOL("no unprivileged user to try permissions with");
  EXPECT_EQ(replaced, static_cast<int>(FileError::Denied));
  const int created =
      unprivileged([&] { return files.write((dir / "NEW.QVC").string(), "new").error; });
  EXPECT_EQ(created, static_cast<int>(FileError::Denied));
  EXPECT_EQ(slurp(dir / "JOB.QVC"), "old");
  EXPECT_EQ(names(dir), std::vector<std::string>{"JOB.QVC"});
}

TEST_F(HostFiles, AReadOnlyFileIsNotReplaced) {
  // The folder lets anyone in; only the file is write-protected.
  const fs::path job = root_ / "JOB.QVC";
  spit(job, "old");
  fs::permissions(job, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  HostFileSystem& files = files_;
  const int result = unprivileged([&] { return files.write(job.string(), "new").error; });
  if (result < 0) QV_SKIP_WITHOUT_TOOL("no unprivileged user to try permissions with");
  EXPECT_EQ(result, static_cast<int>(FileError::Denied));
  EXPECT_EQ(slurp(job), "old");
}

TEST_F(HostFiles, AFileWithoutWriteBitsIsNotReplacedWhoeverWrites) {
  // Run as this process's own user, root included, who may write any file.
  const fs::path job = root_ / "JOB.QVC";
  spit(job, "old");
  fs::permissions(job, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  EXPECT_EQ(files_.write(job.string(), "new").error, FileError::Denied);
  EXPECT_EQ(slurp(job), "old");
  EXPECT_EQ(names(root_), std::vector<std::string>{"JOB.QVC"});
  // One write bit is enough for whom it lets write.
  fs::permissions(job, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(files_.write(job.string(), "new").ok());
  EXPECT_EQ(slurp(job), "new");
}

TEST_F(HostFiles, AWriteCutOffLeavesTheOldFile) {
  const fs::path job = root_ / "JOB.QVC";
  spit(job, "old");
  // The file-size limit stops the write part way, as a full disk would.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit {
  }, kept{};
  ::getrlimit(RLIMIT_FSIZE, &kept);
  limit = kept;
  limit.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const core::FileStatus st = files_.write(job.string(), std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &kept);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(st.error, FileError::DiskFull);
  EXPECT_EQ(slurp(job), "old");
  EXPECT_EQ(names(root_), std::vector<std::string>{"JOB.QVC"});
}

// A save killed part way, as a kill or a crash would end it: the file-size limit stops its
// writer with SIGXFSZ. Returns the writer's pid.
pid_t killed_save(HostFileSystem& files, const fs::path& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    files.write(path.string(), std::string(100000, 'x'));
    _exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  return pid;
}

TEST_F(HostFiles, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const pid_t writer = killed_save(files_, root_ / "JOB.QVC");
  // The leftover carries its writer's number.
  const std::vector<std::string> left = names(root_);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(".qv-save-" + std::to_string(writer) + "-", 0), 0u) << left[0];
  ASSERT_TRUE(files_.write((root_ / "OTHER.QVC").string(), "x").ok());
  EXPECT_EQ(names(root_), std::vector<std::string>{"OTHER.QVC"});
}

TEST_F(HostFiles, TheNextStartRemovesThemWhenItListsTheFolder) {
  killed_save(files_, root_ / "JOB.QVC");
  ASSERT_EQ(names(root_).size(), 1u);
  // A first start lists the coordinate directory for recovery files.
  HostFileSystem next_run;
  EXPECT_TRUE(next_run.list("T:", "QV-*.QVC").empty());
  EXPECT_TRUE(names(root_).empty());
}

TEST_F(HostFiles, OnlyLeftoversOfTheProgramsOwnNamingGo) {
  // A save still running elsewhere: its writer is alive, or it holds its file locked.
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    _exit(0);
  }
  const std::string live = ".qv-save-" + std::to_string(running) + "-Ab3xYz";
  spit(root_ / live, "being written");
  const pid_t gone = killed_save(files_, root_ / "JOB.QVC");
  ASSERT_EQ(names(root_).size(), 2u);
  const std::string locked = names(root_)[0] == live ? names(root_)[1] : names(root_)[0];
  const int lock = ::open((root_ / locked).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  // Names that only look alike, and a folder.
  const std::vector<std::string> others = {
      ".qv-save-notes.txt", ".qv-save-12x-Ab3xYz", "qv-save-" + std::to_string(gone) + "-Ab3xYz",
      ".qv-save-" + std::to_string(gone) + "-Ab3xYz.bak", ".qv-save-Ab3xYz"};
  for (const std::string& n : others)
    spit(root_ / n, "kept");
  fs::create_directory(root_ / (".qv-save-" + std::to_string(gone) + "-Zz9yY8"));
  ASSERT_TRUE(files_.write((root_ / "JOB.QVC").string(), "x").ok());
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  std::vector<std::string> want = others;
  want.push_back(live);
  want.push_back(locked);
  want.push_back(".qv-save-" + std::to_string(gone) + "-Zz9yY8");
  want.push_back("JOB.QVC");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names(root_), want);
  // Unlocked, the leftover of the ended save goes with the next save.
  ::close(lock);
  ASSERT_TRUE(files_.write((root_ / "JOB.QVC").string(), "y").ok());
  EXPECT_FALSE(fs::exists(root_ / locked));
}

TEST_F(HostFiles, LeftoversWithoutAWriterNumberGoOnceOld) {
  // Temporary files named before they carried their writer's number.
  spit(root_ / ".qv-save-Ab3xYz", "old");
  spit(root_ / ".qv-save-Cd4wXy", "new");
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(2);
  fs::last_write_time(root_ / ".qv-save-Ab3xYz", old_time);
  ASSERT_TRUE(files_.write((root_ / "JOB.QVC").string(), "x").ok());
  EXPECT_EQ(names(root_), (std::vector<std::string>{".qv-save-Cd4wXy", "JOB.QVC"}));
}

TEST_F(HostFiles, NamesTheFileSystemRefuses) {
  const std::string too_long(300, 'A');
  const core::FileStatus st = files_.write((root_ / too_long).string(), "x");
  EXPECT_EQ(st.error, FileError::BadName);
  EXPECT_EQ(files_.read((root_ / too_long).string()).status.error, FileError::BadName);
  EXPECT_TRUE(names(root_).empty());
}

TEST_F(HostFiles, ReadsOnlyRegularFiles) {
  EXPECT_EQ(files_.read((root_ / "NONE.QVC").string()).status.error, FileError::NotFound);
  fs::create_directory(root_ / "DIR.QVC");
  const core::FileRead dir = files_.read((root_ / "DIR.QVC").string());
  EXPECT_EQ(dir.status.error, FileError::Other);
  EXPECT_EQ(dir.status.detail, "Is a directory");
  EXPECT_FALSE(files_.exists((root_ / "DIR.QVC").string()));
  // A named pipe with no writer would hold a plain open for ever.
  ASSERT_EQ(::mkfifo((root_ / "PIPE.QVC").c_str(), 0600), 0);
  EXPECT_EQ(files_.read((root_ / "PIPE.QVC").string()).status.detail, "not a file");
  // Writing over a folder is refused, the folder stays.
  EXPECT_FALSE(files_.write((root_ / "DIR.QVC").string(), "x").ok());
  EXPECT_TRUE(fs::is_directory(root_ / "DIR.QVC"));
}

TEST_F(HostFiles, FreeSpaceIsKnown) {
  const auto free = files_.free_space("T:");
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
}

}  // namespace
}  // namespace qv::platform
