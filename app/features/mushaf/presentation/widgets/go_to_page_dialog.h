#pragma once

// The go-to-page dialog: the reader types a page number in Western, Arabic-Indic or Persian
// digits, or steps it with minus and plus, and jumps there. The field shows the digits of the
// interface language, refuses anything but digits and more digits than the last page has, and
// Go (or Enter) closes the dialog only with a page of the edition.

#include <QFuture>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <optional>

namespace norvex {

class ContentDialog;
class KitIconButton;
class KitTextField;

// Every Arabic-Indic (U+0660..U+0669) and Persian (U+06F0..U+06F9) digit replaced by the ASCII
// digit of the same value; all else unchanged.
QString westernDigits(QStringView text);

// The field's fix-up on every edit: the digits of the interface (Arabic-Indic when `arabic`,
// Western otherwise), nothing else changed, so the length stays the same.
struct AppDigitsFormatter {
    bool arabic = false;
    QString format(const QString& text) const;
};

// The page a field text names: trimmed, in any of the three digit scripts, 1..lastPage; none
// otherwise.
std::optional<int> validPageOf(const QString& text, int lastPage);

// The number of decimal digits of a positive number (3 for 604 and 522).
int decimalDigits(int n);

// The dialog's content: minus, the page field, plus.
class GoToPageContent : public QWidget {
    Q_OBJECT
public:
    GoToPageContent(int currentPage, int lastPage, QWidget* parent = nullptr);

    KitTextField* field() const { return field_; }
    KitIconButton* minusButton() const { return minus_; }
    KitIconButton* plusButton() const { return plus_; }
    // The valid page of the field, or none.
    std::optional<int> page() const;
    // Steps by -1 or +1 from the field's valid page (the current page when there is none),
    // within 1..lastPage.
    void step(int by);

Q_SIGNALS:
    // The field's text changed: the error text and the Go button follow.
    void pageChanged(std::optional<int> page);
    // Enter was pressed with a valid page.
    void submitted(int page);

private:
    void refresh();

    int currentPage_;
    int lastPage_;
    bool arabic_;
    KitTextField* field_ = nullptr;
    KitIconButton* minus_ = nullptr;
    KitIconButton* plus_ = nullptr;
    QString rangeText_;
};

// Opens the dialog over the window of `context`; the chosen page, or none when it was cancelled
// or dismissed. `opened`, when given, receives the dialog.
QFuture<std::optional<int>> showGoToPageDialog(QWidget* context, int currentPage, int lastPage,
                                               ContentDialog** opened = nullptr);

}  // namespace norvex
