#pragma once

// The range's words verse by verse, for every edition but the new Madina mushaf (whose pages
// recitation checking follows), under a note that says so. A word not yet shown is a blank box
// that screen readers skip.

#include "features/tasmee/domain/expected_words.h"
#include "features/tasmee/presentation/tasmee_page_state.h"

#include <QWidget>

namespace norvex {
namespace tasmee_session {

class WordsView final : public QWidget {
    Q_OBJECT
public:
    WordsView(const QList<ExpectedWord>& words, const TasmeePageState& state, QWidget* parent = nullptr);

    void setState(const TasmeePageState& state);
    // The word widgets, in request order.
    const QList<QWidget*>& wordWidgets() const { return words_; }
    QString note() const;

private:
    QList<QWidget*> words_;
    QWidget* note_ = nullptr;
};

}  // namespace tasmee_session
}  // namespace norvex
