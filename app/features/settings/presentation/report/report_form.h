#pragma once

// The report screen's column: the report type, the description, phone and e-mail, the note on
// contact details, the card of what is attached, the line of reports still waiting, the send
// button (with its spinner while a send runs) and, where crash reporting exists, its switch.
// It keeps what was typed; the screen tells it the state to show.

#include "features/settings/services/problem_report.h"
#include "l10n/bilingual_text.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace norvex {

class KitButton;
class KitDropdown;
class KitLabel;
class KitSwitch;
class KitTextArea;
class KitTextField;

namespace report_keys {
inline const QString type = QStringLiteral("report-type");
inline const QString description = QStringLiteral("report-description");
inline const QString phone = QStringLiteral("report-phone");
inline const QString email = QStringLiteral("report-email");
inline const QString note = QStringLiteral("report-note");
inline const QString device = QStringLiteral("report-device");
inline const QString waiting = QStringLiteral("report-waiting");
inline const QString send = QStringLiteral("report-send");
inline const QString spinner = QStringLiteral("report-send-spinner");
inline const QString crashSwitch = QStringLiteral("report-crash-switch");
inline const QString crashRow = QStringLiteral("report-crash-row");
}  // namespace report_keys

inline constexpr int kReportDescriptionMaxLength = 8000;

// What the form shows besides the typed texts.
struct ReportFormState {
    ReportType type = ReportType::bug;
    ReportDevice device{};
    int waiting = 0;
    bool sending = false;
    bool crashAvailable = false;
    bool crashOptIn = false;
};

struct ReportTexts {
    QString description{};
    QString phone{};
    QString email{};
};

struct ReportFormCallbacks {
    std::function<void(ReportType)> typeChosen{};
    std::function<void()> send{};
    std::function<void(bool)> crashToggled{};
};

// The spinner in the send button's icon place: 18 by 18, a line 2 wide.
class ButtonSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ButtonSpinner(QWidget* parent = nullptr);
    void setSpinning(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* turn_ = nullptr;
    double angle_ = 0;
};

class ReportForm : public QWidget {
    Q_OBJECT
public:
    ReportForm(bool arabic, const ReportFormState& state, const ReportTexts& texts, ReportFormCallbacks callbacks,
               QWidget* parent = nullptr);

    void setState(const ReportFormState& state);
    const ReportFormState& state() const { return state_; }
    ReportTexts texts() const;
    void clearTexts();
    // Shows each rule's message under its field (or none); true when every rule passes.
    bool validate();

    KitDropdown* typeField() const { return type_; }
    KitTextArea* descriptionField() const { return description_; }
    KitTextField* phoneField() const { return phone_; }
    KitTextField* emailField() const { return email_; }
    KitButton* sendButton() const { return send_; }
    ButtonSpinner* spinner() const { return spinner_; }
    KitLabel* waitingLine() const { return waiting_; }
    // None while crash reporting is not available.
    KitSwitch* crashSwitch() const { return crash_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSpinner();
    QString pick(const BilingualText& text) const;

    bool arabic_;
    ReportFormState state_;
    ReportFormCallbacks callbacks_;
    KitDropdown* type_ = nullptr;
    KitTextArea* description_ = nullptr;
    KitTextField* phone_ = nullptr;
    KitTextField* email_ = nullptr;
    KitLabel* version_ = nullptr;
    KitLabel* system_ = nullptr;
    KitLabel* waiting_ = nullptr;
    KitButton* send_ = nullptr;
    ButtonSpinner* spinner_ = nullptr;
    QWidget* crashRow_ = nullptr;
    KitSwitch* crash_ = nullptr;
};

}  // namespace norvex
