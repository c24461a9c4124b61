#pragma once

// An expandable card of the kit: a header row (title, optional subtitle and a chevron; texts too
// long for one line wrap and the row grows) on the look's card surface, and a body shown below
// it while expanded. A click on the header, Enter or Space toggles it; the header reports itself
// as an expandable button with its state. The body opens and closes over 200 ms (at once with
// reduced motion).

#include <QAbstractButton>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

class ExpandableCardHeader : public QAbstractButton {
    Q_OBJECT
public:
    ExpandableCardHeader(const QString& title, const QString& subtitle, QWidget* parent);
    QSize sizeHint() const override;
    // Taller than the fixed height only when the title or the subtitle must wrap at `width`.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setExpanded(bool on);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    int fixedHeight() const;
    // Whether the title or the subtitle needs more than one line at `textWidth`.
    bool wraps(double textWidth) const;
    QString subtitle_;
    bool expanded_ = false;
};

class ExpandableCard : public QWidget {
    Q_OBJECT
public:
    // `body` is reparented into the card.
    ExpandableCard(const QString& title, const QString& subtitle, QWidget* body, bool expanded = false,
                   QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool on);
    ExpandableCardHeader* header() const { return header_; }
    QWidget* body() const { return body_; }
    // 0 collapsed, 1 expanded; between while animating.
    double openness() const { return openness_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    ExpandableCardHeader* header_;
    QWidget* body_;
    bool expanded_;
    double openness_;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace norvex
