#pragma once

// The sheet of the passages similar to one verse: for each passage that holds the verse, its card
// (marked "This verse") and the cards of the passages like it, each with the verse after it when
// the likeness runs on; the data set's attribution under them. A draggable sheet from 0.7 of the
// window's height up to 0.95.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "features/hifz/domain/similar_passages.h"

#include <QFuture>
#include <QWidget>

namespace norvex {

class BottomSheet;

// The key of the similar-passages data set in the content database's sources.
inline const QString kSimilarPassagesSourceKey = QStringLiteral("mutashabih");

class SimilarVersesView : public QWidget {
    Q_OBJECT
public:
    SimilarVersesView(ProviderContainer& container, qint64 surah, qint64 ayah, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // The passage cards in order, and the attribution line when shown (for tests).
    const QList<QWidget*>& cards() const { return cards_; }
    QWidget* attribution() const { return attribution_; }

private:
    void showGroups(const QList<SimilarGroup>& groups);
    void showAttribution(const QList<SourceRow>& sources);
    QWidget* passageCard(const SimilarPassage& passage, bool own);

    ProviderContainer& container_;
    Subscription keepGroups_;
    QWidget* spinner_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* attribution_ = nullptr;
    QList<QWidget*> cards_;
    bool loading_ = true;
};

// The passage's verses in the mushaf face, right to left: each verse's words, then its end
// marker in the marker colour; `opacity` below 1 for the verse after a passage.
QWidget* verseTextView(const QList<AyahRow>& verses, double opacity, QWidget* parent);

QFuture<void> showSimilarVersesSheet(QWidget* context, ProviderContainer& container, qint64 surah, qint64 ayah,
                                     BottomSheet** opened = nullptr);

}  // namespace norvex
