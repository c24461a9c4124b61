/*
 * Connects the report form to the report service and the settings. The version arriving, a changed
 * crash setting, a send and the end of the opening flush lead to refresh(), which has formState()
 * read everything again and hands the result to the form. Typed texts live in the form;
 * keepViews() copies them to kept_, and build() passes them to the next form. A send runs from
 * send() to sendFinished(), and sending_ holds back a second one in between.
 */
#include "features/settings/presentation/report/report_screen.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/crash/crash_consent.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/snack_bar.h"
#include "features/settings/presentation/app_version.h"
#include "features/settings/presentation/report/report_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QTimer>

namespace norvex {

namespace {

// With no default case a compiler can point out an outcome added later without a text; failed
// leaves the switch for the shared return below.
BilingualText outcomeMessage(ReportOutcome outcome) {
    switch (outcome) {
        case ReportOutcome::sent:
            return report_texts::sent;
        case ReportOutcome::queued:
            return report_texts::queued;
        case ReportOutcome::rateLimited:
            return report_texts::rateLimited;
        case ReportOutcome::failed:
            break;
    }
    return report_texts::failed;
}

}  // namespace

ReportScreen::ReportScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    const QFuture<QString> version = container_.read(appVersionProvider);
    if (const std::optional<QString> ready = readyValue(version)) {
        version_ = *ready;
    } else {
        // Until the version is known the card shows none and a report carries an empty one.
        followFuture(
            version, this,
            [this](const QString& text) {
                version_ = text;
                // Before build() has run there is no form and this does nothing; the first form
                // then gets the version through formState().
                refresh();
            },
            [](const std::exception_ptr&) {});
    }
    // Only a change of the crash-report choice is followed, wherever it was made.
    crashWatch_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().crashReportsOptIn; }, this,
        std::function<void(const bool&)>([this](const bool&) { refresh(); }));
}

ReportService& ReportScreen::service() const {
    return *container_.read(reportServiceProvider);
}

ReportFormState ReportScreen::formState() const {
    return {.type = type_,
            .device = ReportDevice::current(version_),
            .waiting = int(service().pendingBodies().size()),
            .sending = sending_,
            .crashAvailable = container_.read(crashReportingAvailableProvider),
            .crashOptIn = container_.read(settingsProvider).state().crashReportsOptIn};
}

QWidget* ReportScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    form_ = new ReportForm(
        !l10n.isEnglish(), formState(), kept_,
        {.typeChosen = [this](ReportType type) { type_ = type; },
         .send = [this] { send(); },
         .crashToggled = [this](bool on) { (void)container_.read(settingsProvider).setCrashReportsOptIn(on); }});
    form_->setMaximumWidth(560);
    // A column of at most 560, centred at the top.
    row->addStretch(1);
    // The large stretch gives the form nearly all of a narrow row. Once it reaches its maximum,
    // the side stretches share the rest: a row 1080 wide leaves 260 on each side.
    row->addWidget(form_, 1000);
    row->addStretch(1);
    return titledPage(this, l10n.pick(report_texts::title), body, {.scaffold = {.maxWidth = 1080}});
}

void ReportScreen::keepViews() {
    if (form_) kept_ = form_->texts();
}

void ReportScreen::showEvent(QShowEvent* e) {
    RoutedPage::showEvent(e);
    if (openingStarted_) return;
    // Set before the timer fires, so that hiding and showing the screen again starts no second
    // flush.
    openingStarted_ = true;
    // After the first frame: what the queue still holds is shown once the flush is over.
    QTimer::singleShot(0, this, [this] {
        // Success and failure end alike: the flush counts as finished and the waiting count is
        // read again.
        const auto done = [this] {
            flushed_ = true;
            refresh();
        };
        followFuture(
            service().flushQueue(), this, [done](int) { done(); }, [done](const std::exception_ptr&) { done(); });
    });
}

void ReportScreen::refresh() {
    if (form_) form_->setState(formState());
}

void ReportScreen::send() {
    // The order matters: validate() puts messages under the fields, so it runs only when a send
    // could really start.
    if (sending_ || !form_ || !form_->validate()) return;
    sending_ = true;
    refresh();
    const ReportTexts texts = form_->texts();
    // The device is taken from the form's state, which refresh() has just renewed, so the report
    // carries what the card shows.
    const ProblemReport report{.type = type_,
                               .description = texts.description,
                               .phone = texts.phone,
                               .email = texts.email,
                               .device = form_->state().device};
    followFuture(
        service().send(report), this, [this](ReportOutcome outcome) { sendFinished(outcome); },
        [this](const std::exception_ptr&) { sendFinished(ReportOutcome::failed); });
}

void ReportScreen::sendFinished(ReportOutcome outcome) {
    sending_ = false;
    // After rateLimited or failed the texts stay for another try. kept_ is emptied along with the
    // form, or the next rebuild could bring back texts already sent.
    if (outcome == ReportOutcome::sent || outcome == ReportOutcome::queued) {
        kept_ = {};
        if (form_) form_->clearTexts();
    }
    refresh();
    showSnackBar(this, {.message = AppLocalizations::of(*this).pick(outcomeMessage(outcome)),
                        .key = QStringLiteral("report-snack")});
}

void registerReportScreen() {
    if (ScreenRegistry::has(QStringLiteral("ReportScreen"))) return;
    ScreenRegistry::add(QStringLiteral("ReportScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new ReportScreen(c); });
}

}  // namespace norvex
