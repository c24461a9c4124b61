#pragma once

// The one record a screen hands to every page view it shows: what to highlight, mask or
// recolour, the tajweed and divine-name colouring, the verse-end marker look, how the page
// fills its box, and the callbacks through which taps, long presses and accessibility actions
// come back. Rectangles and points are in page units (the drawing's view box of a vector page,
// the picture's pixels of an image page), never screen pixels. The views read it and never
// change it; a screen builds a new one for every change.

#include "core/quran/tajweed_rule.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/presentation/widgets/page/marker_look.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

namespace norvex {

// Glyphs inside the rectangles are redrawn in the colour.
struct WordTint {
    QColor colour;
    QList<QRectF> rects;
};

// Maps a page-unit rectangle to the view.
using PageToScreen = std::function<QRectF(const QRectF&)>;

struct PageInteraction {
    // 1. Words shown as blanks (memorisation).
    QList<QRectF> hiddenWords;
    // 2. When present, a long press picks a word range (from, to) instead of a verse.
    std::function<void(QPointF from, QPointF to)> onWordRange;
    // 3. Word recolouring (recitation checking), in list order.
    QList<WordTint> wordTints;
    // 4. Extra marks drawn last, in view coordinates.
    std::function<void(QPainter&, const PageToScreen&)> overlayPainter;
    // 5. A long press that hits no verse.
    std::function<void()> onLongPressEmpty;
    // 6. How the page fills its box; none: the plain fitted page.
    std::optional<PageFill> pageFill;
    // 7. Spoken label of a verse; none: no verse accessibility nodes at all.
    std::function<QString(VerseKey)> verseLabel;
    // 8. Spoken value of a verse.
    std::function<QString(VerseKey)> verseValue;
    // 9. Tajweed colouring is on when present; a rule answered with none is not coloured.
    std::function<std::optional<QColor>(TajweedRule)> tajweedColour;
    // 10. The page's tajweed text (contour form on a vector page, rectangle form on an image page).
    QString tajweedText;
    // 11. When present, every tap comes here first (page point, verse under it).
    std::function<void(QPointF, std::optional<VerseKey>)> onPointTap;
    // 12. A tap on a verse; when absent such a tap counts as a tap on the page.
    std::function<void(VerseKey, QPointF)> onVerseTap;
    // 13. "Listen from this verse".
    std::function<void(VerseKey)> onListen;
    // 14. "Tafsir and translation".
    std::function<void(VerseKey)> onTafsir;
    // 15. The verse being read (touch reading).
    std::optional<VerseKey> readingVerse;
    // 16. Its highlight colour; no highlight without one.
    std::optional<QColor> readingColour;
    // 17. The word being recited.
    std::optional<QRectF> wordRect;
    // 18. Where the follow mark sits.
    std::optional<QRectF> followRect;
    // 19. Boxes of the divine names on the page.
    QList<QRectF> divineNameBoxes;
    // 20. Divine names are recoloured when present.
    std::optional<QColor> divineNameColour;
    // 21. Lines drawn 12% larger and emboldened (0 to 14).
    QSet<int> basmalaLines;
    // 22. Draw the two selection handles around the selected verses.
    bool showHandles = false;
    // 23. An opening page shown inside the screen's own opening frame.
    bool framedOpening = false;
    // 24. How verse-end markers are drawn; a style other than traditional hides the page's own.
    std::optional<MarkerLook> markerLook;
    // 25. Verses whose words are hidden; none: no masking at all.
    std::optional<QSet<VerseKey>> maskedVerses;
    // 26. The hidden words of each masked verse.
    QHash<VerseKey, QList<QRectF>> maskedWords;
    // 27. The words of a masked verse that stay visible.
    QHash<VerseKey, QList<QRectF>> shownWords;
    // 28. A tap on a verse while masking is on.
    std::function<void(VerseKey)> onMaskedVerseTap;
    // 29. Verses drawn as selected.
    QSet<VerseKey> selected;
    // 30. Bookmark colours of verse-end markers (tint style).
    QHash<VerseKey, QColor> markColours;
    // 31. A tap that hits nothing else (required).
    std::function<void()> onPageTap;
    // 32. A long press on a verse (required).
    std::function<void(VerseKey)> onVerseLongPress;
    // 33. A tap on a verse-end marker (required).
    std::function<void(VerseKey)> onMarkerTap;
    // 34. A selection handle dragged over a verse: (start handle, verse) (required).
    std::function<void(bool isStart, VerseKey)> onHandleDrag;

    // A copy for the recited word: `wordRect` always replaced (also by none), `followRect` only
    // when one is given, `selected` always replaced.
    PageInteraction copyWith(std::optional<QRectF> wordRect, std::optional<QRectF> followRect,
                             QSet<VerseKey> selected) const;

    // The image page's tajweed: (rectangle, colour) in text order, empty without a colour
    // function or a text; rules answered with none are skipped. A text that does not read
    // gives nothing.
    QList<std::pair<QRectF, QColor>> tajweedRects() const;

    // The page's own markers are left out of its drawing.
    bool markersHidden() const { return markerLook && markerLook->hidesPrintedMarkers(); }
};

}  // namespace norvex
