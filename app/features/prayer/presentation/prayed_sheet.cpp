/*
 * Builds a sheet of rows, waits for the one that is chosen and turns it into a write to the prayer
 * log. A row only closes the sheet with a string; that string arrives through the sheet's future,
 * becomes a mark or an empty one, and goes to the repository. A second future follows the write,
 * and the promise handed to the caller is finished at the end of whichever path was taken: no
 * choice, written or failed.
 */
#include "features/prayer/presentation/prayed_sheet.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/prayer/data/prayer_log_repository.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayer_log_text.h"
#include "features/prayer/presentation/prayer_mark_row.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

#include <array>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// Shares one string channel with the names of PrayedHow, so it must differ from all of them.
const QString kClearChoice = u"clear"_s;

}  // namespace

QString prayedHowLabel(const AppLocalizations& l10n, PrayedHow how) {
    switch (how) {
        case PrayedHow::onTime:
            return l10n.pick(prayer_texts::onTime);
        case PrayedHow::late:
            return l10n.pick(prayer_texts::late);
        case PrayedHow::jamaah:
            return l10n.pick(prayer_texts::jamaah);
    }
    return {};
}

QString prayedHowIcon(PrayedHow how) {
    switch (how) {
        case PrayedHow::onTime:
            return u"check_circle_outlined"_s;
        case PrayedHow::late:
            return u"schedule"_s;
        case PrayedHow::jamaah:
            return u"groups"_s;
    }
    return {};
}

QFuture<bool> showPrayedSheet(QWidget* context, ProviderContainer& container, PrayerKind kind, const QDate& date,
                              std::optional<PrayedHow> current) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const QString heading =
        l10n.pick(prayer_texts::howDidYouPray) + prayerName(l10n, kind) + l10n.pick(prayer_texts::questionMark);
    // The rows are made before the sheet exists, so they capture this shared holder, which is
    // filled after the sheet opens. The QPointer inside turns null when the sheet is destroyed,
    // and a late click then does nothing.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    auto* body = new QWidget;
    body->setLayoutDirection(context->layoutDirection());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(2);
    auto* title = prayerLogText(
        heading, [](const Theme& t) { return t.text.titleMedium.withSize(18).withWeight(700); }, body);
    title->setHeading(true);
    title->setObjectName(u"prayed-heading"_s);
    title->setContentsMargins(8, 0, 8, 8);
    column->addWidget(title);
    const auto addRow = [&](const QString& key, PrayerMarkRowSpec spec, const QString& choice) {
        auto* row = new PrayerMarkRow(std::move(spec), body);
        row->setObjectName(u"prayed-"_s + key);
        QObject::connect(row, &QAbstractButton::clicked, row, [sheet, choice] {
            if (*sheet) (*sheet)->close(choice);
        });
        column->addWidget(row);
    };
    for (PrayedHow how : {PrayedHow::onTime, PrayedHow::late, PrayedHow::jamaah})
        addRow(toName(how),
               {.leadingIcon = prayedHowIcon(how), .title = prayedHowLabel(l10n, how), .selected = current == how},
               toName(how));
    // Without a mark there is nothing to clear, so the row is left out.
    if (current)
        addRow(kClearChoice, {.leadingIcon = u"undo"_s, .title = l10n.pick(prayer_texts::clear)}, kClearChoice);
    // Made under `context`, so that its texts take the theme the sheet will wear.
    auto* content = new LookTheme(body, context);
    BottomSheet* shown = nullptr;
    const QFuture<QVariant> choice =
        showBottomSheet(context, content, {.key = u"prayed-sheet"_s, .label = heading, .showDragHandle = true}, &shown);
    *sheet = shown;

    // QPromise can be moved but not copied; sharing it lets each of the callbacks below hold the
    // same one.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const auto finish = [promise](bool written) {
        promise->addResult(written);
        promise->finish();
    };
    // The write outlives the row that opened the sheet (a live list may rebuild it meanwhile): it
    // belongs to the window.
    const QPointer<QWidget> host(context->window());
    // Taken now and captured by value, as is the failure text, so the callbacks need neither the
    // container nor the localizations after this function has returned.
    const PrayerLogRepository repository = container.read(prayerLogRepositoryProvider);
    const QString failure = l10n.pick(prayer_texts::couldNotSave);
    followFuture(
        choice, host.data(),
        [=](const QVariant& value) {
            // An invalid value means that the sheet closed without a choice; the log is not
            // touched.
            if (!value.isValid()) return finish(false);
            // Clearing travels to the repository as an empty optional; the other rows sent
            // toName(how), which is read back here.
            const std::optional<PrayedHow> how =
                value.toString() == kClearChoice ? std::nullopt : tryFromName<PrayedHow>(value.toString());
            followFuture(
                repository.mark(date, kind, how), host.data(), [=] { finish(true); },
                [=](const std::exception_ptr& error) {
                    // An exception_ptr has to be rethrown before its message can be read.
                    // Something that is not a std::exception has no message to log, but still
                    // reaches the snack bar below.
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        qWarning().noquote()
                            << u"prayed sheet: the mark was not saved ("_s + QString::fromUtf8(e.what()) + u")"_s;
                    } catch (...) {
                    }
                    // The window may have gone while the write ran, so it is checked again; the
                    // caller gets its answer either way.
                    if (host) showSnackBar(host, {.message = failure, .key = u"prayed-save-failed"_s});
                    finish(false);
                });
        },
        [=](const std::exception_ptr&) { finish(false); });
    return promise->future();
}

}  // namespace norvex
