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

void run_programs(core::Context& ctx, const std::string& tail, const JobWord& job) {
  surv::SurvProgram surv({tail, job.file, job.records});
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

// NO_COLOR set to anything, even to nothing, asks for a screen without colour.
bool no_colour_asked() {
  return std::getenv("NO_COLOR") != nullptr;
}

int run_headless(const CommandLine& cmd, const JobWord& opened, std::ostream& out,
                 std::ostream& err) {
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
  job.no_colour = no_colour_asked();
  core::Context ctx(job, {console, printer, files, clock, shell});
  // Tests and batch jobs run in the user's folders: a copy only when asked for.
  std::optional<core::Autosave> autosave;
  if (cmd.autosave_ms) {
    autosave.emplace(files, std::chrono::milliseconds(*cmd.autosave_ms));
    ctx.autosave = &*autosave;
  }
  try {
    run_programs(ctx, cmd.tail, opened);
    out << platform::screen_text(ctx.screen);  // a quit: the screen it cleared
  } catch (const core::ScriptEnd&) {
    out << console.end_screen();
    // The script ended without a quit: the copy is brought up to the job as it stands.
    if (autosave) save_for_recovery(job, files, err, &*autosave);
  }
  return 0;
}

}  // namespace

Ending run_suite(core::Context& ctx, const std::string& tail, const JobWord& job) {
  Ending end;
  std::ostringstream message;
  try {
    run_programs(ctx, tail, job);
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
  if (cmd.import_job) return import_job(cmd, err);
  if (cmd.adjust) return adjust_command(cmd, out, err);
  // The job named is read, or the word refused, before anything is drawn.
  JobWord opened;
  if (cmd.job) {
    platform::HostFileSystem files;
    opened = open_job_word(*cmd.job, files, core::kDefaultMaxPt);
    if (!opened.error.empty()) {
      err << "qv-surv: " << opened.error << "\n";
      return 2;
    }
  }
  if (cmd.keys) return run_headless(cmd, opened, out, err);
  core::Job job;
  if (metric_run(cmd)) job.unit = core::Unit::Metre;
  job.no_colour = no_colour_asked();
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
    platform::Terminal terminal(core::ink_attr(core::Ink::Normal, colour && !job.no_colour),
                                !job.no_colour);
    const std::unique_ptr<core::Console> filtered = filter ? filter(terminal) : nullptr;
    core::Console& console = filtered ? *filtered : terminal;
    core::Autosave autosave(files, cmd.autosave_ms ? std::chrono::milliseconds(*cmd.autosave_ms)
                                                   : core::Autosave::kInterval);
    core::Context ctx(job, {console, printer, files, clock, shell});
    ctx.autosave = &autosave;
    end = run_suite(ctx, cmd.tail, opened);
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
