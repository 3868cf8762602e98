// qv-surv --import of a total station's raw file: its points into a coordinate file, its
// traverse into a field file for Balance and --adjust, its reduction into a report.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <variant>

#include "app/conversions.hpp"
#include "app/run.hpp"
#include "bal/courses.hpp"
#include "convert/field_raw.hpp"
#include "core/angles.hpp"
#include "core/coordfile_format.hpp"
#include "core/coordfile_update.hpp"
#include "core/text.hpp"

namespace qv::app {

namespace {

bool folder_there(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  return folder.empty() || std::filesystem::is_directory(folder, ec);
}

std::optional<long> number_of(const std::string& name) {
  if (name.empty() || name.size() > 9) return std::nullopt;
  for (char c : name)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stol(name);
}

double wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

std::string raw_reader_for(const std::string& extension, const std::string& bytes) {
  const std::string content = convert::field::raw_kind(bytes);
  if (!content.empty()) return content;
  if (extension == ".rw5") return "RW5";
  if (extension == ".gsi") return "GSI";
  if (extension == ".sdr") return "SDR";
  if (extension == ".raw") return "RAW";
  return "";
}

int import_raw(const CommandLine& cmd, core::FileSystem& files, const std::string& kind,
               const std::string& bytes, std::ostream& err) {
  namespace field = convert::field;
  const auto& [from, to] = *cmd.import_job;
  // Each file named once: none may be written over another.
  struct Named {
    const std::string* path;
    const char* what;
  };
  const Named named[] = {{&from, "the raw file"},
                         {&to, "the coordinate file"},
                         {cmd.field ? &*cmd.field : nullptr, "the field file"},
                         {cmd.report ? &*cmd.report : nullptr, "the report"}};
  for (std::size_t i = 0; i < std::size(named); ++i)
    for (std::size_t j = i + 1; j < std::size(named); ++j)
      if (named[i].path && named[j].path && files.same_file(*named[i].path, *named[j].path)) {
        err << "qv-surv: " << core::escaped(*named[j].path) << ": " << named[j].what << " is "
            << named[i].what << "; nothing is written\n";
        return 2;
      }
  const bool there = files.exists(to);
  if (there && cmd.existing == core::Existing::Refuse) {
    err << "qv-surv: " << core::escaped(to)
        << " is there already: --merge writes the imported points into it, --replace replaces "
           "it (either keeps it as a .BAK beside it)\n";
    return 2;
  }
  if (cmd.field && files.exists(*cmd.field) && cmd.existing != core::Existing::Replace) {
    err << "qv-surv: " << core::escaped(*cmd.field)
        << " is there already: --replace writes over it\n";
    return 2;
  }
  for (const std::string* out :
       {&to, cmd.field ? &*cmd.field : nullptr, cmd.report ? &*cmd.report : nullptr})
    if (out && !folder_there(*out)) {
      err << "qv-surv: cannot write " << core::escaped(*out) << ": no such folder\n";
      return 2;
    }

  const field::RawRead read = kind == "RW5"   ? field::read_rw5(bytes, from)
                              : kind == "SDR" ? field::read_sdr(bytes, from)
                              : kind == "RAW" ? field::read_nikon_raw(bytes, from)
                                              : field::read_gsi(bytes, from);
  if (!read.error.empty()) {
    err << "qv-surv: " << core::escaped_lines(read.error) << "\n";
    return 2;
  }
  field::Options options;
  if (cmd.station) {
    options.start_n = (*cmd.station)[0];
    options.start_e = (*cmd.station)[1];
    if (!std::isnan((*cmd.station)[2])) options.start_z = (*cmd.station)[2];
  }
  options.backsight_azimuth = cmd.backsight_azimuth;
  options.angle_tolerance = cmd.tolerance_seconds;
  options.distance_tolerance = cmd.tolerance_distance;
  const field::Reduced red = field::reduce(read.raw, options, from);
  if (!red.error.empty()) {
    err << "qv-surv: " << core::escaped_lines(red.error) << "\n";
    return 2;
  }
  const field::Traverse& t = red.traverse;
  if (cmd.field && !t.why_not.empty()) {
    err << "qv-surv: " << core::escaped(from)
        << ": no field file: " << core::escaped_lines(t.why_not) << "; nothing is written\n";
    return 2;
  }

  convert::Source source;
  source.unit = read.raw.unit;
  for (const field::Point& p : red.points)
    source.points.push_back({number_of(p.name), p.name, p.northing, p.easting, p.elevation,
                             p.description, "line " + std::to_string(p.line)});
  core::Job into;
  const convert::ImportOptions io = import_options(cmd, files, to, there, into);
  const convert::Imported made = convert::make_job(source, io, from);
  if (!made.error.empty()) {
    err << "qv-surv: " << core::escaped_lines(made.error) << "\n";
    return 2;
  }
  auto number = [&](const std::string& name) {
    for (std::size_t i = 0; i < red.points.size(); ++i)
      if (red.points[i].name == name) return made.numbers[i];
    return 0;
  };

  std::string field_text;
  std::vector<std::string> field_notes;
  if (cmd.field) {
    bal::CourseList c;
    const int courses = static_cast<int>(t.legs.size()) + 1;
    if (courses > bal::kCourseCapacity) {
      err << "qv-surv: " << core::escaped(from) << ": " << t.legs.size()
          << " legs; a field file holds at most " << bal::kCourseCapacity - 1
          << " after its starting bearing; nothing is written\n";
      return 2;
    }
    c.start_point = number(t.start);
    c.start_n = made.job.northing[c.start_point];
    c.start_e = made.job.easting[c.start_point];
    // The first course turns to the direction the traverse arrives on: from the backsight.
    double arriving = wrap360(t.start_azimuth + 180.0);
    c.add(1, core::degrees_to_dms(arriving), 0.0, c.start_point);
    // A leg that ends on a known point ends on a number of its own, so that the run does not
    // move the point it closes on.
    int fresh = 1;
    auto next_fresh = [&]() {
      while (fresh <= made.job.maxpt &&
             (made.job.stored(fresh) || (io.into && io.into->stored(fresh))))
        ++fresh;
      return fresh <= made.job.maxpt ? fresh++ : 0;
    };
    for (const field::Leg& leg : t.legs) {
      int p = number(leg.to);
      const bool known = [&] {
        for (const field::Point& q : red.points)
          if (q.name == leg.to) return q.known;
        return false;
      }();
      if (known) {
        p = next_fresh();
        if (p == 0) {
          err << "qv-surv: " << core::escaped(from)
              << ": no free point number for the traverse's return to " << leg.to
              << "; nothing is written\n";
          return 2;
        }
        field_notes.push_back("the leg to " + leg.to + " ends on point " + std::to_string(p) +
                              " in the field file, closing on " + std::to_string(number(leg.to)));
      }
      const double distance = leg.distance * made.scale;
      c.add(7, core::degrees_to_dms(leg.angle_right), distance, p);
      c.total_length += distance;
      arriving = wrap360(arriving + leg.angle_right - 180.0);
    }
    c.closing_point = number(t.closing);
    if (t.closing_angle) {
      c.closing_code = 7;
      c.closing_angle = core::degrees_to_dms(*t.closing_angle);
      const core::Bearing b = core::azimuth_to_bearing(t.record_azimuth);
      c.record_code = b.code;
      c.record_bearing = core::degrees_to_dms(b.degrees);
    } else {
      // Nothing observed to check the angles by: the record is the field direction itself.
      c.closing_code = 1;
      c.closing_angle = core::degrees_to_dms(arriving);
      const core::Bearing b = core::azimuth_to_bearing(arriving);
      c.record_code = b.code;
      c.record_bearing = core::degrees_to_dms(b.degrees);
      field_notes.push_back(
          "no closing angle observed: the field file's record bearing is the last leg's own, "
          "so its angular misclosure checks nothing");
    }
    field_text = bal::field_file_text(c, made.job);
  }

  std::string report;
  if (cmd.report) {
    report = field::report_text(read.raw, red, options, from);
    for (const std::string& n : made.notes)
      report += "  " + n + "\n";
    for (const std::string& n : field_notes)
      report += "  " + n + "\n";
  }

  const auto plan = core::plan_update(files, to, made.job, cmd.existing);
  if (std::holds_alternative<core::UpdateRefused>(plan)) {
    const core::UpdateRefused& r = std::get<core::UpdateRefused>(plan);
    err << "qv-surv: cannot write " << core::escaped(to) << ": "
        << (r.why == core::UpdateRefusal::NotCoordinateFile
                ? "not a coordinate file (--replace replaces it)"
            : r.why == core::UpdateRefusal::NoBackupName ? "every backup name beside it is taken"
                                                         : r.status.detail)
        << "\n";
    return 2;
  }
  const core::CoordUpdate& update = std::get<core::CoordUpdate>(plan);
  // The field file and the report first, what they replace kept: a file that cannot be written
  // then puts back the ones before it, so that a failed import leaves the folder as it was.
  struct Written {
    std::string path;
    core::FileRead old;
  };
  std::vector<Written> written;
  auto put_back = [&] {
    for (const Written& w : written) {
      if (w.old.status.ok())
        (void)files.write(w.path, w.old.bytes);
      else if (w.old.status.error == core::FileError::NotFound)
        (void)files.remove(w.path);
    }
  };
  for (const auto& [path, text] :
       {std::pair{cmd.field, field_text}, std::pair{cmd.report, report}}) {
    if (!path) continue;
    Written w{*path, files.read(*path)};
    const core::FileStatus s = files.write(*path, text);
    if (!s.ok()) {
      put_back();
      err << "qv-surv: cannot write " << core::escaped(*path) << ": " << s.detail
          << "; nothing is written\n";
      return 2;
    }
    written.push_back(std::move(w));
  }
  const core::UpdateWritten saved = core::write_update(files, update);
  if (!saved.status.ok()) {
    put_back();
    err << "qv-surv: cannot write " << core::escaped(saved.failed_path) << ": "
        << saved.status.detail << "; nothing is written\n";
    return 2;
  }
  for (const std::string& note : red.notes)
    err << "qv-surv: " << core::escaped(from) << ": " << core::escaped_lines(note) << "\n";
  for (const std::string& note : made.notes)
    err << "qv-surv: " << core::escaped_lines(note) << "\n";
  for (const std::string& note : field_notes)
    err << "qv-surv: " << core::escaped(from) << ": " << core::escaped_lines(note) << "\n";
  int points = 0;
  for (int p = 1; p <= made.job.maxpt; ++p)
    points += made.job.stored(p) ? 1 : 0;
  err << "qv-surv: " << core::escaped(from) << " (" << read.raw.format << "): " << red.setups.size()
      << (red.setups.size() == 1 ? " setup, " : " setups, ") << points
      << (points == 1 ? " point" : " points")
      << (update.existed ? (update.done == core::Existing::Merge ? " merged into " : " replacing ")
                         : " written to ")
      << core::escaped(to);
  if (update.existed) err << ", the job that was there kept as " << core::escaped(saved.backup);
  if (cmd.field) err << "; the traverse, " << t.legs.size() << " legs, to " << *cmd.field;
  err << "\n";
  return 0;
}

}  // namespace qv::app
