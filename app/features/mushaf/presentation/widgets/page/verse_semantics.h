#pragma once

// The verse accessibility layer both page views stack over their page: one invisible node per
// verse over the union of its rectangles, read after the page's own node and in page order,
// named by the interaction's verse label, with its value and selected state. Its press acts as
// a tap (or opens the verse's actions), its menu action as a long press, and it offers the
// reading-mark, listen and tafsir actions. Nodes take no mouse input; gestures are the page's.

#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

namespace norvex {

struct VerseRect {
    VerseKey key;
    QRectF rect;
    bool operator==(const VerseRect&) const = default;
};

// One pair per verse, the union of its rectangles, ordered by each verse's first rectangle.
QList<VerseRect> mergeVerseRects(const QList<VerseRect>& rects);

// The action labels in the interface language.
struct VerseActionLabels {
    QString listen;
    QString readingMark;
    QString tafsir;
};

class VerseNode : public QWidget {
    Q_OBJECT
public:
    // `rect` in the parent's coordinates; `toPage` maps them to page units.
    VerseNode(std::shared_ptr<const PageInteraction> interaction, VerseKey key, const QRectF& rect,
              VerseActionLabels labels, std::function<QPointF(QPointF)> toPage, QWidget* parent);

    VerseKey key() const { return key_; }
    const QRectF& area() const { return rect_; }
    // The names of the custom actions, in order.
    QStringList actionNames() const;

public Q_SLOTS:
    // The screen reader's tap.
    void activate();
    void longPress();
    void runAccessibleAction(const QString& name);

private:
    std::shared_ptr<const PageInteraction> interaction_;
    VerseKey key_;
    QRectF rect_;
    VerseActionLabels labels_;
    std::function<QPointF(QPointF)> toPage_;
};

// The nodes for `rects` (already merged, in page order) as children of `parent`: none without
// the interaction's verse label.
QList<VerseNode*> verseSemantics(const std::shared_ptr<const PageInteraction>& interaction,
                                 const QList<VerseRect>& rects, const VerseActionLabels& labels,
                                 const std::function<QPointF(QPointF)>& toPage, QWidget* parent);

}  // namespace norvex
