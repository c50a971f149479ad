// The identity of a report figure: which model, which kind of drawing, which action; and its
// integer code, the form in which report documents and the command line carry it.
#pragma once

#include <cstdint>
#include <optional>

namespace fidu::report {

enum class TFigureModel : std::uint8_t {
    Roof = 0,        // plan and cross-section of the whole roof
    RafterPair = 1,  // the rafter-pair frame
    Purlin = 2,      // the purlin with its posts and knee braces
};

enum class TFigureKind : std::uint8_t {
    Plan,
    Section,
    StaticSystem,
    Loads,
    Moments,
    ShearForces,
    AxialForces,
    Reactions,
};

inline constexpr int BrojDjelovanjaSlike = 13;  // load figures exist for actions 0..12

struct TFigureId {
    TFigureModel Model = TFigureModel::Roof;
    TFigureKind Kind = TFigureKind::Plan;
    int Action = 0;  // the action a load figure shows; 0 for every other kind

    bool operator==(const TFigureId&) const = default;
};

TFigureId PlanFigure();
TFigureId SectionFigure();
TFigureId ModelFigure(TFigureModel model, TFigureKind kind, int action = 0);

// Codes: 1 plan, 2 cross-section, otherwise model × 1000 + kind × 100 + action, where the kind
// counts 0 static system, 1 loads, 2 moments, 3 shear, 4 axial forces, 5 reactions.
int FigureCode(const TFigureId& id);
// The figure a code names, or nothing for a code outside that scheme.
std::optional<TFigureId> FigureFromCode(int code);

}  // namespace fidu::report
