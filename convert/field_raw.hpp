// A total station's raw observations: one model behind every raw-data reader, and its
// reduction to points and a traverse.
//
// A reader gives the setups in the order observed (the occupied point, the instrument height,
// the backsight point or azimuth, the observations), the known points with their coordinates,
// and the units the file states. Angles are decimal degrees by the time they are here (the
// reader converts D.MMSS and gons); lengths stay in the file's unit. reduce() then means the
// faces and repeated sets of each target, keeps each spread, and computes every point from its
// setup. Nothing here touches a job or a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/import.hpp"

namespace qv::convert::field {

struct Observation {
  std::string target;  // the point observed, as the file names it
  // The horizontal circle reading, degrees; the reading toward the backsight is the zero of
  // the angles right.
  std::optional<double> direction;
  std::optional<double> azimuth;  // an azimuth the file gives in its place, degrees
  std::optional<double> zenith;   // degrees; above 180 on face right
  // A vertical angle in its place, degrees up from the horizontal as the circle reads it: face
  // right then reads 180 less the angle (between 90 and 270).
  std::optional<double> elevation_angle;
  std::optional<double> slope;  // slope distance
  std::optional<double> horizontal;
  double target_height = 0.0;
  std::optional<bool> face_right;  // what the record says; else the zenith says it
  bool backsight = false;          // a reading of the backsight
  std::string description;
  int line = 0;
};

struct Setup {
  std::string at;  // the occupied point
  double instrument_height = 0.0;
  std::string backsight;                    // the backsight point, when one is named
  std::optional<double> backsight_azimuth;  // degrees, when the file gives it
  std::optional<double> backsight_reading;  // the circle set on the backsight, degrees
  std::vector<Observation> observations;
  int line = 0;
};

struct Known {
  std::string name;
  double northing = 0.0, easting = 0.0;
  std::optional<double> elevation;
  std::string description;
  int line = 0;
};

struct Raw {
  std::string format;  // "RW5", "GSI-8", "GSI-16", "SDR33", "SDR2x", "RAW"
  std::vector<Known> known;
  std::vector<Setup> setups;
  SourceUnit unit = SourceUnit::Unknown;
  double scale_factor = 1.0;             // ground to grid, for horizontal distances
  std::vector<std::string> assumptions;  // what the file left unsaid and was taken as
};

struct RawRead {
  Raw raw;
  std::string error;  // "FILE: line N: why", empty when read
};

// The comma-separated raw file of field software (.rw5): JB, MO, OC, BK, LS, BD, BR, FD, FR, SS
// and SP records, "--" notes.
RawRead read_rw5(const std::string& bytes, const std::string& file);
// The fixed-width word format (.gsi): GSI-8 words of 16 characters, GSI-16 words of 24
// (blocks starting with "*").
RawRead read_gsi(const std::string& bytes, const std::string& file);
// The comma-separated raw format of one instrument maker (.raw): CO comments with the units,
// UP/MP/CC/RE coordinates, ST setups, F1/F2 face sights, SS, CP and SO shots.
RawRead read_nikon_raw(const std::string& bytes, const std::string& file);

// The fixed-column records of a data collector (.sdr): 00 header, 01 instrument, 02 station,
// 03 target, 06 scale factor, 07 backsight, 08 coordinates, 09 observation, 10 job, 13 note;
// SDR33 columns (names and values of 16) or SDR2x (names of 4, values of 10) as the header says.
RawRead read_sdr(const std::string& bytes, const std::string& file);

// Which reader a file's content is for: "RW5", "GSI", "SDR", "RAW", or "" for none.
std::string raw_kind(const std::string& bytes);

struct Options {
  std::optional<double> start_n, start_e, start_z;  // --station, when the file has none
  std::optional<double> backsight_azimuth;          // --backsight-azimuth, degrees
  double angle_tolerance = 10.0;                    // seconds
  double distance_tolerance = 0.02;                 // in the file's unit
};

// One target of one setup: its readings meaned.
struct Mean {
  std::string target;
  int readings = 0;
  std::optional<double> angle_right;  // degrees 0..360, from the backsight
  double angle_spread = 0.0;          // seconds, largest less smallest reading
  std::optional<double> zenith;       // face left, degrees
  double zenith_spread = 0.0;         // seconds
  std::optional<double> horizontal;   // grid, file unit
  double distance_spread = 0.0;       // of the horizontal distances
  std::optional<double> vertical;     // slope x cos(zenith)
  double target_height = 0.0;
  bool beyond = false;  // a spread beyond its tolerance
  std::string description;
  int line = 0;
};

struct ReducedSetup {
  std::string at;
  double instrument_height = 0.0;
  std::string backsight;
  double backsight_azimuth = 0.0;  // degrees
  std::string backsight_from;      // how the azimuth was found
  std::vector<Mean> means;         // in the order first observed; the backsight among them
  int line = 0;
};

struct Point {
  std::string name;
  double northing = 0.0, easting = 0.0;
  std::optional<double> elevation;
  std::string description;
  bool known = false;
  std::string from;  // "known", or the setup it was shot from
  int line = 0;
};

// One leg of the traverse: from one setup's station to the next one's.
struct Leg {
  std::string from, to;
  double angle_right = 0.0;  // degrees, at `from` from its backsight to `to`
  double distance = 0.0;     // mean horizontal (grid), file unit
  double distance_spread = 0.0;
  int measured = 0;  // distances meaned, from both ends
};

struct Traverse {
  std::string start;
  double start_azimuth = 0.0;  // from the start toward its backsight, degrees
  std::vector<Leg> legs;
  std::string closing;  // the known point the last leg ends on
  // At the closing point, the angle right from the last station to a reference of known
  // direction, and that direction.
  std::optional<double> closing_angle;
  double record_azimuth = 0.0;
  std::string why_not;  // when the setups make no traverse that closes
};

struct Reduced {
  std::vector<ReducedSetup> setups;
  std::vector<Point> points;  // known first, then as first computed
  Traverse traverse;
  std::vector<std::string> notes;  // assumptions and refusals, for the report and the user
  std::string error;               // "FILE: line N: why"
};

Reduced reduce(const Raw& raw, const Options& options, const std::string& file);

// The per-setup report: observations, means and spreads, reduced distances and elevations, what
// was assumed and refused.
std::string report_text(const Raw& raw, const Reduced& reduced, const Options& options,
                        const std::string& file);

}  // namespace qv::convert::field
