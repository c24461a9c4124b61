/*
 * Works out the rows of a page from its verse boxes, then answers hit tests and builds the covers
 * that hide a masked verse. The constructor fills the box rectangles first and derives the rows
 * from them; the other methods only read that state. Screen points pass through the strip layout
 * to be matched in page coordinates, while covers are put together in page coordinates and mapped
 * back to the screen at the end. Whether the line-to-row table is empty decides how a box finds
 * its row.
 */
#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex {

// data_ is declared before strip_, so it is already set when strip_ reads the geometry through it;
// the parameter is empty by then.
ImagePageLayout::ImagePageLayout(QSizeF size, std::shared_ptr<const ImagePageData> data, std::optional<PageFill> fill,
                                 bool framedOpening)
    : data_(std::move(data)), strip_(size, data_->geometry, fill, framedOpening, /*stretch=*/true) {
    for (const auto& box : data_->boxes) boxRects_.append(box.second);
    // Line numbers count only when there is one for each box. Otherwise lineRow_ stays empty,
    // which sends rowOfBox to the nearest-row search.
    if (!boxRects_.isEmpty() && data_->boxLines.size() == boxRects_.size()) {
        QList<std::pair<int, QRectF>> lineBoxes;  // first appearance order
        for (qsizetype i = 0; i < boxRects_.size(); ++i) {
            const int line = data_->boxLines[i];
            auto it = std::find_if(lineBoxes.begin(), lineBoxes.end(), [&](const auto& e) { return e.first == line; });
            if (it == lineBoxes.end())
                lineBoxes.append({line, boxRects_[i]});
            else
                it->second = it->second.united(boxRects_[i]);
        }
        std::stable_sort(lineBoxes.begin(), lineBoxes.end(),
                         [](const auto& a, const auto& b) { return a.second.top() < b.second.top(); });
        for (const auto& [line, rect] : lineBoxes) {
            lineRow_.insert(line, int(rows_.size()));
            rows_.append(rect);
        }
    } else {
        rows_ = rowsOf(boxRects_);
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    }
}

std::optional<VerseKey> ImagePageLayout::verseAt(QPointF screenPoint) const {
    // Written as a negation so that a NaN scale is turned away together with zero and negative
    // ones.
    if (!(strip_.scale() > 0)) return std::nullopt;
    const std::optional<qsizetype> index = strip_.indexAt(screenPoint, boxRects_, data_->tolerance, data_->boxLines);
    if (!index || *index < 0 || *index >= data_->boxes.size()) return std::nullopt;
    return data_->boxes[*index].first;
}

std::optional<VerseKey> ImagePageLayout::markerAt(QPointF screenPoint) const {
    if (!(strip_.scale() > 0)) return std::nullopt;
    return markerAtPage(strip_.toPage(screenPoint));
}

std::optional<VerseKey> ImagePageLayout::markerAtPage(QPointF p) const {
    for (const auto& [key, rect] : data_->markers) {
        // The test is half-open: a marker from x 100 to 120 takes 92 up to but not including 128.
        // Where two grown markers overlap, the earlier one in the data wins.
        const QRectF grown = rect.adjusted(-8, -8, 8, 8);
        if (grown.left() <= p.x() && p.x() < grown.right() && grown.top() <= p.y() && p.y() < grown.bottom())
            return key;
    }
    return std::nullopt;
}

QList<QRectF> ImagePageLayout::piecesOf(const std::function<bool(VerseKey)>& test) const {
    QList<QRectF> out;
    for (const auto& [key, rect] : data_->boxes)
        if (test(key)) out.append(rect);
    return out;
}

// Picks the row whose vertical centre is nearest, whether or not the rectangle touches it. With
// centres at 50 and 100, a rectangle centred at 70 gets row 0, and a tie at 75 also stays with row
// 0. Without rows the result is -1.
int ImagePageLayout::rowOf(const QRectF& pageRect) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const double y = pageRect.center().y();
    for (int i = 0; i < rows_.size(); ++i) {
        const double d = std::abs(rows_[i].center().y() - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int ImagePageLayout::rowOfBox(qsizetype index) const {
    if (!lineRow_.isEmpty()) return lineRow_.value(data_->boxLines[index], -1);
    return rowOf(boxRects_[index]);
}

// On an opening page neighbouring rows meet halfway and the outer edges grow by rowExtension: rows
// 10–40 and 50–80 with an extension of 0.2 span 4–45 and 45–86. Other pages take the whole band of
// the strip that holds the row's centre.
std::pair<double, double> ImagePageLayout::rowSpan(int row) const {
    if (row < 0 || row >= rows_.size()) return {0, 0};
    const QRectF& r = rows_[row];
    const double e = r.height() * data_->rowExtension;
    const double top = row > 0 ? (rows_[row - 1].bottom() + r.top()) / 2 : r.top() - e;
    const double bottom = row + 1 < rows_.size() ? (r.bottom() + rows_[row + 1].top()) / 2 : r.bottom() + e;
    if (data_->geometry.opening) return {top, bottom};
    return strip_.band(strip_.lineOf(r.center().y()));
}

QList<QRectF> ImagePageLayout::coverOf(VerseKey verse, const PageInteraction& interaction) const {
    const std::optional<QRectF> m = data_->markerOf(verse);
    QList<qsizetype> pieces;
    // A box that equals the verse's own marker is not text, so it must not add a row to the cover.
    for (qsizetype i = 0; i < data_->boxes.size(); ++i)
        if (data_->boxes[i].first == verse && (!m || data_->boxes[i].second != *m)) pieces.append(i);
    // With no text boxes to go by, the masked words alone can give a cover.
    if (pieces.isEmpty()) {
        if (interaction.maskedWords.contains(verse)) return strip_.lineCover(interaction.maskedWords.value(verse));
        return {};
    }
    QList<QRectF> otherMarkers;
    for (const auto& [key, rect] : data_->markers)
        if (key != verse) otherMarkers.append(rect);
    const QList<QRectF> stops = interaction.shownWords.value(verse);
    const QList<QRectF> masked = interaction.maskedWords.value(verse);

    QList<std::pair<int, QRectF>> unions;  // row -> union, first appearance order
    const auto addTo = [&unions](int row, const QRectF& rect) {
        if (row < 0) return;
        auto it = std::find_if(unions.begin(), unions.end(), [&](const auto& e) { return e.first == row; });
        if (it == unions.end())
            unions.append({row, rect});
        else
            it->second = it->second.united(rect);
    };
    // Once some words are shown and others still masked, only the rows of the masked words are
    // covered; otherwise each row the verse has a box in.
    if (stops.isEmpty() || masked.isEmpty()) {
        for (const qsizetype i : pieces) addTo(rowOfBox(i), boxRects_[i]);
    } else {
        for (const QRectF& rect : masked) addTo(rowOf(rect), rect);
    }

    const QRectF ink = strip_.ink();
    QList<QRectF> out;
    for (const auto& [r, u] : unions) {
        const auto [top, bottom] = rowSpan(r);
        // Lines read from right to left, so a verse ends at its marker on the left. The cover runs
        // on to the ink's left edge unless another verse has a box beyond the marker in this row;
        // then it stops at the marker's centre.
        double left = ink.left();
        if (m && rowOf(*m) == r) {
            bool otherLeft = false;
            for (qsizetype i = 0; i < data_->boxes.size(); ++i)
                if (data_->boxes[i].first != verse && rowOfBox(i) == r && boxRects_[i].center().x() < m->center().x())
                    otherLeft = true;
            if (otherLeft) left = m->center().x();
        } else {
            // The verse goes on past this row, so the nearest foreign marker to its left, if there
            // is one, is the limit.
            for (const QRectF& o : otherMarkers)
                if (rowOf(o) == r && o.center().x() < u.left()) left = std::max(left, o.center().x());
        }
        double right = ink.right();
        for (const QRectF& o : otherMarkers)
            if (rowOf(o) == r && o.center().x() > u.right()) right = std::min(right, o.center().x());
        // Shown words lie to the right of the hidden ones. With left edges at 700 and 640 the
        // cover ends at 639, clear of both.
        for (const QRectF& s : stops)
            if (rowOf(s) == r) right = std::min(right, s.left() - 1);
        // Both corners go through the same strip k, so a cover taller than its line is not split
        // between two strips.
        const int k = strip_.lineOf(rows_[r].center().y());
        const auto screen = [this, k](const QRectF& page) {
            return QRectF(strip_.toScreen(page.topLeft(), k), strip_.toScreen(page.bottomRight(), k)).normalized();
        };
        out.append(screen(QRectF(QPointF(left, top), QPointF(right, bottom))));
        if (data_->geometry.opening) continue;
        for (const LineOverflowRects& line : data_->geometry.overflows) {
            if (line.line != k) continue;
            // Overflow rectangles of this line get covers of their own, cut to the same width:
            // 300–500 against a cover of 400–900 leaves 400–500.
            for (const QRectF& o : line.rects)
                if (o.right() > left && o.left() < right)
                    out.append(screen(QRectF(QPointF(std::max(left, o.left()), o.top()),
                                             QPointF(std::min(right, o.right()), o.bottom()))));
        }
    }
    return out;
}

}  // namespace norvex
