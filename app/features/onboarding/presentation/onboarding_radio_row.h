#pragma once

// A row of a first-run radio group whose content is made of widgets (texts, a badge, a
// picture): the kit's radio mark on the start side, the content after it, and a press anywhere
// on the row selecting it. Rows that share a parent act as one group: the arrow keys move
// between them, Space and Enter select. A row may be drawn as a card of its own, its edge
// thicker and in the control colour while it is selected.

#include <QAbstractButton>
#include <QList>

#include <optional>

#include "core/theme/mode_tokens.h"

class QBoxLayout;

namespace norvex {

struct Theme;

// The mode tokens of `theme`, or those its look implies when it carries none (a widget styled
// before it is placed under the step's theme).
ModeTokens onboardingTokens(const Theme& theme);

struct OnboardingRowCard {
    double radius = 16;
};

class OnboardingRadioRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnboardingRadioRow(std::optional<OnboardingRowCard> card = std::nullopt, QWidget* parent = nullptr);

    // Where the content goes: a column beside the mark.
    QBoxLayout* content() const { return content_; }
    // The centre of the mark, in the row's coordinates.
    QPointF markCentre() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    static constexpr int kMarkSpace = 44;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    std::optional<OnboardingRowCard> card_;
    QWidget* markSpace_ = nullptr;
    QBoxLayout* content_ = nullptr;
};

// Checks the row at `index` of one group and unchecks the others; an index outside the rows
// leaves none checked (which an exclusive group does not allow by itself).
void checkOnlyRow(const QList<OnboardingRadioRow*>& rows, int index);

}  // namespace norvex
