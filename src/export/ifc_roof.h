// The IFC4 model of a calculated roof: its member list, the whole file, and the export to disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/calculation.h"
#include "export/ifc_writer.h"

namespace fidu::exporter {

struct TIfcOpcije {
    std::string FileName;               // written into the header, without its folder; UTF-8
    std::optional<std::uint64_t> Seed;  // identifiers' generator; none = seeded from the clock
    std::string Timestamp;              // "yyyy-mm-ddThh:nn:ss"; empty = local clock now
};

// Every element of the roof in file order: slab, wall plates, per rafter pair the rafters,
// collars or ties and small ties, then the ridge beam or the purlins with posts, sole pieces,
// the braces of the purlin model and, under two purlins, the ties at the posts. Coordinates in m: x
// across from the left wall-plate axis, y along the ridge from the front roof edge, z up from the
// slab top.
TStapovi BuildMembers(const core::TFiduProracun& c);

// The whole IFC4 file; empty when the calculation has no rafter-pair model (not run or failed).
std::string IfcDocument(const core::TFiduProracun& c, const TIfcOpcije& opcije = {});

// Writes the file atomically. Does nothing when the calculation has no rafter-pair model.
// Throws std::runtime_error with a Croatian message when the file cannot be written.
void ExportIfc(const core::TFiduProracun& c, const std::filesystem::path& file);

}  // namespace fidu::exporter
