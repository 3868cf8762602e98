// The unit of a job: feet, as the suite has always worked, or metres. Lengths and coordinates
// are the numbers typed in either unit and nothing is converted; the unit chooses only how the
// figures whose meaning depends on it are worked and labelled: areas in square feet and acres or
// in square metres and hectares, the DXF text size in inches or millimetres, the degree of curve
// for a 20 m arc, the units the exports declare.
//
// The unit is set per run (switch "M" or --metric) and travels with the job across programs.
// The coordinate file does not hold it: every line of that file is read as numbers, the curve
// records run to the end of the file, and there is no place a reader already in use would
// pass over.
#pragma once

#include <string>
#include <string_view>

namespace qv::core {

enum class Unit { Feet, Metre };

inline constexpr double kSquareFeetPerAcre = 43560.0;
inline constexpr double kSquareMetresPerHectare = 10000.0;

// The area in acres (feet) or hectares (metres) of an area in square units.
double large_area(Unit unit, double square);

// The area line of every program: "AREA = ########.# S.F., ####.### ACRES", or in a job in
// metres "AREA = ########.# SQ.M, ####.### HECTARES", the figures in the same columns.
std::string area_line(Unit unit, double square, double large);

// The square unit as a prompt names it: "s.f." or "sq.m" (the same width).
std::string_view square_unit_name(Unit unit);

// The length unit in words, as the printer plot's scale line names it: "feet" or "metres".
std::string_view length_unit_name(Unit unit);

// The degree of curve of a radius in a job in metres: the central angle, in decimal degrees,
// of a 20 m arc (1145.916 / R with the suite's pi). Only a radius whose circle is longer than
// 20 m has one.
inline constexpr double kDegreeArcMetres = 20.0;
bool has_degree_of_curve(double radius);
double degree_of_curve(double radius);

}  // namespace qv::core
