#pragma once

// Pieces the plan screen's views share: headings in the accent colour, wrapped plain texts, the
// quiet card the parts of a plan sit on, a list tile, a labelled top-bar action, buttons, and the
// centred waiting and failure bodies.

#include "core/async/follow_future.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/text_style.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QKeyEvent;
class QVBoxLayout;

namespace norvex {

class KitLabel;
struct Theme;

// The accent colour of the look in force (the scheme's primary without tokens).
QColor khatmaAccent(const Theme& theme);

// A wrapped plain text in `style`.
KitLabel* khatmaText(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent);
// A semi-bold heading in the accent colour, marked as a heading for assistive technology.
KitLabel* khatmaHeading(const QString& text, QWidget* parent);
// Body texts in the ink and in the secondary colour.
TextStyle khatmaBody(const Theme& t);
TextStyle khatmaMuted(const Theme& t);

// A quiet card of the look holding a column of parts (margins 16, spacing 8).
class KhatmaCard : public QWidget {
    Q_OBJECT
public:
    explicit KhatmaCard(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* column_;
};

// A list row: an icon on the start side, a title over an optional subtitle, an optional widget at
// the end. Tappable (and focusable) only when `tappable`.
class KhatmaTile : public QAbstractButton {
    Q_OBJECT
public:
    KhatmaTile(const QString& icon, const QString& title, const QString& subtitle, bool tappable,
               QWidget* parent = nullptr);
    void setTrailing(QWidget* widget);
    void setSubtitleJustified(bool on);
    KitLabel* titleLabel() const { return title_; }
    KitLabel* subtitleLabel() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    KitLabel* title_;
    KitLabel* subtitle_ = nullptr;
    QHBoxLayout* row_;
};

// One action of the top bar: the icon (22) over its short label (11, at most two lines, scaled
// down to fit, the text scale capped at 1.3), at least 52 × 48; the full label is its tooltip
// and its name for assistive technology.
class LabeledAction : public QAbstractButton {
    Q_OBJECT
public:
    LabeledAction(const QString& label, const QString& shortLabel, const QString& icon, QWidget* parent = nullptr);
    const QString& shortLabel() const { return short_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QFont labelFont() const;
    QString short_;
    QString icon_;
};

// Whether the widget has the focus and the keyboard moved it there (no ring for a click's focus).
bool showsKeyboardFocus(const QWidget* widget);
// The tint of a tappable view under the pointer, pressed or focused from the keyboard.
void paintPressTint(QAbstractButton* button, QPainter& p);

// Enter, Return or Space on a focused tappable view clicks it; true when it did.
bool clickOnActivationKey(QAbstractButton* button, QKeyEvent* e);

// A sheet's result as none (a dismissal) or `read` of its value, delivered while `context` lives
// (the window, which outlives the sheet).
template <typename T>
QFuture<std::optional<T>> sheetAnswer(const QFuture<QVariant>& result, QObject* context,
                                      std::function<std::optional<T>(const QVariant&)> read) {
    auto promise = std::make_shared<QPromise<std::optional<T>>>();
    promise->start();
    followFuture(
        result, context,
        [promise, read](const QVariant& value) {
            promise->addResult(value.isValid() ? read(value) : std::nullopt);
            promise->finish();
        },
        [promise](const std::exception_ptr&) {
            promise->addResult(std::nullopt);
            promise->finish();
        });
    return promise->future();
}

// A button of a plan view, named `key`, with an icon before its label; `tall` keeps it at least
// 48 high and as wide as its column.
KitButton* khatmaButton(ButtonKind kind, const QString& icon, const QString& text, const QString& key, bool tall,
                        QWidget* parent);

// The centred waiting indicator and the centred message bodies.
QWidget* centredProgress(QWidget* parent);
QWidget* centredMessage(const QString& text, QWidget* parent);

// Puts `next` in `holder` in the place of `current` (hidden at once, deleted later) and makes it
// `current`: how a plan view swaps its body for a new state.
void replaceBody(QBoxLayout* holder, QPointer<QWidget>& current, QWidget* next, int stretch = 0);

// A page of at most 760 wide, centred at the top of a scroll area, whose column the caller fills
// (spacing 12). `scroll` receives the scroll area.
QWidget* khatmaScrollPage(QWidget* parent, QVBoxLayout*& column, QScrollArea** scroll = nullptr);

}  // namespace norvex
