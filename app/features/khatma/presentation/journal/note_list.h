#pragma once

// The journal's list of note cards, built lazily: only the cards of the rows in view (and a few
// beside them) exist as widgets. Rows not measured yet count with an estimate from their text's
// length; a row measured as it comes into view keeps the rows in view where they stood, so the
// list never jumps under the reader.

#include "core/db/user/user_database.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMap>

#include <functional>

namespace norvex {

class NoteList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the card of a row, a child of `parent`.
    using CardFactory = std::function<QWidget*(const ReflectionRow& note, QWidget* parent)>;

    NoteList(CardFactory factory, QWidget* parent = nullptr);

    // The rows in order; cards of rows whose uuid and text stay are kept.
    void setNotes(const QList<ReflectionRow>& notes);
    const QList<ReflectionRow>& notes() const { return notes_; }
    // The cards that exist now, by row.
    const QMap<int, QWidget*>& builtCards() const { return cards_; }
    // Builds the cards in view again (what they show changed), keeping the scroll position.
    void rebuildCards();
    // Scrolls so that row `index` is in view and gives its card.
    QWidget* revealRow(int index);
    // The widest content column, centred in the list.
    void setMaxContentWidth(int width);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void relayout();
    int contentWidth() const;
    int heightOf(int index) const;
    void takeEstimateMetrics();
    int estimateOf(const ReflectionRow& note) const;
    void measure(int index, QWidget* card);
    void dropCard(int index);

    CardFactory factory_;
    QList<ReflectionRow> notes_;
    QMap<int, QWidget*> cards_;
    // Exact heights by uuid at the measured width, with the text they were measured for.
    struct Measured {
        QString body;
        int height = 0;
    };
    QHash<QString, Measured> measured_;
    int measuredWidth_ = -1;
    int maxContentWidth_ = 760;
    bool laying_ = false;
    double estimatePixel_ = 16;
    double estimateCharWidth_ = 8;
};

}  // namespace norvex
