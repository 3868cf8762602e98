// Jobs in: what another program's file holds, made into a job.
//
// Each reader (LandXML, and GDAL's vector formats) gives a Source: its points with the number
// the file names them by when it does, its lines and curves through those points, where in the
// file each came from, and the unit the file states. make_job() then numbers, converts and
// checks it as one step, so that a file is taken whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/job.hpp"

namespace qv::convert {

// The length unit a source states.
enum class SourceUnit { Unknown, Metre, InternationalFoot, SurveyFoot };

struct SourcePoint {
  std::optional<long> number;  // the number the file names it by, when it does
  std::string name;            // the name as the file has it (for messages), may be empty
  double northing = 0.0, easting = 0.0;
  std::optional<double> elevation;
  std::string description;  // UTF-8
  std::string place;        // where in the file, for messages: "line 12", "feature 3 of points"
};

// A line or a curve names its points by their index in Source::points.
struct SourceLine {
  std::vector<int> points;
  std::string place;
};
struct SourceCurve {
  int pc = 0, rp = 0, ec = 0;
  std::optional<bool> left;  // the turn the file states (ccw), when it does
  std::string place;
};

struct Source {
  std::vector<SourcePoint> points;
  std::vector<SourceLine> lines;
  std::vector<SourceCurve> curves;
  SourceUnit unit = SourceUnit::Unknown;
  std::string unit_name;           // as the file says it, for the note
  std::vector<std::string> notes;  // what the reader did that the user should know
};

// What a reader gives: the source, or why the file cannot be taken (the file's name and the
// place in it).
struct SourceRead {
  Source source;
  std::string error;
};

struct ImportOptions {
  core::Unit job_unit = core::Unit::Feet;  // US survey feet, or metres in a job in metres
  bool keep_units = false;                 // the numbers as the file has them
  // The job the points are merged into, when they are: its numbers are not free.
  const core::Job* into = nullptr;
};

struct Imported {
  core::Job job;
  std::string error;               // empty when the job was made
  std::vector<std::string> notes;  // for the standard error: conversion, renumbering, cuts
  std::vector<int> numbers;        // the job's number of each source point, in its order
  double scale = 1.0;              // what the file's lengths were multiplied by
};

// Numbers the points (a file's own number when it is free and in 1..maxpt, else the next free
// one, each renumbering noted), converts the unit, and checks what the job cannot hold: more
// points than maxpt, a number above maxpt, a line or curve through a point that is not there,
// more line entries or curves than the tables hold, a curve the job cannot draw.
Imported make_job(const Source& source, const ImportOptions& options, const std::string& file,
                  int maxpt = core::kDefaultMaxPt);

// LandXML 1.0 to 1.2: CgPoints, and the Lines and Curves of every CoordGeom (PlanFeatures,
// Alignments, Parcels). `file` names the file in messages.
SourceRead read_landxml(const std::string& bytes, const std::string& file);

struct GdalOptions {
  std::optional<int> epsg;  // the projected system a geographic source is brought into
  // For CSV: the columns in file order as letters P (point), N, E, Z (elevation), D, - (none);
  // empty: found by their header names, or P,N,E,Z,D without a header.
  std::string columns;
};

// A file of one of GDAL's vector formats (GeoPackage, CSV, DXF, GeoJSON, shapefile). Points are
// point features; line strings become lines, their vertices points where none stands; arcs (a
// GeoPackage's circular strings, DXF ARC) become curves about a centre point.
SourceRead read_gdal(const std::string& path, const GdalOptions& options);

}  // namespace qv::convert
