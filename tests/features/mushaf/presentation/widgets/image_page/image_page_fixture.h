#pragma once

// A small Shamarly-shaped page made in code: 886 × 1377, 15 lines (centres 84 + 80 i), black
// ink blocks where the verse boxes are and round end markers, on a transparent ground (a plain
// page) or on light paper (a decorated one). Three verses:
//   line 0: (1,1) at x 520..840 with its marker at 480..515, then (1,2) at 60..470;
//   line 1: (1,2) at 300..840 with its marker at 260..295, then (1,3) at 60..250;
//   line 2: (1,3) at 400..840 with its marker at 360..395.
// Boxes are 60 high about their line's centre. No Quran text: only geometry.

#include "features/mushaf/data/image_pages/image_page_data.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace norvex::testing {

inline constexpr QRgb kFixtureInk = 0xFF000000;
inline constexpr QRgb kFixturePaper = 0xFFF6F0DC;

inline double fixtureCentre(int line) {
    return 84 + 80.0 * line;
}

inline QRectF fixtureBox(int line, double x0, double x1) {
    return QRectF(QPointF(x0, fixtureCentre(line) - 30), QPointF(x1, fixtureCentre(line) + 30));
}

inline ShamarlyPageRow fixturePageRow(const QString& kind = QStringLiteral("text")) {
    return ShamarlyPageRow{7, kind, 15, 100.0, 80.0};
}

inline QList<ShamarlyLineRow> fixtureLines() {
    QList<ShamarlyLineRow> lines;
    for (int i = 0; i < 15; ++i)
        lines.append(
            {7, i, QStringLiteral("text"), std::nullopt, qint64(fixtureCentre(i) - 40), qint64(fixtureCentre(i) + 40)});
    return lines;
}

struct FixtureBox {
    VerseKey verse;
    int line;
    double x0, x1;
};

inline QList<FixtureBox> fixtureBoxes() {
    return {{{1, 1}, 0, 520, 840},
            {{1, 2}, 0, 60, 470},
            {{1, 2}, 1, 300, 840},
            {{1, 3}, 1, 60, 250},
            {{1, 3}, 2, 400, 840}};
}

inline QList<FixtureBox> fixtureMarkers() {
    return {{{1, 1}, 0, 480, 515}, {{1, 2}, 1, 260, 295}, {{1, 3}, 2, 360, 395}};
}

// The picture: ink blocks inset by 4 from each box, a filled disc in each marker rectangle.
inline QImage fixturePicture(bool paper = false, QSize size = {886, 1377}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(paper ? QColor::fromRgba(kFixturePaper) : QColor(Qt::transparent));
    QPainter p(&image);
    for (const FixtureBox& b : fixtureBoxes())
        p.fillRect(fixtureBox(b.line, b.x0, b.x1).adjusted(4, 10, -4, -10), QColor::fromRgba(kFixtureInk));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kFixtureInk));
    for (const FixtureBox& m : fixtureMarkers()) p.drawEllipse(fixtureBox(m.line, m.x0, m.x1).center(), 16, 16);
    return image;
}

inline ImagePageData fixturePage(bool plain = true) {
    QList<ShamarlyVerseBoxRow> boxes;
    int part = 0;
    for (const FixtureBox& b : fixtureBoxes()) {
        const QRectF r = fixtureBox(b.line, b.x0, b.x1);
        boxes.append({b.verse.surah, b.verse.ayah, ++part, 7, b.line, qint64(r.left()), qint64(r.top()),
                      qint64(r.right()), qint64(r.bottom())});
    }
    QList<ShamarlyMarkerRow> markers;
    for (const FixtureBox& m : fixtureMarkers()) {
        const QRectF r = fixtureBox(m.line, m.x0, m.x1);
        markers.append({m.verse.surah, m.verse.ayah, 7, m.line, qint64(r.left()), qint64(r.top()), qint64(r.right()),
                        qint64(r.bottom())});
    }
    return shamarlyPageData(7, fixturePicture(!plain),
                            fixturePageRow(plain ? QStringLiteral("text") : QStringLiteral("header")), {}, boxes,
                            fixtureLines(), {}, markers);
}

// The largest difference of one channel between two frames of one size (256: not comparable).
inline int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (qsizetype i = 0; i < a.bytesPerLine(); ++i) largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

// A default `Frame` as `change` leaves it.
template <typename Frame, typename Change>
Frame frameWith(Change change) {
    Frame frame;
    change(frame);
    return frame;
}

// How a frame's place on the device bears on a layer kept at device pixels: a whole-pixel move
// keeps it, a move by part of a pixel or another pixel ratio makes it again. `Frame` has a
// `shift` (where the painter stands) and a `ratio` (the device's pixel ratio).
template <typename Frame>
struct PlaceCase {
    const char* name;
    Frame frame;
    bool madeAgain;
};

template <typename Frame>
QList<PlaceCase<Frame>> placeCases() {
    Frame whole, part, ratio;
    whole.shift = {7, -3};
    part.shift = {0.5, 0.25};
    ratio.ratio = 2.0;
    return {{"the same frame again", Frame{}, false},
            {"moved by whole pixels", whole, false},
            {"moved by part of a pixel", part, true},
            {"another pixel ratio", ratio, true}};
}

// For a cache that keeps two: draws frames 0, 1, 0, 2, 0, 1 (`draw(i)`) and checks by `made()`
// that the one drawn longest ago goes first.
inline void expectTheLeastRecentGoesFirst(const std::function<void(int)>& draw, const std::function<int()>& made) {
    draw(0);
    draw(1);
    draw(0);  // 0 is now the most recent: 2 pushes 1 out
    draw(2);
    EXPECT_EQ(made(), 3);
    draw(0);
    EXPECT_EQ(made(), 3);
    draw(1);
    EXPECT_EQ(made(), 4);
}

}  // namespace norvex::testing
