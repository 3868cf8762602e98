// The command line on any arguments (the input split at NUL bytes): it never crashes, what it
// takes is in range, and the switches of a run it would start, applied at the first start of
// the suite, leave the job sound and its directories and density among those the switches name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "monkey/streams.hpp"
#include "surv/program.hpp"

namespace {

constexpr std::size_t kMaxArgs = 24;

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t from = 0; from <= text.size() && args.size() < kMaxArgs;) {
    const std::size_t nul = text.find('\0', from);
    args.emplace_back(text.substr(from, nul == std::string_view::npos ? text.npos : nul - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  const qv::app::CommandLine cmd = qv::app::parse_command_line(args);
  require(!qv::app::usage().empty());
  if (!cmd.error.empty()) return 0;
  require(cmd.dpi >= 10 && cmd.dpi <= 2400);
  require(cmd.pins == 9 || cmd.pins == 24);
  require(cmd.sigma_angle > 0.0 && cmd.sigma_feet > 0.0 && cmd.sigma_ppm >= 0.0);
  require(!cmd.autosave_ms || (*cmd.autosave_ms >= 0 && *cmd.autosave_ms <= 3'600'000));
  require(!cmd.epsg || (*cmd.epsg >= 1 && *cmd.epsg <= 999'999));
  require(!cmd.text_size || (*cmd.text_size > 0.0 && *cmd.text_size <= 9999.0));
  // Every switch character comes from an argument that is no option.
  std::size_t plain = 0;
  for (const std::string& a : args)
    if (a.rfind("--", 0) != 0) plain += a.size() + 1;
  require(cmd.tail.size() <= plain);
  // The tail holds switch characters alone: any other word is the job's, never switches.
  for (const char c : cmd.tail) {
    const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    require(c == ' ' || qv::surv::kSwitchLetters.find(u) != std::string_view::npos);
  }
  // --columns takes only the letters of a CSV's columns, each once, N and E among them.
  require(cmd.columns.empty() || (cmd.columns.find_first_not_of("PNEZD-") == std::string::npos &&
                                  cmd.columns.find('N') != std::string::npos &&
                                  cmd.columns.find('E') != std::string::npos));
  require(!cmd.keep_units || cmd.import_job);
  if (cmd.plot_png || cmd.print_pdf || cmd.export_job || cmd.adjust || cmd.import_job) return 0;

  qv::core::Job job;
  qv::surv::apply_switches(job, cmd.tail);
  require(job.coord_dir.empty() || job.coord_dir == "A:" || job.coord_dir == "B:" ||
          job.coord_dir == "C:\\QV-SURV\\FILES\\");
  require(job.cad_dir == job.coord_dir || job.cad_dir == "C:\\LEVEL3\\");
  require(job.plot_density == 60 || job.plot_density == 72);
  // The first start with these switches, and a look at the plot in their colours.
  qv::monkey::Setup setup;
  setup.tail = cmd.tail;
  setup.graphics = cmd.graphics;
  const qv::platform::ScriptParse keys = qv::platform::parse_script("{Alt-G}{Esc}F{F1}{Esc}");
  setup.keys = static_cast<int>(keys.items.size());
  const qv::monkey::Outcome out = qv::monkey::run_stream(setup, keys.items, nullptr);
  require(out.broken.empty());
  return 0;
}
