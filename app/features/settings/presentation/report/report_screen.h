#pragma once

// The report screen at "/settings/report": the user writes a problem report (its type, a
// description, an optional phone number and e-mail address) and sends it; the screen shows what
// goes with it, how many earlier reports wait in the queue, and the crash-report switch where
// crash reporting exists. The form is checked only when sent. Opening the screen sends the queue
// once, after its first frame.
//
// What typed text a rebuild would lose is kept: the queue count, the version, the sending state
// and the crash switch change in place, and a language change carries the texts over.

#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"
#include "features/settings/presentation/report/report_form.h"
#include "features/settings/services/report_service.h"

#include <QPointer>

namespace norvex {

class ReportScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit ReportScreen(ProviderContainer& container, QWidget* parent = nullptr);

    ReportForm* form() const { return form_; }
    bool sending() const { return sending_; }
    ReportType type() const { return type_; }
    // Whether the opening flush has finished.
    bool openingFlushDone() const { return flushed_; }

protected:
    QWidget* build() override;
    void keepViews() override;
    void showEvent(QShowEvent* e) override;

private:
    void send();
    void sendFinished(ReportOutcome outcome);
    // The state the form shows, read anew: the device, the queue count, the crash setting.
    ReportFormState formState() const;
    void refresh();
    ReportService& service() const;

    QPointer<ReportForm> form_;
    ReportTexts kept_;
    ReportType type_ = ReportType::bug;
    bool sending_ = false;
    bool openingStarted_ = false;
    bool flushed_ = false;
    QString version_;
    Subscription crashWatch_;
};

// Registers the screen under its name; once per process.
void registerReportScreen();

}  // namespace norvex
