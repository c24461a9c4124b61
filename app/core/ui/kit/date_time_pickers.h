#pragma once

// The date and time pickers of the kit: modal dialogs in the window's overlay layer holding Qt's
// own calendar and time edit, dressed in the theme's dialog and look colours, in the language and
// direction of the window. The result is the date (QDate) or time (QTime) chosen with OK, or an
// invalid QVariant when the dialog was cancelled or dismissed.

#include "core/ui/kit/modal_route.h"

#include <QDate>
#include <QTime>

class QCalendarWidget;
class QTimeEdit;

namespace norvex {

class KitButton;

struct DatePickerSpec {
    QString key{};  // object name of the dialog
    QString title{};
    QDate initial{};  // today when invalid; moved into [first, last]
    QDate first{};    // no lower bound when invalid
    QDate last{};     // no upper bound when invalid
};

struct TimePickerSpec {
    QString key{};
    QString title{};
    QTime initial{};  // now when invalid
};

// A dialog of a title, one picking widget and the Cancel and OK actions.
class PickerDialog : public ModalRoute {
    Q_OBJECT
public:
    KitButton* okButton() const { return ok_; }
    KitButton* cancelButton() const { return cancel_; }

protected:
    PickerDialog(QWidget* context, const QString& key, const QString& title, QWidget* picker);
    virtual QVariant value() const = 0;
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override;

private:
    KitButton* ok_ = nullptr;
    KitButton* cancel_ = nullptr;
};

class DatePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    DatePickerDialog(QWidget* context, const DatePickerSpec& spec);
    QCalendarWidget* calendar() const { return calendar_; }

protected:
    QVariant value() const override;

private:
    DatePickerDialog(QWidget* context, const DatePickerSpec& spec, QCalendarWidget* calendar);
    QCalendarWidget* calendar_;
};

class TimePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    TimePickerDialog(QWidget* context, const TimePickerSpec& spec);
    QTimeEdit* timeEdit() const { return edit_; }

protected:
    QVariant value() const override;

private:
    TimePickerDialog(QWidget* context, const TimePickerSpec& spec, QTimeEdit* edit);
    QTimeEdit* edit_;
};

// The date within [first, last] nearest to `wanted` (today when `wanted` is invalid).
QDate clampedDate(QDate wanted, QDate first, QDate last);

QFuture<QVariant> showDatePicker(QWidget* context, const DatePickerSpec& spec, DatePickerDialog** opened = nullptr);
QFuture<QVariant> showTimePicker(QWidget* context, const TimePickerSpec& spec, TimePickerDialog** opened = nullptr);

}  // namespace norvex
