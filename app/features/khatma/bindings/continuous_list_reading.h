#pragma once

// The reading tracker's binding for the continuous verse list: the verses whose items overlap
// the middle half of the screen (from 25 % to 75 % of its height) are the ones being read. They
// are given to the tracker, sorted, after the first frame, after every scroll update and end,
// and when the application is shown again; the first of them is the list's reading position.

#include "features/khatma/bindings/verse_reading_binding.h"

#include <QAbstractSlider>
#include <QList>

#include <functional>
#include <optional>

namespace norvex {

// A laid-out item of the list: its verse and its vertical extent in the screen's coordinates.
struct ListItemBox {
    int verseId = 0;
    double top = 0;
    double bottom = 0;
};

// The ids of the items overlapping the band from 25 % to 75 % of `height`, ascending.
QList<int> versesInReadingBand(const QList<ListItemBox>& items, double height);

class ContinuousListReading : public VerseReadingBinding {
    Q_OBJECT
public:
    // `items`: the list's items whose boxes are laid out. `openedAt`: the verse the list was opened
    // at, when the list holds it.
    ContinuousListReading(ProviderContainer& container, QWidget* screen, EntryPoint entry,
                          std::function<QString()> edition, std::function<QList<ListItemBox>()> items,
                          std::optional<int> openedAt);

    // The list scrolled, or stopped scrolling.
    void recompute();
    // Recomputes on every move of `bar` and when a drag of it ends.
    void followScroll(QAbstractSlider* bar);

Q_SIGNALS:
    // The first verse in the band: the list records it as its reading position.
    void readingPosition(int verseId);

protected:
    void showAgain() override { recompute(); }
    void firstFrame() override { recompute(); }

private:
    std::function<QList<ListItemBox>()> items_;
};

}  // namespace norvex
