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
#include "core/context.hpp"
#include "core/coordfile_format.hpp"
#include "core/recovery.hpp"
#include "core/suite.hpp"
#include "core/text.hpp"
#include "platform/devices.hpp"
#include "platform/file_ops.hpp"
#include "platform/headless.hpp"
#include "platform/terminal.hpp"
#include "stake/program.hpp"
#include "surv/program.hpp"
#include "topo/program.hpp"

namespace qv::app {

void save_for_recovery(const core::Job& job, core::FileSystem& files, std::ostream& err,
                       core::Autosave* autosave) {
  const core::Recovery r =
      autosave ? autosave->write_now(job) : core::write_recovery_file(job, files);
  if (r.written && r.working_dir) {
    // Not where the job files are: the whole path, and why.
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(r.path, ec);
    err << "qv-surv: the job in memory is saved in " << core::escaped(ec ? r.path : where.string())
        << " (the working directory: the coordinate directory " << core::escaped(job.coord_dir)
        << " could not be written: " << core::escaped(r.refused.detail) << ")\n";
  } else if (r.written) {
    err << "qv-surv: the job in memory is saved in " << core::escaped(r.path) << "\n";
  } else if (!r.status.ok()) {
    err << "qv-surv: the job in memory could not be saved: " << core::escaped(r.status.detail)
        << "\n";
  }
}

bool metric_run(const CommandLine& cmd) {
  return cmd.metric || core::upper(cmd.tail).find('M') != std::string::npos;
}

namespace {

template <typename P>
core::ProgramMaker made() {
  return [] { return std::make_unique<P>(); };
}

}  // namespace

std::vector<core::ProgramEntry> suite_programs(const std::string& tail, const JobWord& job) {
  using M = core::MenuId;
  const surv::Options surv{tail, job.file, job.records};
  return {
      {"QV-SURV",
       core::kSurvDialect,
       {{M::File, " File "}, {M::Edit, " Edit "}, {M::Cogo, " COGO "}},
       [surv] { return std::make_unique<surv::SurvProgram>(surv); }},
      {"QV-BAL",
       bal::kBalDialect,
       {{M::Balance, " Balance "}, {M::Road, " Road "}},
       made<bal::BalProgram>()},
      {"QV-STAKE",
       stake::kStakeDialect,
       {{M::Staking, " staKing "}},
       core::menus_only({&stake::staking_menu()})},
      {"QV-TOPO",
       topo::kTopoDialect,
       {{M::Topo, " Topo "}, {M::Utility, " Utility "}},
       made<topo::TopoProgram>()},
  };
}

void run_programs(core::Context& ctx, const std::string& tail, const JobWord& job) {
  core::Suite suite(suite_programs(tail, job));
  suite.run(ctx);
}

namespace {

// A key script is what a user types: 16 MB is some sixteen million keys, more than any session
// or batch job types, and held in memory whole while it plays.
constexpr std::size_t kLargestKeyScript = std::size_t{16} << 20;
constexpr std::string_view kKeyScriptTooLarge = "file too large (more than 16 MB of keys)";

// Up to the bound and one byte more, so that a larger input shows.
void read_bounded(std::istream& in, std::string& script) {
  std::istreambuf_iterator<char> at(in), end;
  for (; at != end && script.size() <= kLargestKeyScript; ++at)
    script += *at;
}

bool character_device(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// NO_COLOR set to anything, even to nothing, asks for a screen without colour.
bool no_colour_asked() {
  return std::getenv("NO_COLOR") != nullptr;
}

int run_headless(const CommandLine& cmd, const JobWord& opened, std::ostream& out,
                 std::ostream& err) {
  std::string script;
  platform::HostFileSystem files;
  const std::string& from = *cmd.keys;
  if (from == "-" || character_device(from)) {
    // Standard input or a device (/dev/null for no keys, a terminal) may have no end
    // (/dev/zero): read up to the same bound. A named pipe is refused, as it may never open.
    std::ifstream device;
    if (from != "-") device.open(from, std::ios::binary);
    if (from != "-" && !device) {
      err << "qv-surv: cannot read key script " << core::escaped(from) << ": "
          << std::strerror(errno) << "\n";
      return 2;
    }
    read_bounded(from == "-" ? std::cin : device, script);
    if (script.size() > kLargestKeyScript) {
      err << "qv-surv: cannot read key script "
          << (from == "-" ? std::string("on standard input") : core::escaped(from)) << ": "
          << kKeyScriptTooLarge << "\n";
      return 2;
    }
  } else {
    core::FileRead read = files.read_at_most(from, kLargestKeyScript);
    if (!read.status.ok()) {
      err << "qv-surv: cannot read key script " << core::escaped(from) << ": "
          << (read.status.detail == "file too large" ? std::string(kKeyScriptTooLarge)
                                                     : read.status.detail)
          << "\n";
      return 2;
    }
    script = std::move(read.bytes);
  }
  platform::ScriptParse parsed = platform::parse_script(script);
  if (!parsed.error.empty()) {
    err << "qv-surv: " << core::escaped(*cmd.keys) << ": " << core::escaped(parsed.error) << "\n";
    return 2;
  }
  platform::ScriptConsole console(std::move(parsed.items), &out, cmd.graphics);
  console.set_notices(&err);
  platform::SinkPrinter printer(cmd.printer);
  platform::SystemClock system_clock;
  platform::FixedClock fixed_clock(cmd.clock.value_or(core::DateTime{}));
  core::Clock& clock = cmd.clock ? static_cast<core::Clock&>(fixed_clock) : system_clock;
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
    message << "qv-surv: " << core::escaped(e.what()) << "\n";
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
  platform::fail_writes_past_size_limit();
  if (const std::string_view name = conversion(cmd); !name.empty()) {
    err << "qv-surv: " << name << " runs in qv-surv-convert\n";
    return 2;
  }
  if (cmd.adjust) return adjust_command(cmd, out, err);
  // The job named is read, or the word refused, before anything is drawn.
  JobWord opened;
  if (cmd.job) {
    platform::HostFileSystem files;
    opened = open_job_word(*cmd.job, files, core::kDefaultMaxPt);
    if (!opened.error.empty()) {
      err << "qv-surv: " << core::escaped(opened.error) << "\n";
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
    err << "qv-surv: " << core::escaped(e.what()) << "\n";
    return 2;
  } catch (const std::exception& e) {
    // The terminal could not be taken over: nothing has been typed yet.
    err << "qv-surv: " << core::escaped(e.what()) << "\n";
    return 1;
  }
  // Said only now that the terminal is given back.
  err << end.message;
  return end.status;
}

}  // namespace qv::app
