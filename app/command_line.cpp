// The command line: one table of options, each with how many values it takes, their range and
// what is said when they are missing or out of it, and the command it goes with. Words that are
// not options are switch letters or the job to open.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "app/run.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"
#include "surv/program.hpp"

namespace qv::app {

namespace {

using Values = std::span<const std::string>;
// Takes the option's values into the command line; false when one is out of its range.
using Take = bool (*)(CommandLine&, Values);

// The commands an option goes with, as bits: checked once the whole line is read.
enum Goes : unsigned {
  kAnywhere = 0,
  kPicture = 1,  // --plot-png or --print-pdf
  kPng = 2,      // --plot-png
  kEpsg = 4,     // --export or --import
  kAdjust = 8,
  kTextSize = 16,  // --export
  kImport = 32,
  kExisting = 64,  // --adjust or --import
  kReport = 128,   // --adjust or --import
};

struct Option {
  std::string_view name;
  int values;                // how many follow it
  std::string_view missing;  // said when they are not there ("" is "NAME needs a value")
  std::string_view refused;  // said when a value is out of its range
  Take take;
  unsigned goes = kAnywhere;
};

// ---- Values ----

bool whole_number(const std::string& text, long low, long high, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || n < low || n > high) return false;
  out = n;
  return true;
}

template <auto Field, long Low, long High>
bool whole(CommandLine& cmd, Values v) {
  long n = 0;
  if (!whole_number(v[0], Low, High, n)) return false;
  cmd.*Field = static_cast<int>(n);
  return true;
}

template <auto Field>
bool text(CommandLine& cmd, Values v) {
  cmd.*Field = v[0];
  return true;
}

template <auto Field>
bool flag(CommandLine& cmd, Values) {
  cmd.*Field = true;
  return true;
}

template <auto Field>
bool two_files(CommandLine& cmd, Values v) {
  cmd.*Field = std::make_pair(v[0], v[1]);
  return true;
}

bool clock(CommandLine& cmd, Values v) {
  core::DateTime t;
  if (!platform::parse_clock(v[0], t)) return false;
  cmd.clock = t;
  return true;
}

bool sigma_angle(CommandLine& cmd, Values v) {
  char* end = nullptr;
  const double s = std::strtod(v[0].c_str(), &end);
  if (v[0].empty() || *end != '\0' || !(s > 0.0)) return false;
  cmd.sigma_angle = s;
  return true;
}

bool sigma_dist(CommandLine& cmd, Values v) {
  char* end = nullptr;
  const double feet = std::strtod(v[0].c_str(), &end);
  double ppm = -1.0;
  if (*end == ',') ppm = std::strtod(end + 1, &end);
  if (*end != '\0' || !(feet > 0.0) || !(ppm >= 0.0)) return false;
  cmd.sigma_feet = feet;
  cmd.sigma_ppm = ppm;
  return true;
}

bool text_size(CommandLine& cmd, Values v) {
  char* end = nullptr;
  const double size = std::strtod(v[0].c_str(), &end);
  if (v[0].empty() || *end != '\0' || !(size > 0.0) || !(size <= 9999.0)) return false;
  cmd.text_size = size;
  return true;
}

// --merge or --replace: what becomes of a coordinate file that is there.
template <core::Existing E>
bool existing(CommandLine& cmd, Values) {
  if (cmd.existing != core::Existing::Refuse && cmd.existing != E) return false;
  cmd.existing = E;
  return true;
}

// --columns: a CSV's columns in order as letters, each once, N and E among them.
bool columns(CommandLine& cmd, Values v) {
  std::string letters;
  for (char c : v[0])
    if (c != ',') letters += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (letters.empty() || letters.size() > 64 ||
      letters.find_first_not_of("PNEZD-") != std::string::npos)
    return false;
  for (char c : std::string_view("PNEZD"))
    if (std::count(letters.begin(), letters.end(), c) > 1) return false;
  if (letters.find('N') == std::string::npos || letters.find('E') == std::string::npos)
    return false;
  cmd.columns = letters;
  return true;
}

// --station N,E[,Z]: the first setup's coordinates.
bool station(CommandLine& cmd, Values v) {
  std::array<double, 3> at{0.0, 0.0, std::nan("")};
  const char* p = v[0].c_str();
  int taken = 0;
  for (; taken < 3; ++taken) {
    char* end = nullptr;
    at[static_cast<std::size_t>(taken)] = std::strtod(p, &end);
    if (end == p || !std::isfinite(at[static_cast<std::size_t>(taken)])) return false;
    p = end;
    if (*p == '\0') break;
    if (*p != ',') return false;
    ++p;
  }
  if (*p != '\0' || taken < 1) return false;
  if (taken == 1) at[2] = std::nan("");
  cmd.station = at;
  return true;
}

// --backsight-azimuth A: packed D.MMSS, 0 to 360.
bool backsight_azimuth(CommandLine& cmd, Values v) {
  char* end = nullptr;
  const double a = std::strtod(v[0].c_str(), &end);
  if (v[0].empty() || *end != '\0' || !(a >= 0.0) || !(a <= 360.0)) return false;
  const double d = std::floor(a + 1e-9), m = std::floor((a - d) * 100.0 + 1e-7);
  const double s = (a - d - m / 100.0) * 10000.0;
  if (m >= 60.0 || s >= 60.0 + 1e-6) return false;
  cmd.backsight_azimuth = d + m / 60.0 + s / 3600.0;
  return true;
}

// --tolerance SECONDS[,DISTANCE]: the spread a mean may have unremarked.
bool tolerance(CommandLine& cmd, Values v) {
  char* end = nullptr;
  const double s = std::strtod(v[0].c_str(), &end);
  if (v[0].empty() || !(s > 0.0) || !std::isfinite(s)) return false;
  double d = cmd.tolerance_distance;
  if (*end == ',') {
    const char* from = end + 1;
    d = std::strtod(from, &end);
    if (end == from || !(d > 0.0) || !std::isfinite(d)) return false;
  }
  if (*end != '\0') return false;
  cmd.tolerance_seconds = s;
  cmd.tolerance_distance = d;
  return true;
}

bool pins(CommandLine& cmd, Values v) {
  if (v[0] != "9" && v[0] != "24") return false;
  cmd.pins = v[0] == "9" ? 9 : 24;
  return true;
}

// ---- The options ----

using C = CommandLine;

constexpr std::array kOptions = {
    Option{"--keys", 1, "", "", text<&C::keys>},
    Option{"--printer", 1, "", "", text<&C::printer>},
    Option{"--clock", 1, "", "--clock wants \"YYYY-MM-DD HH:MM:SS\"", clock},
    Option{"--autosave", 1, "", "--autosave wants milliseconds from 0 to 3600000",
           whole<&C::autosave_ms, 0, 3'600'000>},
    Option{"--graphics", 0, "", "", flag<&C::graphics>},
    Option{"--metric", 0, "", "", flag<&C::metric>},
    Option{"--help", 0, "", "", flag<&C::help>},
    Option{"--version", 0, "", "", flag<&C::version>},
    Option{"--plot-png", 2, "--plot-png needs a printer file and a PNG file", "",
           two_files<&C::plot_png>},
    Option{"--print-pdf", 2, "--print-pdf needs a printer file and a PDF file", "",
           two_files<&C::print_pdf>},
    Option{"--dpi", 1, "", "--dpi wants a whole number from 10 to 2400", whole<&C::dpi, 10, 2400>,
           kPicture | kPng},
    Option{"--pins", 1, "", "--pins wants 9 or 24", pins, kPicture},
    Option{"--export", 2, "--export needs a coordinate file and an output file", "",
           two_files<&C::export_job>},
    Option{"--epsg", 1, "", "--epsg wants the whole number of an EPSG coordinate system",
           whole<&C::epsg, 1, 999'999>, kEpsg},
    Option{"--text-size", 1, "", "--text-size wants a size above 0, up to 9999", text_size,
           kTextSize},
    Option{"--adjust", 2, "--adjust needs a field file and a coordinate file", "",
           two_files<&C::adjust>},
    Option{"--sigma-angle", 1, "", "--sigma-angle wants seconds above 0", sigma_angle, kAdjust},
    Option{"--sigma-dist", 1, "", "--sigma-dist wants FEET,PPM (feet above 0, ppm not below 0)",
           sigma_dist, kAdjust},
    Option{"--merge", 0, "", "--merge and --replace exclude each other",
           existing<core::Existing::Merge>, kExisting},
    Option{"--replace", 0, "", "--merge and --replace exclude each other",
           existing<core::Existing::Replace>, kExisting},
    Option{"--import", 2, "--import needs a file to read and a coordinate file", "",
           two_files<&C::import_job>},
    Option{"--keep-units", 0, "", "", flag<&C::keep_units>, kImport},
    Option{"--columns", 1, "",
           "--columns wants the CSV's columns in order as P N E Z D (- for one to pass over), "
           "each once, N and E among them: PNEZD, P,E,N,Z",
           columns, kImport},
    Option{"--report", 1, "", "", text<&C::report>, kReport},
    Option{"--field", 1, "", "", text<&C::field>, kImport},
    Option{"--station", 1, "", "--station wants N,E or N,E,Z", station, kImport},
    Option{"--backsight-azimuth", 1, "",
           "--backsight-azimuth wants an azimuth in D.MMSS from 0 to 360", backsight_azimuth,
           kImport},
    Option{"--tolerance", 1, "", "--tolerance wants SECONDS or SECONDS,DISTANCE, each above 0",
           tolerance, kImport},
};

// What an option that goes with a command needs, in the order checked.
struct Pairing {
  unsigned goes;
  bool (*present)(const CommandLine&);
  std::string_view message;
};
constexpr std::array kPairings = {
    Pairing{kPicture, [](const C& c) { return c.plot_png || c.print_pdf; },
            "--dpi and --pins go with --plot-png"},
    Pairing{kPng, [](const C& c) { return c.plot_png.has_value(); },
            "--dpi goes with --plot-png; a PDF keeps its own resolution"},
    Pairing{kEpsg, [](const C& c) { return c.export_job || c.import_job; },
            "--epsg goes with --export or --import"},
    Pairing{kTextSize, [](const C& c) { return c.export_job.has_value(); },
            "--text-size goes with --export"},
    Pairing{kAdjust, [](const C& c) { return c.adjust.has_value(); },
            "--sigma-angle and --sigma-dist go with --adjust"},
    Pairing{kReport, [](const C& c) { return c.adjust || c.import_job; },
            "--report goes with --adjust or --import"},
    Pairing{kExisting, [](const C& c) { return c.adjust || c.import_job; },
            "--merge and --replace go with --adjust or --import"},
    Pairing{kImport, [](const C& c) { return c.import_job.has_value(); },
            "--keep-units, --columns, --field, --station, --backsight-azimuth and --tolerance go "
            "with --import"},
};

const Option* find_option(std::string_view name) {
  for (const Option& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

bool switch_word(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return surv::kSwitchLetters.find(u) != std::string_view::npos;
  });
}

// The command that runs instead of the suite, for the message of a word it does not take.
std::string_view other_command(const CommandLine& cmd) {
  if (const std::string_view name = conversion(cmd); !name.empty()) return name;
  if (cmd.adjust) return "--adjust";
  return {};
}

bool ends_in_qvc(std::string_view word) {
  return word.size() >= 4 && core::upper(word.substr(word.size() - 4)) == ".QVC";
}

// The word, or the name of a file in its folder that differs from it only in case, as the
// programs find job files (the first in sorted order, so always the same one).
std::string existing_spelling(const std::string& word) {
  const std::filesystem::path path(word);
  std::error_code ec;
  if (path.filename().empty() || std::filesystem::exists(path, ec)) return word;
  const std::filesystem::path folder = path.parent_path();
  const std::string wanted = core::upper(path.filename().string());
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (core::upper(name) == wanted && (found.empty() || name < found)) found = name;
  }
  return found.empty() ? word : (folder / found).string();
}

std::string in_quotes(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

}  // namespace

// Every command that runs in qv-surv-convert; the least-squares adjustment needs only Eigen's
// headers, and stays.
std::string_view conversion(const CommandLine& cmd) {
  if (cmd.plot_png) return "--plot-png";
  if (cmd.print_pdf) return "--print-pdf";
  if (cmd.export_job) return "--export";
  if (cmd.import_job) return "--import";
  return {};
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cmd;
  unsigned seen = 0;  // the commands the options given go with
  for (std::size_t i = 0; i < args.size() && cmd.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      if (switch_word(a)) {
        cmd.tail += a;
        cmd.tail += ' ';
      } else if (cmd.job) {
        cmd.error = "one job at a time: " + in_quotes(*cmd.job) + " and " + in_quotes(a);
      } else {
        cmd.job = a;
      }
      continue;
    }
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    const Option* option = find_option(name);
    if (option == nullptr) {
      cmd.error = "unknown option " + name;
      break;
    }
    std::vector<std::string> values;
    if (equals != std::string::npos) {
      if (option->values == 0) {
        cmd.error = name + " takes no value";
        break;
      }
      values.push_back(a.substr(equals + 1));
    }
    while (values.size() < static_cast<std::size_t>(option->values) && i + 1 < args.size())
      values.push_back(args[++i]);
    if (values.size() < static_cast<std::size_t>(option->values)) {
      cmd.error = option->missing.empty() ? name + " needs a value" : std::string(option->missing);
      break;
    }
    seen |= option->goes;
    if (!option->take(cmd, values)) cmd.error = option->refused;
  }
  for (const Pairing& p : kPairings)
    if (cmd.error.empty() && (seen & p.goes) != 0 && !p.present(cmd)) cmd.error = p.message;
  if (cmd.error.empty() && cmd.job && !other_command(cmd).empty())
    cmd.error = std::string(other_command(cmd)) + " takes no other word: " + in_quotes(*cmd.job);
  return cmd;
}

std::optional<int> answer_first(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
  if (!cmd.error.empty()) {
    err << "qv-surv: " << core::escaped(cmd.error) << "\n" << usage();
    return 2;
  }
  if (cmd.help || cmd.version) {
    out << (cmd.help ? usage() : version());
    return 0;
  }
  return std::nullopt;
}

std::string lower_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::string version() {
  // The title box's line without its frame: "QV-SURV v. 1.0 QUALVEN SURVEYOR".
  std::string title(surv::kProductTitle);
  while (!title.empty() && title.back() == ' ')
    title.pop_back();
  return "QV-SURV v. " + std::string(surv::kVersionText) + title + "\n";
}

JobWord open_job_word(const std::string& word, core::FileSystem& files, int maxpt) {
  JobWord job;
  const std::filesystem::path path(existing_spelling(word));
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  const bool there = !ec && std::filesystem::exists(status);
  std::string letters;
  for (const char c : surv::kSwitchLetters)
    letters += letters.empty() ? std::string(1, c) : std::string(" ") + c;
  const std::string refusal =
      in_quotes(word) + " is neither switch letters (" + letters +
      ", in either case) nor a coordinate file (an existing file, or a new name ending in .QVC)";
  if (there && !std::filesystem::is_regular_file(status)) {
    job.error = in_quotes(word) + " is not a coordinate file but a folder or a device";
    return job;
  }
  // The base name the saves offer: without .QVC, or without the extension of another file.
  std::string name = path.filename().string();
  if (ends_in_qvc(name))
    name.resize(name.size() - 4);
  else if (there)
    name = path.stem().string();
  if (!there) {
    if (!ends_in_qvc(word)) {
      job.error = refusal;
      return job;
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      job.error = "no folder " + folder.string() + " for the new job " + in_quotes(word);
      return job;
    }
    if (name.empty()) {
      job.error = in_quotes(word) + " names no job: the name before .QVC is empty";
      return job;
    }
    job.file = core::Job::NamedFile{name, word};
    return job;
  }
  const core::FileRead read = files.read(path.string());
  if (!read.status.ok()) {
    job.error = "cannot read " + in_quotes(word) + ": " +
                (read.status.detail.empty() ? std::string("the file system refused it")
                                            : read.status.detail);
    return job;
  }
  job.records = core::parse_coordinate_file(read.bytes, maxpt, core::ReadMode::Load);
  if (job.records.empty() && job.records.skipped > 0) {
    // Saving over it would lose what it holds.
    job.error = in_quotes(word) + " is not a coordinate file: nothing in it reads as a job";
    return job;
  }
  job.file = core::Job::NamedFile{name.empty() ? path.filename().string() : name, path.string()};
  return job;
}

std::string usage() {
  return "usage: qv-surv [switches] [JOB.QVC] [--keys FILE|-] [--printer FILE|'|command']\n"
         "               [--clock \"YYYY-MM-DD HH:MM:SS\"] [--graphics] [--autosave MS]\n"
         "switches (anywhere, in one word or several): 2 A B coordinate directory,\n"
         "  1 CAD directory C:\\LEVEL3\\, 9 printer plot density 72, E colour,\n"
         "  Z zenith on, D description entry on, P printer on, M a job in metres (--metric)\n"
         "  JOB.QVC: the coordinate file of the job, loaded when it is there, else a new job of\n"
         "  that name; S saves it back\n"
         "  --autosave MS: the crash-safe copy of the job (a recovery file) at most every MS\n"
         "  milliseconds; 1000 at a terminal, none for a key script unless asked\n"
         "  an option's value may follow it as --name=value as well\n"
         "       qv-surv --plot-png PRN PNG [--dpi N] [--pins 9]\n"
         "  draws the printer file PRN (ESC/P, as a printer plot sends it) as the PNG image PNG,\n"
         "  N dots per inch (180); --pins 9 for a 9-pin printer's line spacing (24 pins)\n"
         "       qv-surv --print-pdf PRN PDF [--pins 9]\n"
         "  prints the printer file PRN (report lines, form feeds, ESC/P graphics) into the PDF\n"
         "  file PDF, one letter page for each 11-inch form\n"
         "       qv-surv --export JOB.QVC OUT.xml\n"
         "  writes the job of the coordinate file JOB.QVC as LandXML 1.2 (US survey feet),\n"
         "  dated when JOB.QVC last changed; --epsg N names its coordinate system EPSG:N\n"
         "       qv-surv --export JOB.QVC OUT.gpkg [--epsg N]\n"
         "  writes it as a GeoPackage of points, lines and curves in the coordinate system\n"
         "  EPSG:N (projected, in feet), or in a local grid in US survey feet\n"
         "       qv-surv --export JOB.QVC OUT.geojson --epsg N\n"
         "  writes it as GeoJSON in WGS 84 longitude and latitude, from the system EPSG:N\n"
         "       qv-surv --export JOB.QVC OUT.csv\n"
         "  writes it as a spreadsheet CSV: UTF-8, a header row, empty for no elevation\n"
         "       qv-surv --export JOB.QVC OUT.dxf [--text-size N]\n"
         "  writes the DXF drawing the menu's F5 writes with points, lines and curves, text\n"
         "  size N as typed there (12; in millimetres in a job in metres, 300)\n"
         "  --metric (or M) with --export: a job in metres, LandXML in Metric units, EPSG:N\n"
         "  in metres or a local grid in metres\n"
         "       qv-surv --import IN OUT.QVC [--merge|--replace] [--epsg N] [--keep-units]\n"
         "               [--columns PNEZD]\n"
         "       qv-surv --import RAW OUT.QVC [--field OUT.FLD] [--report FILE]\n"
         "               [--station N,E[,Z]] [--backsight-azimuth D.MMSS] [--tolerance "
         "SEC[,DIST]]\n"
         "  a total station's raw file (.rw5, .gsi, .sdr, .raw) reduced into points, its\n"
         "  traverse into a field file for Balance and --adjust, its observations, means and\n"
         "  spreads into the report\n"
         "  makes the coordinate file OUT.QVC from LandXML (.xml), a GeoPackage (.gpkg), CSV\n"
         "  (.csv), DXF (.dxf), GeoJSON (.geojson) or a shapefile (.shp); metres and feet to US\n"
         "  survey feet (metres with --metric) unless --keep-units; latitude and longitude\n"
         "  into the projected system EPSG:N; --columns: a CSV's columns in order; an OUT.QVC\n"
         "  that is there takes the points (--merge) or is replaced (--replace), kept as .BAK\n"
         "       qv-surv --adjust FLD QVC [--merge|--replace] [--sigma-angle SECONDS]\n"
         "               [--sigma-dist FEET,PPM] [--report FILE]\n"
         "  adjusts the field traverse FLD by least squares into the coordinate file QVC and\n"
         "  reports residuals, error ellipses and sigma0 (5 seconds; 0.01,5); a QVC that is\n"
         "  there takes the adjusted points (--merge) or is replaced (--replace), kept as .BAK\n"
         "       qv-surv --version | --help\n";
}

}  // namespace qv::app
