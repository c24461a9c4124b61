#pragma once

// The parts the listening options and the repeat sheet are made of: groups of choice chips,
// headings and notes in the theme's styles, the labels of counts, seconds and speeds, a scroll
// area as tall as its content, and the logging of operations started from a control.

#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QFuture>
#include <QList>
#include <QScrollArea>
#include <QString>

#include <functional>

namespace norvex {

class KitLabel;
class WrapBox;

struct ChipChoice {
    qint64 value = 0;
    QString label;
    bool operator==(const ChipChoice&) const = default;
};

// A wrap of choice chips, 8 apart in a run and 4 between runs, named `key`. The chip whose value
// equals `current` is selected; a press on any chip, the selected one too, calls `choose` with
// its value. One chip at a time is selected, and each reports itself as a checkable button.
WrapBox* chips(const QString& key, const QList<ChipChoice>& choices, qint64 current, std::function<void(qint64)> choose,
               QWidget* parent = nullptr);

// A heading in the theme's small title style, marked as a heading for screen readers.
KitLabel* optionHeading(const QString& text, QWidget* parent = nullptr);
// A note in 12-high text of the small-text colour, wrapping.
KitLabel* optionNote(const QString& text, QWidget* parent = nullptr);

// "×3" with the interface's digits; 0: "Until stopped".
QString countLabel(const AppLocalizations& l10n, qint64 count);
// "2 s" with the interface's digits; 0: "None".
QString secondsLabel(const AppLocalizations& l10n, qint64 seconds);
// "×1", "×0.75", "×1.5" in the interface's digits and decimal separator ("×٠٫٧٥" in Arabic):
// Western digits beside Arabic text read as a foreign number.
QString speedLabel(const AppLocalizations& l10n, double factor);

// A scroll area that asks for its content's height, so a sheet around it takes that height and
// the content scrolls only when the room is smaller.
class ContentScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScroll(QWidget* content, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Gives a kit widget made elsewhere its accessible role (before its name is read again).
void declareAccessibleRole(QWidget* widget, QAccessible::Role role);

// Follows an operation started by a control: its failure is logged as "<prefix>: <what>: <text>"
// ("Listening options" by default), never thrown into the event loop.
void logFailure(const QFuture<void>& work, QObject* context, const char* what,
                const char* prefix = "Listening options");

}  // namespace norvex
