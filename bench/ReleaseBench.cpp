// SPDX-License-Identifier: MIT
// From a mouse release on the drawing area until the label shows the new readout and the
// window's pixels are painted, offscreen, beside the most direct Qt code for the same
// release (a Scribble-like area: one image, QPainter, an update of the old and new bounding
// rectangles, the readout from atan2) and the floor of one synchronous repaint of a plain
// widget the size of the drawing area. At device pixel ratio 1, or what BENCH_SCALE_FACTOR
// says.
#include "Unit1.h"
#include "forms/Forms.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get()))
        std::abort();
    QCoreApplication::processEvents();
    return form;
}

// Delivers what the release posted, painting and flushing the window among it, as the event
// loop does before it waits again.
void PaintPending() { QCoreApplication::sendPostedEvents(); }

void ReleaseToPainted(benchmark::State& state) {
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
    benchmark::DoNotOptimize(form->Label1->text());
}
BENCHMARK(ReleaseToPainted)->Unit(benchmark::kMicrosecond);

// The same window's release written straight in Qt, with nothing of the tool's own.
class DirectArea : public QWidget {
public:
    DirectArea(QWidget* Parent, QLabel* Readout) : QWidget(Parent), readout_(Readout) {
        image_ = QImage(QSize(505, 441) * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_.fill(Qt::transparent);
    }
    int armed = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override {
        points_[armed] = Event->position().toPoint();
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(drawn_, Qt::transparent);
        painter.fillRect(QRect(points_[0] - QPoint(1, 1), QSize(3, 3)), Qt::red);
        painter.fillRect(QRect(points_[1] - QPoint(1, 1), QSize(3, 3)), Qt::blue);
        painter.setPen(Qt::black);
        painter.drawLine(points_[0], points_[1]);
        const QRect now = QRect(points_[0], points_[1]).normalized().adjusted(-1, -1, 2, 2);
        update(drawn_ | now);
        drawn_ = now;
        const QPoint d = points_[1] - points_[0];
        readout_->setText(QStringLiteral("( %1, %2 )\n( %3, %4 )\nDegree = %5")
                              .arg(points_[0].x())
                              .arg(points_[0].y())
                              .arg(points_[1].x())
                              .arg(points_[1].y())
                              .arg(std::atan2(-d.y(), d.x()) * 180 / M_PI, 0, 'g', 15));
    }
    void paintEvent(QPaintEvent* Event) override {
        QPainter(this).drawImage(Event->rect(), image_, Event->rect());
    }

private:
    QLabel* readout_;
    QImage image_;
    QPoint points_[2];
    QRect drawn_;
};

void DirectQtRelease(benchmark::State& state) {
    QWidget window;
    window.resize(688, 446);
    auto* readout = new QLabel(&window);
    readout->setGeometry(520, 128, 137, 257);
    readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 505, 441);
    panel->setAutoFillBackground(true);
    auto* area = new DirectArea(panel, readout);
    area->setGeometry(0, 0, 505, 441);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::abort();
    QWindow* handle = window.windowHandle();
    int step = 0;
    for (auto _ : state) {
        area->armed = step & 1;
        const QPoint at(40 + (step * 37) % 420, 30 + (step * 53) % 380);
        ++step;
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        PaintPending();
    }
}
BENCHMARK(DirectQtRelease)->Unit(benchmark::kMicrosecond);

void FloorRepaintOfTheArea(benchmark::State& state) {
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

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* scale = std::getenv("BENCH_SCALE_FACTOR");
    setenv("QT_SCALE_FACTOR", scale != nullptr ? scale : "1", 1);
    forms::TApplication application(argc, argv);
    // A fixed number of releases, for counting instructions under callgrind: two counts
    // give the cost of the releases between them, whatever the set-up costs.
    if (const char* releases = std::getenv("BENCH_RELEASES")) {
        benchmark::RegisterBenchmark("ReleaseToPainted/fixed", ReleaseToPainted)
            ->Iterations(std::atoll(releases));
        benchmark::RegisterBenchmark("DirectQtRelease/fixed", DirectQtRelease)
            ->Iterations(std::atoll(releases));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
