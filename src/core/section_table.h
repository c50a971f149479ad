// The commercial timber sections the optimiser may choose from, per member group.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/input.h"

namespace fidu::core {

// The member groups whose sections the optimiser chooses, in the order it visits them.
enum class TSkupina { Rog, Klijesta, Pajanta, Stup, Kladica, Ruka, Podroznica, Nazidnica };
inline constexpr int kBrojSkupina = 8;

// Display name of a group, as the register and the window use it ("Rog", "Podrožnica", ...).
const char* NazivSkupine(TSkupina s);
// The cross-section field of a group in the input record.
TPresjek& PresjekSkupine(TFiduUlaz& u, TSkupina s);
const TPresjek& PresjekSkupine(const TFiduUlaz& u, TSkupina s);

// Candidate sections (m) per group, each list ordered by area.
using TTablicaPresjeka = std::array<std::vector<TPresjek>, kBrojSkupina>;

// The commercial sections for a roof of strength class `mat`: sawn sizes for the solid classes,
// glulam sizes for the glulam classes, each filtered by the rules of its group.
TTablicaPresjeka TablicaPresjeka(int mat);

// True when the section of group s fits the rules that tie it to the other groups of u: the
// purlin at least as wide as the post, the sill block exactly as wide as the post.
bool PristajeUzOstale(const TFiduUlaz& u, TSkupina s, const TPresjek& p);

}  // namespace fidu::core
