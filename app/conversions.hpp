// The conversions of qv-surv, run by qv-surv-convert: printer files drawn as PNG or PDF, the
// job written as LandXML, a GeoPackage, GeoJSON, a spreadsheet CSV or a DXF drawing, and other
// programs' files read into a coordinate file. Only this
// library and what links it load GDAL, cairo and the XML library.
#pragma once

#include <iosfwd>
#include <string>

#include "app/run.hpp"
#include "convert/import.hpp"
#include "core/files.hpp"
#include "core/job.hpp"

namespace qv::app {

// How --import takes a source into the job's unit, and for --merge the job that is there (read
// into `into`, which must outlive the options), so renumbered points take numbers it lacks.
convert::ImportOptions import_options(const CommandLine& cmd, core::FileSystem& files,
                                      const std::string& to, bool there, core::Job& into);

// The conversion the command line asks for (conversion(cmd) names it); 2 with why on `err`
// when it asks for none.
int run_conversion(const CommandLine& cmd, std::ostream& err);

// The PNG of a printer file (--plot-png); 0, or 2 with the reason on `err` and no file written.
int plot_png(const CommandLine& cmd, std::ostream& err);
int plot_png(const CommandLine& cmd, core::FileSystem& files, std::ostream& err);

// The PDF of a printer file (--print-pdf); 0, or 2 with the reason on `err` and no file written.
int print_pdf(const CommandLine& cmd, std::ostream& err);
int print_pdf(const CommandLine& cmd, core::FileSystem& files, std::ostream& err);

// The job of a coordinate file written as --export asks (LandXML for .xml, a GeoPackage for
// .gpkg, GeoJSON for .geojson, a spreadsheet CSV for .csv, the menu's DXF for .dxf), with the
// save's temporary file and rename; 0, or 2 with the reason on `err` and nothing written.
int export_job(const CommandLine& cmd, std::ostream& err);
int export_job(const CommandLine& cmd, core::FileSystem& files, std::ostream& err);

// Another program's file made into a coordinate file (--import); 0, or 2 with the reason on
// `err` and nothing written. What was converted and renumbered is said on `err`.
int import_job(const CommandLine& cmd, std::ostream& err);
int import_job(const CommandLine& cmd, core::FileSystem& files, std::ostream& err);
// Which raw-data reader takes a file: "RW5", "GSI", "RAW" by its content, else by its extension,
// else "".
std::string raw_reader_for(const std::string& extension, const std::string& bytes);
// The import of a total station's raw file of that kind, its bytes read.
int import_raw(const CommandLine& cmd, core::FileSystem& files, const std::string& kind,
               const std::string& bytes, std::ostream& err);

}  // namespace qv::app
