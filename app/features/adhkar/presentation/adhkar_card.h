#pragma once

// One remembrance on the page: a rounded card whose upper part counts one repetition per tap until
// the item's count is reached (then it is disabled and shows a check), and below it, when the item
// has a virtue or a source, the folded "Virtue and source" section.

#include "core/ui/kit/kit_label.h"
#include "features/adhkar/data/adhkar_data.h"

#include <QAbstractButton>
#include <QWidget>

namespace norvex {
class ExpandableCard;
}

namespace norvex::adhkar {

// Wrapped plain text in a style of the theme, at a line height of the given multiple; hidden from
// assistive technology (the card's button speaks for it).
class AdhkarText : public KitLabel {
    Q_OBJECT
public:
    struct Options {
        double lineHeight = 1.0;
        bool italic = false;
        // Laid out right to left whatever the interface's direction.
        bool rightToLeft = false;
    };
    AdhkarText(const QString& text, std::function<TextStyle(const Theme&)> style, Options options,
               QWidget* parent = nullptr);
    const QString& plainText() const { return text_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    // The text again at the line height of the font in force.
    void relay();
    QString text_;
    Options options_;
};

// The pill of "n / count", with a check once complete.
class AdhkarCountPill : public QWidget {
    Q_OBJECT
public:
    explicit AdhkarCountPill(QWidget* parent = nullptr);
    void setCount(const QString& text, bool complete);
    const QString& text() const { return text_; }
    bool complete() const { return complete_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont textFont() const;
    QString text_;
    bool complete_ = false;
};

// The tappable part: one accessible button named by the whole card's text and count.
class AdhkarTapArea : public QAbstractButton {
    Q_OBJECT
public:
    explicit AdhkarTapArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

class AdhkarCard : public QWidget {
    Q_OBJECT
public:
    AdhkarCard(const AdhkarItem& item, int said, QWidget* parent = nullptr);

    const AdhkarItem& item() const { return item_; }
    int said() const { return said_; }
    bool complete() const { return isCompleteNow(); }
    void setSaid(int said);

    AdhkarTapArea* tapArea() const { return tap_; }
    AdhkarCountPill* pill() const { return pill_; }
    // None when the item has neither virtue nor source.
    ExpandableCard* details() const { return details_; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool isCompleteNow() const;
    void showCount();

    AdhkarItem item_;
    int said_ = 0;
    AdhkarTapArea* tap_ = nullptr;
    AdhkarCountPill* pill_ = nullptr;
    ExpandableCard* details_ = nullptr;
};

}  // namespace norvex::adhkar
