// SPDX-License-Identifier: MIT
// From a mouse release on the drawing area until the label shows the new readout and the
// window's pixels are painted, offscreen, beside the floor of one synchronous repaint of a
// plain widget the size of the drawing area. At device pixel ratio 1, or what
// BENCH_SCALE_FACTOR says.
#include "Unit1.h"
#include "forms/TApplication.h"

#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TForm1> ShownForm()
{
    auto form = std::make_unique<TForm1>(forms::Application);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get()))
        std::abort();
    QCoreApplication::processEvents();
    return form;
}

// Delivers what the release posted, painting and flushing the window among it, as the event
// loop does before it waits again.
void PaintPending()
{
    QCoreApplication::sendPostedEvents();
}

void ReleaseToPainted(benchmark::State& state)
{
    auto form = ShownForm();
    QWindow* window = form->windowHandle();
    int step = 0;
    for (auto _ : state) {
        // Alternate the two points so each release moves a mark and the line. Arming is
        // not part of the release, so it skips the button's own repaint.
        if (step & 1)
            Point2Pending = 1;
        else
            Point1Pending = 1;
        const QPoint at(40 + (step * 37) % 420, 30 + (step * 53) % 380);
        ++step;
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        PaintPending();
    }
    benchmark::DoNotOptimize(form->Label1->Caption());
}
BENCHMARK(ReleaseToPainted)->Unit(benchmark::kMicrosecond);

void FloorRepaintOfTheArea(benchmark::State& state)
{
    QWidget area;
    area.setAutoFillBackground(true);
    area.resize(505, 441);
    area.show();
    if (!QTest::qWaitForWindowExposed(&area))
        std::abort();
    for (auto _ : state)
        area.repaint();
}
BENCHMARK(FloorRepaintOfTheArea)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* scale = std::getenv("BENCH_SCALE_FACTOR");
    setenv("QT_SCALE_FACTOR", scale != nullptr ? scale : "1", 1);
    forms::TApplication application(argc, argv);
    // A fixed number of releases, for counting instructions under callgrind: two counts
    // give the cost of the releases between them, whatever the set-up costs.
    if (const char* releases = std::getenv("BENCH_RELEASES"))
        benchmark::RegisterBenchmark("ReleaseToPainted/fixed", ReleaseToPainted)
            ->Iterations(std::atoll(releases))
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
