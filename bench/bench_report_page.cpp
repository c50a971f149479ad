// Opening the report page after a calculation of the default roof: the report captured with
// its figures, the document built, laid out and the first screen painted (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <cstdlib>
#include <memory>

#include "core/calculation.h"
#include "ui/report_document.h"
#include "ui/report_page.h"

namespace {

using fidu::core::TFiduProracun;

std::unique_ptr<TFiduProracun> DefaultRoof() {
    auto calc = std::make_unique<TFiduProracun>();
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    if (!calc->Run(u)) std::abort();
    return calc;
}

// The whole opening, as the window does it after "Proračunaj", at the window's page size.
void BM_OpenReportPage(benchmark::State& state) {
    const auto calc = DefaultRoof();
    fidu::ui::TReportPage page;
    page.resize(1100, 640);
    QImage screen(page.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        page.SetReport(fidu::ui::CaptureReport(*calc));
        page.render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
}
BENCHMARK(BM_OpenReportPage)->Unit(benchmark::kMillisecond);

// Its parts: recording the figures, and building the document without showing it.
void BM_CaptureReport(benchmark::State& state) {
    const auto calc = DefaultRoof();
    for (auto _ : state) benchmark::DoNotOptimize(fidu::ui::CaptureReport(*calc));
}
BENCHMARK(BM_CaptureReport)->Unit(benchmark::kMillisecond);

void BM_BuildDocument(benchmark::State& state) {
    const auto calc = DefaultRoof();
    const auto shown = fidu::ui::CaptureReport(*calc);
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(fidu::ui::BuildReportDocument(doc, shown, {}));
    }
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond);

// A zoom step rebuilds the document at the new size and paints it.
void BM_ZoomStep(benchmark::State& state) {
    const auto calc = DefaultRoof();
    fidu::ui::TReportPage page;
    page.resize(1100, 640);
    page.SetReport(fidu::ui::CaptureReport(*calc));
    QImage screen(page.size(), QImage::Format_RGB32);
    bool in = true;
    for (auto _ : state) {
        page.SetZoom(in ? 1.1 : 1.0);
        in = !in;
        page.render(&screen);
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // No display is needed: the page is painted into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
