// The DXF sheet of a calculated roof: plan, cross-section and timber bill, in centimetres.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/input.h"
#include "core/timber_bill.h"
#include "export/dxf_writer.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::exporter {

// The roof plan with its origin at the left wall axis and the front roof edge: sections from
// the input, every placement from the geometry record.
void DrawPlan(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof);
// The cross-section; a section point (x, y) in metres goes to (100x + ox, 100y + oy).
void DrawSection(TDxf& dxf, const core::TFiduUlaz& u, const core::TGeometrija& roof, double ox,
                 double oy);
// The timber bill with its top-left corner at (x0, y0), and its title with the timber class
// `material` above it.
void DrawBill(TDxf& dxf, const std::vector<core::TStavkaIskaza>& bill, const std::string& material,
              double x0, double y0);

// The whole file (Windows-1250 bytes, CR LF lines) of the sheet: the input, the geometry
// record, the timber bill and the timber class of the run; empty when the calculation has not
// run successfully.
std::string DxfDocument(const core::TFiduProracun& c);

// DxfDocument written atomically to `path`; without a successful run nothing is written.
// Throws std::runtime_error with a Croatian message when the file cannot be written (an
// existing file then stays as it was).
void ExportDxf(const core::TFiduProracun& c, const std::filesystem::path& path);

}  // namespace fidu::exporter
