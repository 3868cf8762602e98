// The command line and the run of the suite on real or headless devices.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/autosave.hpp"
#include "core/console.hpp"
#include "core/context.hpp"
#include "core/coordfile_format.hpp"
#include "core/coordfile_update.hpp"
#include "core/job.hpp"
#include "core/suite.hpp"

namespace qv::app {

struct CommandLine {
  std::string tail;  // the words made only of switch characters
  // The one other word that is not an option: the coordinate file of the job to open (an
  // existing file, or a new name ending in .QVC), refused by run() when it is neither.
  std::optional<std::string> job;
  bool version = false;                 // --version
  std::optional<std::string> keys;      // --keys FILE ("-" for standard input)
  std::string printer = "QV-PRN.TXT";   // --printer FILE or '|command'
  std::optional<core::DateTime> clock;  // --clock "YYYY-MM-DD HH:MM:SS"
  bool graphics = false;                // --graphics
  bool metric = false;                  // --metric: a job in metres, as the switch M
  // --autosave MS: the crash-safe copy of the job at most every MS milliseconds; a terminal run
  // keeps one every second without it, a key script only when asked.
  std::optional<int> autosave_ms;
  bool help = false;  // --help
  // --plot-png PRN PNG [--dpi N] [--pins 9]: a printer file drawn as a PNG, no run of the suite.
  std::optional<std::pair<std::string, std::string>> plot_png;
  // --print-pdf PRN PDF [--pins 9]: a printer file as a PDF, one page a form, no run of the suite.
  std::optional<std::pair<std::string, std::string>> print_pdf;
  // --export JOB.QVC OUT: a coordinate file's job written in the format OUT's extension names.
  std::optional<std::pair<std::string, std::string>> export_job;
  std::optional<int> epsg;  // --epsg N: the coordinate system of a LandXML, GeoPackage or GeoJSON
  // --text-size N: the DXF's text size as the menu's F5 takes it (inches; millimetres in metres).
  std::optional<double> text_size;
  // --import IN OUT.QVC [--epsg N] [--keep-units] [--columns PNEZD]: another program's file
  // made into a coordinate file; --epsg N is then the system latitude and longitude go into.
  std::optional<std::pair<std::string, std::string>> import_job;
  bool keep_units = false;
  std::string columns;
  // A total station's raw file (.rw5, .gsi, .sdr, .raw) imported: --field OUT.FLD writes its
  // traverse as a field file; --station N,E[,Z] places the first setup, --backsight-azimuth A
  // (D.MMSS) turns it, --tolerance SECONDS[,DISTANCE] bounds the spread of a mean.
  std::optional<std::string> field;
  std::optional<std::array<double, 3>> station;  // N, E and Z (NaN when not given)
  std::optional<double> backsight_azimuth;       // decimal degrees
  double tolerance_seconds = 10.0;
  double tolerance_distance = 0.02;
  int dpi = 180;
  int pins = 24;
  // --adjust FLD QVC [--merge|--replace] [--sigma-angle SECONDS] [--sigma-dist FEET,PPM]
  // [--report FILE]: a field traverse adjusted by least squares, no run of the suite. A QVC that
  // is there is refused unless --merge or --replace says what to do with it.
  std::optional<std::pair<std::string, std::string>> adjust;
  double sigma_angle = 5.0;
  double sigma_feet = 0.01;
  double sigma_ppm = 5.0;
  std::optional<std::string> report;
  core::Existing existing = core::Existing::Refuse;
  std::string error;  // empty when the command line is understood
};

// The conversion the command line asks for ("--export", ...), empty for none. The conversions
// need GDAL, cairo and the XML library, which the survey programs never load: qv-surv hands
// them whole to qv-surv-convert (app/conversions.hpp).
std::string_view conversion(const CommandLine& cmd);

// Reads the arguments by the table of options (app/command_line.cpp): "--name value" or
// "--name=value", switch words, the job's word; `error` says what it cannot take.
CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage();
// The version text of the title box, as --version prints it.
std::string version();

// The job the command line names, ready for the first start: the file read when it exists.
struct JobWord {
  std::optional<core::Job::NamedFile> file;
  core::CoordRecords records;
  std::string error;  // why the word is refused (exit status 2), empty when it is taken
};
// Looks at the host for the word's file: an existing one is read and must hold a job; a new
// name must end in .QVC (any case) in a folder that is there. Anything else is refused.
JobWord open_job_word(const std::string& word, core::FileSystem& files, int maxpt);

// Writes the job into a recovery file (when it holds anything) and says where on `err`; for
// runs ended by a signal or a fault. With the run's autosave the file is the one it kept.
void save_for_recovery(const core::Job& job, core::FileSystem& files, std::ostream& err,
                       core::Autosave* autosave = nullptr);

// Whether the run's job is in metres: --metric, or the switch M in the command tail.
bool metric_run(const CommandLine& cmd);

// The programs of the suite, in the order of the bar: QV-SURV (which reads the command tail
// and opens `job`, the coordinate file the command line named, at its first start), QV-BAL,
// QV-STAKE and QV-TOPO.
std::vector<core::ProgramEntry> suite_programs(const std::string& tail = "",
                                               const JobWord& job = {});

// Runs the programs of the suite on the context until the user quits.
void run_programs(core::Context& ctx, const std::string& tail, const JobWord& job = {});

// How a run ended: the exit status, and what to say on the standard error once the terminal
// is given back (empty after a quit).
struct Ending {
  int status = 0;
  std::string message;
};
// Runs the suite on the context until the user quits. A signal that ends the wait for a key
// (platform::Interrupted) or a fault ends it too, with the job written to a recovery file.
Ending run_suite(core::Context& ctx, const std::string& tail, const JobWord& job = {});

// Why a coordinate file that is there cannot take the points a command writes into it
// ("adjusted", "imported"), as the command line says it.
void say_update_refused(const core::UpdateRefused& r, const std::string& path,
                        std::string_view points, std::ostream& err);
// What is answered before anything runs, the same in both programs: a command line that does
// not read (its message and the usage, 2), --help or --version (0); nothing otherwise.
std::optional<int> answer_first(const CommandLine& cmd, std::ostream& out, std::ostream& err);
// A file name's extension in lower case: ".QVC" is ".qvc".
std::string lower_extension(const std::string& path);

// The least-squares adjustment of a field file (--adjust); 0, or 2 with the reason on `err` and
// nothing written. A coordinate file that is there is refused, merged into or replaced as
// cmd.existing says, and kept beside it first.
int adjust_command(const CommandLine& cmd, std::ostream& out, std::ostream& err);
// As above, on the files and the clock given (the host's, or --clock, in the one above).
int adjust_command(const CommandLine& cmd, core::FileSystem& files, core::Clock& clock,
                   std::ostream& out, std::ostream& err);

// A console put between the terminal and the suite; only a test build of the program has one
// (to raise a fault from a key), never the program a user starts.
using ConsoleFilter = std::function<std::unique_ptr<core::Console>(core::Console& terminal)>;

// Starts qv-surv-convert in place of this process with the same arguments (argv as main has
// it), found next to the program or in the install's libexec folder beside its bin folder.
// Returns only when it cannot: 2, with why on `err`.
int hand_to_converter(const CommandLine& cmd, char** argv, std::ostream& err);

// Runs the suite as the command line says; returns the process exit status. The conversions
// are not run here (hand_to_converter).
int run(const CommandLine& cmd, std::ostream& out, std::ostream& err,
        const ConsoleFilter& filter = {});

}  // namespace qv::app
