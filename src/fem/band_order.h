// Reverse Cuthill–McKee ordering of a graph's vertices, which keeps its matrix's band narrow.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace fidu::fem {

using TBrid = std::array<std::size_t, 2>;  // an edge between two vertices

// The vertices 0 … brVrhova − 1 in their new order (redoslijed[k] is the vertex placed k-th).
// Each connected part is numbered from a pseudo-peripheral vertex breadth first, neighbours of
// lower degree first, and the whole order is reversed. Loops and repeated edges are ignored;
// an edge naming a vertex ≥ brVrhova is a programming error.
std::vector<std::size_t> ObrnutiCuthillMcKee(std::size_t brVrhova, std::span<const TBrid> bridovi);

// The largest distance between the positions of an edge's two ends under the order
// (0 without edges): the half-bandwidth of the matrix with one equation per vertex.
std::size_t PoluSirinaPojasa(std::span<const std::size_t> redoslijed,
                             std::span<const TBrid> bridovi);

}  // namespace fidu::fem
