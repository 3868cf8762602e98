#include "app/run.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "bal/program.hpp"
#include "convert/geopackage.hpp"
#include "convert/landxml.hpp"
#include "convert/pdf.hpp"
#include "convert/render.hpp"
#include "convert/spreadsheet.hpp"
#include "core/context.hpp"
#include "core/coordfile_format.hpp"
#include "core/recovery.hpp"
#include "core/suite.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"
#include "platform/terminal.hpp"
#include "stake/program.hpp"
#include "surv/cadfile.hpp"
#include "surv/help.hpp"
#include "surv/program.hpp"
#include "topo/program.hpp"

namespace qv::app {

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cmd;
  bool dpi_option = false, pins_option = false;
  bool adjust_option = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        cmd.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a.rfind("--", 0) != 0) {
      // Switch characters may stand anywhere in the command tail.
      cmd.tail += a;
      cmd.tail += ' ';
    } else if (a == "--keys") {
      cmd.keys = value("--keys");
    } else if (a == "--printer") {
      if (auto v = value("--printer")) cmd.printer = *v;
    } else if (a == "--clock") {
      if (auto v = value("--clock")) {
        core::DateTime t;
        if (platform::parse_clock(*v, t))
          cmd.clock = t;
        else
          cmd.error = "--clock wants \"YYYY-MM-DD HH:MM:SS\"";
      }
    } else if (a == "--autosave") {
      if (auto v = value("--autosave")) {
        char* end = nullptr;
        const long ms = std::strtol(v->c_str(), &end, 10);
        if (v->empty() || *end != '\0' || ms < 0 || ms > 3'600'000)
          cmd.error = "--autosave wants milliseconds from 0 to 3600000";
        else
          cmd.autosave_ms = static_cast<int>(ms);
      }
    } else if (a == "--graphics") {
      cmd.graphics = true;
    } else if (a == "--metric") {
      cmd.metric = true;
    } else if (a == "--help") {
      cmd.help = true;
    } else if (a == "--plot-png") {
      if (i + 2 >= args.size()) {
        cmd.error = "--plot-png needs a printer file and a PNG file";
      } else {
        cmd.plot_png = std::make_pair(args[i + 1], args[i + 2]);
        i += 2;
      }
    } else if (a == "--print-pdf") {
      if (i + 2 >= args.size()) {
        cmd.error = "--print-pdf needs a printer file and a PDF file";
      } else {
        cmd.print_pdf = std::make_pair(args[i + 1], args[i + 2]);
        i += 2;
      }
    } else if (a == "--export") {
      if (i + 2 >= args.size()) {
        cmd.error = "--export needs a coordinate file and an output file";
      } else {
        cmd.export_job = std::make_pair(args[i + 1], args[i + 2]);
        i += 2;
      }
    } else if (a == "--epsg") {
      if (auto v = value("--epsg")) {
        char* end = nullptr;
        const long code = std::strtol(v->c_str(), &end, 10);
        if (v->empty() || *end != '\0' || code < 1 || code > 999999)
          cmd.error = "--epsg wants the whole number of an EPSG coordinate system";
        else
          cmd.epsg = static_cast<int>(code);
      }
    } else if (a == "--text-size") {
      if (auto v = value("--text-size")) {
        char* end = nullptr;
        const double size = std::strtod(v->c_str(), &end);
        if (v->empty() || *end != '\0' || !(size > 0.0) || !(size <= 9999.0))
          cmd.error = "--text-size wants a size above 0, up to 9999";
        else
          cmd.text_size = size;
      }
    } else if (a == "--adjust") {
      if (i + 2 >= args.size()) {
        cmd.error = "--adjust needs a field file and a coordinate file";
      } else {
        cmd.adjust = std::make_pair(args[i + 1], args[i + 2]);
        i += 2;
      }
    } else if (a == "--sigma-angle") {
      adjust_option = true;
      if (auto v = value("--sigma-angle")) {
        char* end = nullptr;
        const double s = std::strtod(v->c_str(), &end);
        if (v->empty() || *end != '\0' || !(s > 0.0))
          cmd.error = "--sigma-angle wants seconds above 0";
        else
          cmd.sigma_angle = s;
      }
    } else if (a == "--sigma-dist") {
      adjust_option = true;
      if (auto v = value("--sigma-dist")) {
        char* end = nullptr;
        const double f = std::strtod(v->c_str(), &end);
        double ppm = -1.0;
        if (*end == ',') ppm = std::strtod(end + 1, &end);
        if (*end != '\0' || !(f > 0.0) || !(ppm >= 0.0))
          cmd.error = "--sigma-dist wants FEET,PPM (feet above 0, ppm not below 0)";
        else {
          cmd.sigma_feet = f;
          cmd.sigma_ppm = ppm;
        }
      }
    } else if (a == "--merge" || a == "--replace") {
      adjust_option = true;
      const core::Existing e = a == "--merge" ? core::Existing::Merge : core::Existing::Replace;
      if (cmd.existing != core::Existing::Refuse && cmd.existing != e)
        cmd.error = "--merge and --replace exclude each other";
      cmd.existing = e;
    } else if (a == "--report") {
      adjust_option = true;
      if (auto v = value("--report")) cmd.report = *v;
    } else if (a == "--dpi") {
      dpi_option = true;
      if (auto v = value("--dpi")) {
        char* end = nullptr;
        const long dpi = std::strtol(v->c_str(), &end, 10);
        if (v->empty() || *end != '\0' || dpi < 10 || dpi > 2400)
          cmd.error = "--dpi wants a whole number from 10 to 2400";
        else
          cmd.dpi = static_cast<int>(dpi);
      }
    } else if (a == "--pins") {
      pins_option = true;
      if (auto v = value("--pins")) {
        if (*v == "9" || *v == "24")
          cmd.pins = std::stoi(*v);
        else
          cmd.error = "--pins wants 9 or 24";
      }
    } else {
      cmd.error = "unknown option " + a;
    }
    if (!cmd.error.empty()) break;
  }
  if (cmd.error.empty() && (dpi_option || pins_option) && !cmd.plot_png && !cmd.print_pdf)
    cmd.error = "--dpi and --pins go with --plot-png";
  if (cmd.error.empty() && dpi_option && !cmd.plot_png)
    cmd.error = "--dpi goes with --plot-png; a PDF keeps its own resolution";
  if (cmd.error.empty() && cmd.epsg && !cmd.export_job) cmd.error = "--epsg goes with --export";
  if (cmd.error.empty() && cmd.text_size && !cmd.export_job)
    cmd.error = "--text-size goes with --export";
  if (cmd.error.empty() && adjust_option && !cmd.adjust)
    cmd.error = "--merge, --replace, --sigma-angle, --sigma-dist and --report go with --adjust";
  return cmd;
}

std::string usage() {
  return "usage: qv-surv [switches] [--keys FILE|-] [--printer FILE|'|command']\n"
         "               [--clock \"YYYY-MM-DD HH:MM:SS\"] [--graphics] [--autosave MS]\n"
         "switches (anywhere, in one word or several): 2 A B coordinate directory,\n"
         "  1 CAD directory C:\\LEVEL3\\, 9 printer plot density 72, E colour,\n"
         "  Z zenith on, D description entry on, P printer on, M a job in metres (--metric)\n"
         "  --autosave MS: the crash-safe copy of the job (a recovery file) at most every MS\n"
         "  milliseconds; 1000 at a terminal, none for a key script unless asked\n"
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
         "       qv-surv --adjust FLD QVC [--merge|--replace] [--sigma-angle SECONDS]\n"
         "               [--sigma-dist FEET,PPM] [--report FILE]\n"
         "  adjusts the field traverse FLD by least squares into the coordinate file QVC and\n"
         "  reports residuals, error ellipses and sigma0 (5 seconds; 0.01,5); a QVC that is\n"
         "  there takes the adjusted points (--merge) or is replaced (--replace), kept as .BAK\n";
}

int plot_png(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return plot_png(cmd, files, err);
}

int plot_png(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  convert::ImageOptions options;
  options.dpi = cmd.dpi;
  options.model.pins = cmd.pins;
  const std::string error =
      convert::convert_file(cmd.plot_png->first, cmd.plot_png->second, options, files);
  if (error.empty()) return 0;
  err << "qv-surv: " << error << "\n";
  return 2;
}

int print_pdf(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return print_pdf(cmd, files, err);
}

int print_pdf(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  const std::string error =
      convert::convert_pdf_file(cmd.print_pdf->first, cmd.print_pdf->second, {cmd.pins}, files);
  if (error.empty()) return 0;
  err << "qv-surv: " << error << "\n";
  return 2;
}

namespace {

std::string file_reason(const core::FileStatus& status) {
  if (!status.detail.empty()) return status.detail;
  switch (status.error) {
    case core::FileError::NotFound:
      return "no such file";
    case core::FileError::DiskFull:
      return "the disk is full";
    case core::FileError::Denied:
      return "permission denied";
    case core::FileError::BadName:
      return "the name is not allowed";
    default:
      return "the file system refused it";
  }
}

// When the file was last changed, as "YYYY-MM-DDTHH:MM:SS.000Z" (empty when unknown).
std::string modified_utc(const std::string& path) {
  struct stat st {};
  std::tm tm{};
  if (::stat(path.c_str(), &st) != 0 || gmtime_r(&st.st_mtime, &tm) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm) == 0) return {};
  return text;
}

std::string lower_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

int export_job(const CommandLine& cmd, std::ostream& err) {
  platform::HostFileSystem files;
  return export_job(cmd, files, err);
}

int export_job(const CommandLine& cmd, core::FileSystem& files, std::ostream& err) {
  const auto& [from, to] = *cmd.export_job;
  // The format first, so that a wrong name costs no read.
  enum class Format { LandXml, GeoPackage, GeoJson, Csv, Dxf };
  const std::string ext = lower_extension(to);
  std::optional<Format> format;
  if (ext == ".xml") format = Format::LandXml;
  if (ext == ".gpkg") format = Format::GeoPackage;
  if (ext == ".geojson") format = Format::GeoJson;
  if (ext == ".csv") format = Format::Csv;
  if (ext == ".dxf") format = Format::Dxf;
  if (!format) {
    err << "qv-surv: unknown export format " << (ext.empty() ? "(no extension)" : ext) << ": " << to
        << " (.xml writes LandXML, .gpkg a GeoPackage, .geojson GeoJSON, .csv a spreadsheet CSV,"
           " .dxf a DXF drawing)\n";
    return 2;
  }
  if (cmd.epsg && (format == Format::Csv || format == Format::Dxf)) {
    err << "qv-surv: --epsg goes with LandXML (.xml), a GeoPackage (.gpkg) or GeoJSON (.geojson): "
        << to << "\n";
    return 2;
  }
  if (!cmd.epsg && format == Format::GeoJson) {
    err << "qv-surv: GeoJSON is in WGS 84 longitude and latitude: --epsg N names the system the "
           "job's coordinates are in: "
        << to << "\n";
    return 2;
  }
  if (cmd.text_size && format != Format::Dxf) {
    err << "qv-surv: --text-size goes with a DXF drawing (.dxf): " << to << "\n";
    return 2;
  }
  const core::Unit unit = metric_run(cmd) ? core::Unit::Metre : core::Unit::Feet;
  if (cmd.epsg) {
    if (const std::string why = convert::epsg_refusal(*cmd.epsg, unit); !why.empty()) {
      err << "qv-surv: " << why << "\n";
      return 2;
    }
  }
  const core::FileRead read = files.read(from);
  if (!read.status.ok()) {
    err << "qv-surv: cannot read " << from << ": " << file_reason(read.status) << "\n";
    return 2;
  }
  core::Job job;
  job.unit = unit;
  const core::CoordRecords records =
      core::parse_coordinate_file(read.bytes, job.maxpt, core::ReadMode::Load);
  if (records.empty() && records.skipped > 0) {
    // Nothing a coordinate file holds: not a job to hand on as an empty one.
    err << "qv-surv: cannot read " << from << ": not a coordinate file\n";
    return 2;
  }
  core::store_records(records, job, core::ReadMode::Load);
  // The save makes a missing folder; an export names a place that must be there.
  const std::filesystem::path folder = std::filesystem::path(to).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    err << "qv-surv: cannot write " << to << ": " << std::strerror(ENOENT) << "\n";
    return 2;
  }
  job.file_name = std::filesystem::path(from).stem().string();
  // What each format says went wrong (GDAL's), or the bytes to write.
  std::string error, bytes;
  switch (*format) {
    case Format::GeoPackage:
      error = convert::write_geopackage(job, to, cmd.epsg, files, modified_utc(from));
      break;
    case Format::GeoJson:
      error = convert::write_geojson(job, to, *cmd.epsg, files);
      break;
    case Format::LandXml:
      bytes = convert::landxml_text(job, {modified_utc(from), cmd.epsg});
      break;
    case Format::Csv:
      bytes = convert::spreadsheet_csv(job);
      break;
    case Format::Dxf: {
      // What F5 writes with points, lines and curves sent and the tag it offers.
      surv::DxfOptions options;
      options.points = true;
      options.lines = true;
      options.size = cmd.text_size.value_or(unit == core::Unit::Metre ? 300.0 : 12.0);
      options.tag = "-" + job.file_name;
      options.unit = unit;
      bytes = surv::dxf_text(job, options);
      break;
    }
  }
  if (!error.empty()) {
    err << "qv-surv: " << error << "\n";
    return 2;
  }
  if (format != Format::GeoPackage && format != Format::GeoJson) {
    if (const core::FileStatus wrote = files.write(to, bytes); !wrote.ok()) {
      err << "qv-surv: cannot write " << to << ": " << file_reason(wrote) << "\n";
      return 2;
    }
  }
  if (records.skipped > 0)
    err << "qv-surv: " << from << ": " << records.skipped << " records skipped, the first on line "
        << records.first_skipped_line << "\n";
  return 0;
}

void save_for_recovery(const core::Job& job, core::FileSystem& files, std::ostream& err,
                       core::Autosave* autosave) {
  const core::Recovery r =
      autosave ? autosave->write_now(job) : core::write_recovery_file(job, files);
  if (r.written && r.working_dir) {
    // Not where the job files are: the whole path, and why.
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(r.path, ec);
    err << "qv-surv: the job in memory is saved in " << (ec ? r.path : where.string())
        << " (the working directory: the coordinate directory " << job.coord_dir
        << " could not be written: " << r.refused.detail << ")\n";
  } else if (r.written) {
    err << "qv-surv: the job in memory is saved in " << r.path << "\n";
  } else if (!r.status.ok()) {
    err << "qv-surv: the job in memory could not be saved: " << r.status.detail << "\n";
  }
}

bool metric_run(const CommandLine& cmd) {
  return cmd.metric || core::upper(cmd.tail).find('M') != std::string::npos;
}

void run_programs(core::Context& ctx, const std::string& tail) {
  surv::SurvProgram surv({tail});
  // The help pages are the suite's: every program shows them.
  bal::BalProgram bal(surv::help_pages());
  stake::StakeProgram stake(surv::help_pages());
  topo::TopoProgram topo(surv::help_pages());
  core::Suite suite;
  suite.add(core::ProgramId::Surv, surv);
  suite.add(core::ProgramId::Bal, bal);
  suite.add(core::ProgramId::Stake, stake);
  suite.add(core::ProgramId::Topo, topo);
  suite.run(ctx);
}

namespace {

int run_headless(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
  std::string script;
  if (*cmd.keys == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(*cmd.keys, std::ios::binary);
    if (!in) {
      err << "qv-surv: cannot read key script " << *cmd.keys << "\n";
      return 2;
    }
    script.assign(std::istreambuf_iterator<char>(in), {});
  }
  platform::ScriptParse parsed = platform::parse_script(script);
  if (!parsed.error.empty()) {
    err << "qv-surv: " << *cmd.keys << ": " << parsed.error << "\n";
    return 2;
  }
  platform::ScriptConsole console(std::move(parsed.items), &out, cmd.graphics);
  console.set_notices(&err);
  platform::SinkPrinter printer(cmd.printer);
  platform::SystemClock system_clock;
  platform::FixedClock fixed_clock(cmd.clock.value_or(core::DateTime{}));
  core::Clock& clock = cmd.clock ? static_cast<core::Clock&>(fixed_clock) : system_clock;
  platform::HostFileSystem files;
  platform::NullShell shell;
  core::Job job;
  if (metric_run(cmd)) job.unit = core::Unit::Metre;
  core::Context ctx(job, {console, printer, files, clock, shell});
  // Tests and batch jobs run in the user's folders: a copy only when asked for.
  std::optional<core::Autosave> autosave;
  if (cmd.autosave_ms) {
    autosave.emplace(files, std::chrono::milliseconds(*cmd.autosave_ms));
    ctx.autosave = &*autosave;
  }
  try {
    run_programs(ctx, cmd.tail);
    out << platform::screen_text(ctx.screen);  // a quit: the screen it cleared
  } catch (const core::ScriptEnd&) {
    out << console.end_screen();
    // The script ended without a quit: the copy is brought up to the job as it stands.
    if (autosave) save_for_recovery(job, files, err, &*autosave);
  }
  return 0;
}

}  // namespace

Ending run_suite(core::Context& ctx, const std::string& tail) {
  Ending end;
  std::ostringstream message;
  try {
    run_programs(ctx, tail);
    return end;
  } catch (const platform::Interrupted& e) {
    message << "qv-surv: ended by signal " << e.signal << "\n";
    end.status = 128 + e.signal;
  } catch (const std::exception& e) {
    message << "qv-surv: " << e.what() << "\n";
    end.status = 1;
  } catch (...) {
    // Left to escape, it would end the program without giving the terminal back.
    message << "qv-surv: an unexpected fault ended the run\n";
    end.status = 1;
  }
  // Whatever ended the run, what was typed is kept on disk.
  save_for_recovery(ctx.job, ctx.dev.files, message, ctx.autosave);
  end.message = message.str();
  return end;
}

int run(const CommandLine& cmd, std::ostream& out, std::ostream& err, const ConsoleFilter& filter) {
  if (cmd.plot_png) return plot_png(cmd, err);
  if (cmd.print_pdf) return print_pdf(cmd, err);
  if (cmd.export_job) return export_job(cmd, err);
  if (cmd.adjust) return adjust_command(cmd, out, err);
  if (cmd.keys) return run_headless(cmd, out, err);
  core::Job job;
  if (metric_run(cmd)) job.unit = core::Unit::Metre;
  platform::SinkPrinter printer(cmd.printer);
  platform::SystemClock system_clock;
  platform::FixedClock fixed_clock(cmd.clock.value_or(core::DateTime{}));
  core::Clock& clock = cmd.clock ? static_cast<core::Clock&>(fixed_clock) : system_clock;
  platform::HostFileSystem files;
  platform::SystemShell shell;
  Ending end;
  try {
    // The plain text of the screen the switches ask for (E: the colour screen) is the terminal's
    // pair 0, so that what is typed in it costs no colour codes.
    const bool colour = core::upper(cmd.tail).find('E') != std::string::npos;
    platform::Terminal terminal(core::ink_attr(core::Ink::Normal, colour));
    const std::unique_ptr<core::Console> filtered = filter ? filter(terminal) : nullptr;
    core::Console& console = filtered ? *filtered : terminal;
    core::Autosave autosave(files, cmd.autosave_ms ? std::chrono::milliseconds(*cmd.autosave_ms)
                                                   : core::Autosave::kInterval);
    core::Context ctx(job, {console, printer, files, clock, shell});
    ctx.autosave = &autosave;
    end = run_suite(ctx, cmd.tail);
    if (end.status == 0) terminal.finish(ctx.screen);
  } catch (const platform::TerminalRefused& e) {
    // Nothing has been drawn nor typed: a terminal that cannot show the screen is refused.
    err << "qv-surv: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    // The terminal could not be taken over: nothing has been typed yet.
    err << "qv-surv: " << e.what() << "\n";
    return 1;
  }
  // Said only now that the terminal is given back.
  err << end.message;
  return end.status;
}

}  // namespace qv::app
