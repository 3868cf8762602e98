// qv-surv --adjust run as a process on field files in a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/coordfile_format.hpp"
#include "points.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// A square loop of angles from point 1 back onto it, a few seconds and hundredths off.
const char* const kLoop =
    " 1      1000.00000000      1000.00000000\r\n 4 \r\n 1  1  0  100.02  2 0\r\n"
    " 2  9  90.0005  100  3 0\r\n 3  9  89.5958  99.98  4 0\r\n 4  9  90.0003  100.01  1 0\r\n"
    " 1      1000.00000000      1000.00000000\r\n 9  90.0004\r\n 1  0.0000\r\n";

struct Folder {
  fs::path dir;
  explicit Folder(const std::string& name)
      : dir(fs::temp_directory_path() / ("qv_adjust_" + name + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() { fs::remove_all(dir); }
  bool has(const std::string& name) const { return fs::exists(dir / name); }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

ProcessRun adjust(const Folder& f, std::vector<std::string> args) {
  args.insert(args.begin(), "--adjust");
  return run_qv_surv({.args = args, .on_terminal = false, .dir = f.dir.string()});
}

TEST(AdjustCommand, WritesTheAdjustedJobAndTheReport) {
  const Folder f("ok");
  f.put("LOOP.FLD", kLoop);
  const ProcessRun run = adjust(f, {"LOOP.FLD", "OUT.QVC", "--report", "LOOP.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string qvc = f.get("OUT.QVC");
  EXPECT_EQ(qvc.rfind(" 1    1000.00000000    1000.00000000", 0), 0u) << qvc;
  EXPECT_NE(qvc.find(" 3    1100.0001"), std::string::npos) << qvc;
  const std::string report = f.get("LOOP.TXT");
  EXPECT_NE(report.find("\nsigma0 1.60"), std::string::npos) << report;
  EXPECT_NE(report.find("degrees of freedom 3"), std::string::npos);
  EXPECT_NE(report.find(": pass\n"), std::string::npos);
  EXPECT_EQ(report.find("FLAGGED"), std::string::npos);
}

// The job a coordinate file holds.
core::Job job_of(const std::string& text) {
  core::Job job;
  core::store_records(core::parse_coordinate_file(text, job.maxpt, core::ReadMode::Load), job,
                      core::ReadMode::Load);
  return job;
}

// The report's lines, and the one that starts with `lead` after the blanks of its columns.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    out.push_back(l);
  return out;
}
std::string row(const std::string& report, const std::string& lead) {
  for (const std::string& l : lines_of(report)) {
    const std::size_t text = l.find_first_not_of(' ');
    if (text != std::string::npos && l.compare(text, lead.size(), lead) == 0) return l;
  }
  return "";
}

constexpr double kDeg = 180.0 / std::numbers::pi;
double azimuth(const core::Job& j, int from, int to) {
  const double z = std::atan2(j.easting[to] - j.easting[from], j.northing[to] - j.northing[from]);
  return z < 0 ? z * kDeg + 360.0 : z * kDeg;
}
double packed_degrees(double packed) {
  const double d = std::floor(packed + 1e-9), m = std::floor((packed - d) * 100 + 1e-7);
  return d + m / 60 + (packed - d - m / 100) * 10000 / 3600;
}
// Degrees as D.MMSS to the nearest second, worked out here by whole seconds.
std::string packed_text(double degrees) {
  const long s = std::lround(degrees * 3600);
  char b[32];
  std::snprintf(b, sizeof b, "%3ld.%02ld%02ld", s / 3600, s / 60 % 60, s % 60);
  return b;
}
std::string bearing_of(double az) {
  if (az <= 90) return "NE " + packed_text(az);
  if (az <= 180) return "SE " + packed_text(180 - az);
  if (az <= 270) return "SW " + packed_text(az - 180);
  return "NW " + packed_text(360 - az);
}

// A loop run counter-clockwise, turned with an angle right, a deflection left and an angle
// left, closed with an angle right onto the record bearing north.
const char* const kTurnedLoop =
    " 1      1000.00000000      1000.00000000\r\n 4 \r\n 1  1  0  100.02  2 0\r\n"
    " 2  7  90.0005  100  3 0\r\n 3  8  89.5958  99.98  4 0\r\n 4  6  270.0003  100.01  1 0\r\n"
    " 1      1000.00000000      1000.00000000\r\n 7  90.0004\r\n 1  0.0000\r\n";

TEST(AdjustReport, EachAngleShowsAsTheFieldBookHoldsItWithItsOwnResidual) {
  const Folder f("turned");
  f.put("LOOP.FLD", kTurnedLoop);
  const ProcessRun run = adjust(f, {"LOOP.FLD", "OUT.QVC"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& report = run.terminal;
  const core::Job j = job_of(f.get("OUT.QVC"));
  auto mod360 = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
  // Each angle worked out again from the adjusted points: at, from, to as the field book turns
  // them (the closing angle to the record bearing north).
  const struct {
    const char* course;
    const char* observed;
    double adjusted;
  } cases[] = {
      {"2 ", "AR  90.0005", mod360(azimuth(j, 2, 3) - azimuth(j, 2, 1))},
      {"3 ", "DL  89.5958", azimuth(j, 2, 3) - azimuth(j, 3, 4)},
      {"4 ", "AL 270.0003", mod360(azimuth(j, 4, 3) - azimuth(j, 4, 1))},
      {"close ", "AR  90.0004", mod360(0.0 - azimuth(j, 1, 4))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course);
    std::string line;
    for (const std::string& l : lines_of(report))
      if (l.find(" angle ") != std::string::npos && row(l, c.course) == l) line = l;
    ASSERT_NE(line, "") << report;
    const std::size_t at = line.find(c.observed);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string packed(c.observed + 3);
    const double residual = std::stod(line.substr(at + 11));
    EXPECT_NEAR(residual, (c.adjusted - packed_degrees(std::stod(packed))) * 3600, 0.01) << line;
  }
  // No angle packed from a negative turn.
  EXPECT_EQ(report.find(" -89."), std::string::npos) << report;
  EXPECT_EQ(report.find(" -90."), std::string::npos) << report;
}

TEST(AdjustReport, StatesItsWeightsCoursesIterationsAndEllipseScale) {
  const Folder f("said");
  f.put("LOOP.FLD", kLoop);
  const ProcessRun run =
      adjust(f, {"LOOP.FLD", "OUT.QVC", "--sigma-angle", "3", "--sigma-dist", "0.005,2", "--report",
                 "LOOP.TXT", "--clock", "2027-01-05 09:30:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string report = f.get("LOOP.TXT");
  const std::vector<std::string> lines = lines_of(report);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[1], "2027-01-05 09:30:00, coordinates written to OUT.QVC");
  EXPECT_EQ(row(report, "distances"), "  distances   0.005 ft + 2 ppm");
  EXPECT_EQ(row(report, "directions").rfind("  directions  3 seconds", 0), 0u) << report;
  // Each course from the adjusted points: its bearing to the second and its distance.
  const core::Job j = job_of(f.get("OUT.QVC"));
  const int stations[] = {1, 2, 3, 4, 1};
  for (int k = 1; k <= 4; ++k) {
    const int a = stations[k - 1], b = stations[k];
    char lead[64];
    std::snprintf(lead, sizeof lead, "%d %5d %5d ", k, a, b);
    const std::string line = row(report, lead);
    ASSERT_NE(line, "") << lead << "\n" << report;
    char expected[96];
    std::snprintf(expected, sizeof expected, "%s %11.4f", bearing_of(azimuth(j, a, b)).c_str(),
                  std::hypot(j.northing[b] - j.northing[a], j.easting[b] - j.easting[a]));
    EXPECT_NE(line.find(expected), std::string::npos) << line << "\n" << expected;
  }
  // The iterations, and the ellipses' scale: sigma0 squared and the chi-square factor.
  const std::string iterations = row(report, "Gauss-Newton iterations ");
  ASSERT_NE(iterations, "") << report;
  EXPECT_GE(std::stoi(iterations.substr(24)), 2);
  const std::string sigma0 = row(report, "sigma0 ");
  ASSERT_NE(sigma0, "");
  const double s0 = std::stod(sigma0.substr(7));
  const std::string squared = "sigma0 squared,\n  ";
  const std::size_t factor = report.find(squared);
  ASSERT_NE(factor, std::string::npos) << report;
  EXPECT_NEAR(std::stod(report.substr(factor + squared.size())), s0 * s0, 0.001) << report;
  EXPECT_NE(report.find(") times 2.4477: the root of chi-square", factor), std::string::npos)
      << report;
  // Every direction in D.MMSS by quadrant: point 3's major axis runs along the diagonal
  // (135.0005 degrees decimal before).
  const std::string ellipse = row(report, "3      0.0");
  EXPECT_NE(ellipse.find("SE  44.59"), std::string::npos) << report;
  EXPECT_EQ(report.find("135.0005"), std::string::npos) << report;
}

TEST(AdjustReport, ItsLengthsAreInTheUnitOfTheRun) {
  const Folder f("units");
  f.put("LOOP.FLD", kLoop);
  const struct {
    std::vector<std::string> more;
    const char* unit;
    const char* words;
  } cases[] = {{{}, "ft", "feet"}, {{"--metric"}, "m", "metres"}, {{"M"}, "m", "metres"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    std::vector<std::string> args{"LOOP.FLD", "OUT.QVC", "--replace"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const ProcessRun run = adjust(f, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& report = run.terminal;
    EXPECT_NE(report.find(std::string("\nLengths in ") + c.words + "; "), std::string::npos)
        << report;
    EXPECT_EQ(row(report, "distances"), std::string("  distances   0.01 ") + c.unit + " + 5 ppm");
    EXPECT_NE(report.find(std::string("\n") + c.words + " for distances,"), std::string::npos);
    EXPECT_EQ(row(report, "total length"), std::string("total length 400.010 ") + c.unit);
    EXPECT_NE(row(report, "Gauss-Newton").find(std::string("0.00000001 ") + c.unit + ")"),
              std::string::npos);
  }
}

TEST(AdjustCommand, ATightAngleSigmaFailsTheTestAndFlagsTheResidual) {
  const Folder f("tight");
  f.put("LOOP.FLD", kLoop);
  const ProcessRun run =
      adjust(f, {"LOOP.FLD", "OUT.QVC", "--sigma-angle", "0.2", "--sigma-dist", "0.001,1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.terminal.find(": fail\n"), std::string::npos) << run.terminal;
  EXPECT_NE(run.terminal.find("FLAGGED: above 3"), std::string::npos);
}

// A job of seven points around the loop: the traverse points 1-4 with an elevation and a
// description, three more points, a line round the loop and a curve 5-6-7.
std::string surveyed_job() {
  core::Job job;
  place(job, 1, 1000.0, 1000.0, 101.5f, "IP");
  place(job, 2, 1100.02, 1000.01, 102.25f, "PK");
  place(job, 3, 1100.03, 1100.0);
  place(job, 4, 1000.01, 1100.01, 0.0f, "HUB");
  place(job, 5, 1200.0, 1000.0, 98.75f, "TREE");
  place(job, 6, 1250.0, 1050.0);
  place(job, 7, 1200.0, 1100.0, 99.0f);
  int i = 1;
  for (int p : {1, 2, 3, 4, 1, -1})
    job.lines[i++] = static_cast<std::int16_t>(p);
  job.next_line = i;
  job.curve_pc[1] = 5;
  job.curve_rp[1] = 6;
  job.curve_ec[1] = 7;
  job.next_curve = 2;
  return core::coordinate_file_text(job);
}

TEST(AdjustCommand, AnExistingCoordinateFileIsRefusedUnlessToldWhatToDo) {
  const Folder f("exists");
  f.put("LOOP.FLD", kLoop);
  f.put("JOB.QVC", surveyed_job());
  const ProcessRun run = adjust(f, {"LOOP.FLD", "JOB.QVC", "--report", "LOOP.TXT"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "qv-surv: JOB.QVC is there already: --merge writes the adjusted points into it, "
            "--replace replaces it (either keeps it as a .BAK beside it)\n");
  EXPECT_EQ(f.get("JOB.QVC"), surveyed_job());
  EXPECT_FALSE(f.has("LOOP.TXT"));
  EXPECT_FALSE(f.has("JOB.BAK"));
}

TEST(AdjustCommand, MergeWritesTheAdjustedPointsIntoTheJobAndKeepsTheRest) {
  const Folder f("merge");
  f.put("LOOP.FLD", kLoop);
  f.put("JOB.QVC", surveyed_job());
  ASSERT_EQ(adjust(f, {"LOOP.FLD", "NEW.QVC", "--report", "NEW.TXT"}).status, 0);
  const ProcessRun run = adjust(f, {"LOOP.FLD", "JOB.QVC", "--merge", "--report", "LOOP.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "qv-surv: the previous JOB.QVC is kept as JOB.BAK\n");
  EXPECT_EQ(f.get("JOB.BAK"), surveyed_job());
  EXPECT_NE(f.get("LOOP.TXT").find(", coordinates merged into the job of JOB.QVC\n"),
            std::string::npos);
  const core::Job before = job_of(surveyed_job()), adjusted = job_of(f.get("NEW.QVC")),
                  after = job_of(f.get("JOB.QVC"));
  for (int p = 1; p <= 7; ++p) {
    SCOPED_TRACE(p);
    const core::Job& from = p <= 4 ? adjusted : before;  // the adjusted points, the rest kept
    EXPECT_EQ(after.northing[p], from.northing[p]);
    EXPECT_EQ(after.easting[p], from.easting[p]);
    EXPECT_EQ(after.elevation[p], before.elevation[p]);
    EXPECT_EQ(after.description[p], before.description[p]);
  }
  EXPECT_NE(after.northing[2], before.northing[2]);
  EXPECT_FALSE(after.stored(8));
  EXPECT_EQ(after.lines, before.lines);
  EXPECT_EQ(after.next_line, before.next_line);
  EXPECT_EQ(after.curve_pc, before.curve_pc);
  EXPECT_EQ(after.curve_rp, before.curve_rp);
  EXPECT_EQ(after.curve_ec, before.curve_ec);
}

TEST(AdjustCommand, ReplaceWritesTheAdjustedJobAloneAndKeepsTheOldOne) {
  const Folder f("replace");
  f.put("LOOP.FLD", kLoop);
  f.put("JOB.QVC", surveyed_job());
  ASSERT_EQ(adjust(f, {"LOOP.FLD", "NEW.QVC", "--report", "NEW.TXT"}).status, 0);
  const ProcessRun run = adjust(f, {"LOOP.FLD", "JOB.QVC", "--replace", "--report", "LOOP.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(f.get("JOB.QVC"), f.get("NEW.QVC"));
  EXPECT_EQ(f.get("JOB.BAK"), surveyed_job());
  EXPECT_NE(f.get("LOOP.TXT").find(", coordinates replacing the job of JOB.QVC\n"),
            std::string::npos);
}

TEST(AdjustCommand, ABackupNeverGoesOverAnother) {
  const Folder f("backups");
  f.put("LOOP.FLD", kLoop);
  f.put("JOB.QVC", surveyed_job());
  f.put("job.bak", "an older backup\r\n");  // found whatever the case of its name
  f.put("JOB.B01", "another\r\n");
  ASSERT_EQ(adjust(f, {"LOOP.FLD", "JOB.QVC", "--merge"}).status, 0);
  const std::string merged = f.get("JOB.QVC");
  const ProcessRun again = adjust(f, {"LOOP.FLD", "JOB.QVC", "--replace"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "qv-surv: the previous JOB.QVC is kept as JOB.B03\n");
  EXPECT_EQ(f.get("job.bak"), "an older backup\r\n");
  EXPECT_EQ(f.get("JOB.B01"), "another\r\n");
  EXPECT_EQ(f.get("JOB.B02"), surveyed_job());
  EXPECT_EQ(f.get("JOB.B03"), merged);
  EXPECT_FALSE(f.has("JOB.BAK"));
  // A report written under the name the backup would take: the backup takes the next one.
  const std::string replaced = f.get("JOB.QVC");
  const ProcessRun named = adjust(f, {"LOOP.FLD", "JOB.QVC", "--merge", "--report", "JOB.B04"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "qv-surv: the previous JOB.QVC is kept as JOB.B05\n");
  EXPECT_EQ(f.get("JOB.B04").rfind("LEAST-SQUARES ADJUSTMENT", 0), 0u);
  EXPECT_EQ(f.get("JOB.B05"), replaced);
}

TEST(AdjustCommand, AMergeIntoAFileThatIsNoJobIsRefused) {
  const Folder f("notajob");
  f.put("LOOP.FLD", kLoop);
  f.put("NOTES.QVC", "these are notes, not points\r\n");
  const ProcessRun run = adjust(f, {"LOOP.FLD", "NOTES.QVC", "--merge"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "qv-surv: cannot merge into NOTES.QVC: not a coordinate file (--replace replaces "
            "it)\n");
  EXPECT_EQ(f.get("NOTES.QVC"), "these are notes, not points\r\n");
  EXPECT_FALSE(f.has("NOTES.BAK"));
  EXPECT_EQ(run.terminal, "");
}

TEST(AdjustCommand, MergeAndReplaceAreOneChoiceOfTheAdjustment) {
  const Folder f("choice");
  f.put("LOOP.FLD", kLoop);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--adjust", "LOOP.FLD", "OUT.QVC", "--merge", "--replace"},
       "qv-surv: --merge and --replace exclude each other\n"},
      {{"--replace", "--adjust", "LOOP.FLD", "OUT.QVC", "--merge"},
       "qv-surv: --merge and --replace exclude each other\n"},
      {{"--merge"}, "qv-surv: --merge and --replace go with --adjust or --import\n"},
      {{"--report", "R.TXT"}, "qv-surv: --report goes with --adjust or --import\n"},
  };
  for (const auto& c : cases) {
    const ProcessRun run =
        run_qv_surv({.args = c.args, .on_terminal = false, .dir = f.dir.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.says);
    EXPECT_FALSE(f.has("OUT.QVC"));
  }
  // Said twice it is the same choice; a new file takes it without a backup.
  const ProcessRun twice = adjust(f, {"LOOP.FLD", "OUT.QVC", "--merge", "--merge"});
  EXPECT_EQ(twice.status, 0) << twice.err;
  EXPECT_EQ(twice.err, "");
  EXPECT_TRUE(f.has("OUT.QVC"));
  EXPECT_FALSE(f.has("OUT.BAK"));
}

TEST(AdjustCommand, OneFileNamedTwiceIsRefusedBeforeAnythingIsWritten) {
  const Folder f("twice");
  f.put("LOOP.FLD", kLoop);
  fs::create_symlink("LOOP.FLD", f.dir / "LINK.FLD");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"LOOP.FLD", "OUT.QVC", "--report", "LOOP.FLD"},
       "qv-surv: LOOP.FLD: the report is the field file; nothing is written\n"},
      {{"LOOP.FLD", "OUT.QVC", "--report", "LINK.FLD"},
       "qv-surv: LINK.FLD: the report is the field file; nothing is written\n"},
      {{"LOOP.FLD", "./LOOP.FLD", "--replace"},
       "qv-surv: ./LOOP.FLD: the coordinate file is the field file; nothing is written\n"},
      {{"LOOP.FLD", "OUT.QVC", "--report", "sub/../OUT.QVC"},
       "qv-surv: sub/../OUT.QVC: the report is the coordinate file; nothing is written\n"},
  };
  fs::create_directory(f.dir / "sub");
  for (const auto& c : cases) {
    const ProcessRun run = adjust(f, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.says);
    EXPECT_EQ(f.get("LOOP.FLD"), kLoop);
    EXPECT_FALSE(f.has("OUT.QVC"));
    EXPECT_FALSE(f.has("LOOP.BAK"));
  }
}

TEST(AdjustCommand, BadInputsSayWhyAndWriteNothing) {
  const Folder f("bad");
  f.put("BROKEN.FLD", " 1 1000 1000\r\n 4\r\n 1 1 zero\r\n");
  // One course onto the closing point: no point to adjust.
  f.put("ONE.FLD", " 1 1000 1000\r\n 1\r\n 1 1 0 100 2 0\r\n 2 1100 1000\r\n 9 0\r\n 1 0\r\n");
  // Two courses with distances only and no closing angle: 2 observations for 2 unknowns. Then
  // courses of distance 0 that reach no point at all.
  f.put(
      "OPEN.FLD",
      " 1 1000 1000\r\n 2\r\n 1 0 0 100 2 0\r\n 2 0 0 100 3 0\r\n 3 1200 1000\r\n 0 0\r\n 1 0\r\n");
  f.put("ZERO.FLD",
        " 1 1000 1000\r\n 2\r\n 1 1 0 0 2 0\r\n 2 9 90 0 3 0\r\n 3 1000 1000\r\n 9 90\r\n 1 0\r\n");
  const struct {
    const char* file;
    const char* says;
  } cases[] = {{"BROKEN.FLD", "is not a field file: line 3"},
               {"ONE.FLD", "no point to adjust"},
               {"OPEN.FLD", "no redundancy: 2 observations for 2 unknowns"},
               {"ZERO.FLD", "singular system"},
               {"MISSING.FLD", "cannot read MISSING.FLD"}};
  for (const auto& c : cases) {
    const ProcessRun run = adjust(f, {c.file, "OUT.QVC", "--report", "R.TXT"});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(f.dir / "OUT.QVC")) << c.file;
    EXPECT_FALSE(fs::exists(f.dir / "R.TXT")) << c.file;
  }
}

TEST(AdjustCommand, AReportThatCannotBeWrittenLeavesNoCoordinateFile) {
  const Folder f("noreport");
  f.put("LOOP.FLD", kLoop);
  fs::create_directory(f.dir / "REPORTS");  // a folder where the report file should be
  const ProcessRun run = adjust(f, {"LOOP.FLD", "OUT.QVC", "--report", "REPORTS"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write REPORTS"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(f.dir / "OUT.QVC"));
}

}  // namespace
}  // namespace qv::test
