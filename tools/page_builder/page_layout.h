#pragma once

// The typesetting of the pages: which lines hold banners and basmalas, where each line breaks,
// the type size of each page and where every glyph lands, in the page units of the drawing
// (view box 0 0 345 550, 15 lines centred at 26.2 + 35.75·i).

#include "page_builder/page_font.h"
#include "page_builder/page_text.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

namespace norvex::page_builder {

namespace layout {
inline constexpr double kViewWidth = 345.0;
inline constexpr double kViewHeight = 550.0;
inline constexpr int kLines = 15;
inline constexpr double kFirstCentre = 26.2;
inline constexpr double kPitch = 35.75;
// The text column: 300 units wide, centred in the view box.
inline constexpr double kColumnWidth = 300.0;
inline constexpr double kColumnLeft = (kViewWidth - kColumnWidth) / 2.0;
inline constexpr double kColumnRight = kColumnLeft + kColumnWidth;
// Type size in page units per em: the largest that fits a page's words, never above nominal.
inline constexpr double kNominalSize = 18.5;
inline constexpr double kSmallestSizeFactor = 0.6;
inline constexpr double kReportedSizeFactor = 0.8;
inline constexpr double kReportedStretch = 3.0;
// The baseline lies this far (in ems) below a line's centre.
inline constexpr double kBaselineDrop = 0.3;
// End markers: their ink fits the disc that covers a printed marker (radius 1.12 r).
inline constexpr double kMarkerRadius = 8.4;
inline constexpr double kOpeningMarkerRadius = 6.6;
inline constexpr double kCoverFactor = 1.12;
// Pages 1 and 2: centred lines inside the opening text rectangle.
inline constexpr double kOpeningLeft = 10.0, kOpeningTop = 15.0, kOpeningRight = 228.0, kOpeningBottom = 217.0;
inline constexpr double kOpeningColumn = 190.0;
inline constexpr int kOpeningLines[2] = {7, 7};

inline double centreOf(int line) {
    return kFirstCentre + kPitch * line;
}
}  // namespace layout

struct PlacedGlyph {
    quint32 id = 0;
    QPointF origin;      // page units, on the baseline
    double scale = 0.0;  // page units per font unit
    bool operator==(const PlacedGlyph&) const = default;
};

enum class ItemKind { word, sign, marker, basmala };

struct PlacedItem {
    ItemKind kind = ItemKind::word;
    int verse = -1;                  // index into PageLayout::verses; -1 for the basmala line
    int word = 0;                    // display word number (words only)
    int line = 0;                    // index into PageLayout::lines
    double left = 0.0, right = 0.0;  // the advance box
    QRectF ink;
    QList<PlacedGlyph> glyphs;
};

struct PageLine {
    enum Kind { text, banner, basmala };
    Kind kind = text;
    int slot = 0;  // 0..14 on pages 3..604; the line number on pages 1 and 2
    double centre = 0.0;
    double top = 0.0, bottom = 0.0;  // the band (set once the cuts are known)
    QList<int> items;                // indices into PageLayout::items, right to left
    qint64 surah = 0;                // the surah a banner or basmala line opens
};

struct PageLayout {
    int page = 0;
    bool opening = false;
    double size = 0.0;        // page units per em
    double maxStretch = 1.0;  // widest space of a text line / natural space
    QList<PageVerse> verses;
    QList<PlacedItem> items;
    QList<PageLine> lines;
    double markerRadius = layout::kMarkerRadius;
};

// Where a surah that opens page p puts its banner: on page p (lines 0 and 1) or at the foot of
// page p − 1 (lines 13 and 14; surah 9, which has no basmala: line 14).
struct SurahOpenings {
    QList<bool> atFootOfPrevious;  // index p − 1
};

class PageSetter {
public:
    PageSetter(PageFont& font, QString basmala);

    // The greatest size at which the verses of a page fit its text lines; nothing when they do
    // not fit at kSmallestSizeFactor × nominal. `headerAtTop` says whether a surah opening the
    // page has its banner on this page; `footSurah` a surah whose banner goes at this page's
    // foot.
    std::optional<double> fitSize(const QList<PageVerse>& verses, bool headerAtTop, std::optional<qint64> footSurah);

    // Sets one page (3..604). Fails with a StateError naming the page when it cannot be set.
    PageLayout setPage(int page, const QList<PageVerse>& verses, bool headerAtTop, std::optional<qint64> footSurah);
    // Sets page 1 or 2 in centred lines inside the opening text rectangle.
    PageLayout setOpeningPage(int page, const QList<PageVerse>& verses);

    // For every page that a surah opens, where its banner goes: on the previous page's foot
    // when that brings both pages' sizes nearer the nominal size.
    SurahOpenings chooseOpenings(const PageText& text);

    // Every page, with the per-page report lines (size, space stretch).
    QList<PageLayout> setAll(const PageText& text, QStringList* report = nullptr);

private:
    struct Item;
    struct Plan;
    QList<Item> itemsOf(const QList<PageVerse>& verses);
    Plan planOf(const QList<PageVerse>& verses, bool headerAtTop, std::optional<qint64> footSurah);
    std::optional<QList<int>> breakLines(const QList<Item>& items, const Plan& plan, int lines, double size,
                                         double width, bool centred);
    double markerScale(const QString& digits, double radius);
    void addBasmala(PageLayout& out, int line, double size,
                    double centreX = (layout::kColumnLeft + layout::kColumnRight) / 2.0);
    double naturalWidth(const QList<Item>& items, int from, int to, double size) const;

    PageFont& font_;
    QString basmala_;
    QHash<QString, double> markerScales_;
};

// The marker run of a verse number: U+06DD followed by its digits (one ornament).
QString markerText(const QString& digits);

}  // namespace norvex::page_builder
