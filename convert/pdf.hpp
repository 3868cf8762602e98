// A printer file as a PDF: each form of the continuous paper (11 inches, 66 lines at 6 lines
// an inch, as the report's pages are counted) one letter page, 8.5 inches wide or as wide as the
// widest line. The characters are text in a monospaced font at the pitch in force (10 to the
// inch unless the file says otherwise), the graphics dots drawn as the PNG draws them; codes
// the printer does not print never become text.
#pragma once

#include <string>
#include <string_view>

#include "convert/escp.hpp"
#include "core/files.hpp"

namespace qv::convert {

struct PdfResult {
  std::string bytes;  // the PDF file
  int pages = 0;
  std::string error;  // empty when made
};

PdfResult pdf_of(std::string_view printer_bytes, const PrinterModel& model = {});

// The marks of the paper on form `form` (0 the first), moved up to the top of the page.
Paper form_of(const Paper& paper, int form);

// Reads `prn`, writes the PDF to `pdf` by the save rules of `files` (nothing written on a
// failure); the error, or empty.
std::string convert_pdf_file(const std::string& prn, const std::string& pdf,
                             const PrinterModel& model, core::FileSystem& files);

}  // namespace qv::convert
