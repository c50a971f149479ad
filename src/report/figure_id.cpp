// Conversion between figure identities and their integer codes.
#include "report/figure_id.h"

namespace fidu::report {

namespace {

// The kinds of a model figure in the order of their code digit.
constexpr TFigureKind kModelKinds[] = {
    TFigureKind::StaticSystem, TFigureKind::Loads,       TFigureKind::Moments,
    TFigureKind::ShearForces,  TFigureKind::AxialForces, TFigureKind::Reactions,
};
constexpr int kBrojVrsta = static_cast<int>(sizeof kModelKinds / sizeof kModelKinds[0]);

// Plan and Section are not in the table and give -1.
int KindDigit(TFigureKind kind) {
    for (int i = 0; i < kBrojVrsta; ++i)
        if (kModelKinds[i] == kind) return i;
    return -1;
}

}  // namespace

TFigureId PlanFigure() {
    return {TFigureModel::Roof, TFigureKind::Plan, 0};
}

TFigureId SectionFigure() {
    return {TFigureModel::Roof, TFigureKind::Section, 0};
}

TFigureId ModelFigure(TFigureModel model, TFigureKind kind, int action) {
    // An action passed for another kind is dropped, so equal figures compare equal and get the
    // same code.
    return {model, kind, kind == TFigureKind::Loads ? action : 0};
}

int FigureCode(const TFigureId& id) {
    if (id.Model == TFigureModel::Roof) return id.Kind == TFigureKind::Section ? 2 : 1;
    // The purlin's loads for action 7 give 2 × 1000 + 1 × 100 + 7 = 2107.
    return static_cast<int>(id.Model) * 1000 + KindDigit(id.Kind) * 100 + id.Action;
}

std::optional<TFigureId> FigureFromCode(int code) {
    if (code == 1) return PlanFigure();
    if (code == 2) return SectionFigure();
    const int model = code / 1000, digit = (code % 1000) / 100, action = code % 100;
    // The digit must be checked before it indexes kModelKinds: 1600 has digit 6 and is refused.
    if (code < 0 || (model != 1 && model != 2) || digit >= kBrojVrsta) return std::nullopt;
    const TFigureKind kind = kModelKinds[digit];
    // Only load figures have actions: 1112 is valid, while 1113 exceeds the last action and 1205
    // gives moments an action, so both return nothing.
    const int lastAction = kind == TFigureKind::Loads ? BrojDjelovanjaSlike - 1 : 0;
    if (action > lastAction) return std::nullopt;
    return TFigureId{static_cast<TFigureModel>(model), kind, action};
}

}  // namespace fidu::report
