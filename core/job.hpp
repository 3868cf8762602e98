// The job: every value the four programs share and a program switch hands over untouched.
//
// Point numbers run 1..maxpt; index 0 of each table exists and is never a real point. A point
// exists for computations when its northing is not zero (exists()), and for listing, saving and
// exporting when its northing or its easting is not zero (stored()).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/angles.hpp"
#include "core/units.hpp"

namespace qv::core {

#ifndef QV_MAXPT
#define QV_MAXPT 9999
#endif
inline constexpr int kDefaultMaxPt = QV_MAXPT;
inline constexpr int kLineListSize = 1000;   // entries 0..1000
inline constexpr int kCurveTableSize = 200;  // records 0..200
inline constexpr int kTicSize = 2000;        // contour points 0..2000
inline constexpr std::size_t kScreenBytes = 4000;

using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;

struct Job {
  explicit Job(int maxpt = kDefaultMaxPt);

  int maxpt;

  // Point table, parallel arrays 0..maxpt.
  std::vector<double> northing;
  std::vector<double> easting;
  std::vector<float> elevation;  // 0 means none
  std::vector<std::string> description;

  // Contour tics made by the topography program, 0..2000 with a count in use.
  std::vector<float> tic_northing;
  std::vector<float> tic_easting;
  int tic_count = 0;

  // Line list: runs of point numbers separated by -1; next free entry starts at 1.
  std::vector<std::int16_t> lines;
  int next_line = 1;

  // Curve table: PC, radius point, EC; records from 1; -1 marks a deleted record.
  std::vector<std::int16_t> curve_pc;
  std::vector<std::int16_t> curve_rp;
  std::vector<std::int16_t> curve_ec;
  int next_curve = 1;

  // Current values that carry one computation into the next.
  int occupied = 0;
  double current_n = 0.0;
  double current_e = 0.0;
  int last_code = 0;
  double last_bearing = 0.0;  // packed D.MMSS
  double last_azimuth = 0.0;  // decimal degrees
  double last_distance = 0.0;
  double area = 0.0;
  // Direction text of the last curve reported ("TO THE RIGHT", " TO THE LEFT", or blanks for
  // a curve that gives none; empty before any curve), kept for a curve inverse whose radials
  // are exactly opposite or equal: its direction cannot be told from the points.
  std::string last_curve_direction;

  // Job and options.
  std::string file_name;  // base name, empty until a file is named
  // The coordinate file the command line named (anywhere on the host): the coordinate save
  // writes there while its name is the current file name and is taken as offered.
  struct NamedFile {
    std::string name;  // the base name it goes by
    std::string path;  // host path
    bool operator==(const NamedFile&) const = default;
  };
  std::optional<NamedFile> named_file;
  std::string coord_dir;  // DOS directory prefix, "" is the working directory
  std::string cad_dir;
  Unit unit = Unit::Feet;  // of lengths and areas, set for the run (core/units.hpp)
  bool printer_on = false;
  int printer_lines = 0;
  bool header_pending = true;
  // The paper stands at the top of a fresh form: the printer plot ends with a form feed, so the
  // next page of the report needs none. Any other output but empty lines clears it.
  bool at_top_of_form = false;
  int plot_density = 60;
  bool lines_on = false;
  bool zenith_on = false;
  bool description_on = false;
  bool start_line_pending = false;
  std::string mode_name = "SELECT        ";
  bool colour = false;  // switch E: the colour mode
  // NO_COLOR in the environment: the colour mode's screen is drawn in the monochrome
  // attributes; its glyphs and its plot stay.
  bool no_colour = false;
  bool colour_screen() const { return colour && !no_colour; }
  bool graphics = false;
  bool initialised = false;
  std::array<int, 4> saved_toggles{};
  char letter = 0;  // pending menu letter, 0 when none

  // Screen buffers: the work area as the last function left it, and the screen under help,
  // plots, file lists and the shell.
  ScreenBuffer frame{};
  ScreenBuffer overlay{};

  // Plot view: plot size value and the twelve settings, four leading and eight further ones
  // (core/plot.hpp; the third to sixth further ones are the window last shown).
  float plot_size = 15.0f;
  std::array<double, 12> plot{};
  bool tall_glyphs = false;

  bool valid(int p) const { return p >= 1 && p <= maxpt; }
  bool exists(int p) const { return valid(p) && northing[p] != 0.0; }
  bool stored(int p) const { return valid(p) && (northing[p] != 0.0 || easting[p] != 0.0); }
  // A point's northing and easting; p within 0..maxpt.
  Position at(int p) const {
    const auto i = static_cast<std::size_t>(p);
    return {northing[i], easting[i]};
  }
  // Writes a point's northing and easting; its elevation and description stay.
  void put(int p, Position where) {
    const auto i = static_cast<std::size_t>(p);
    northing[i] = where.n;
    easting[i] = where.e;
  }
  // The last code, bearing, azimuth and distance a computation hands on.
  void set_last(const Course& c) {
    last_code = c.code;
    last_bearing = c.bearing;
    last_azimuth = c.azimuth;
    last_distance = c.distance;
  }
  // The last direction alone: the last distance stays.
  void set_last_direction(int code, double bearing, double azimuth) {
    last_code = code;
    last_bearing = bearing;
    last_azimuth = azimuth;
  }
  void clear_point(int p);
  // Empties the tables and current values; options, toggles and screens stay.
  void clear_tables();
};

// Quadrant and angle-type names by angle code 0..9.
const char* code_name(int code);

}  // namespace qv::core
