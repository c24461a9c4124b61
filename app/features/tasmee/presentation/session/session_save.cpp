/*
 * Stores the outcome of a finished check in two places: a recitation record that yields a mastery
 * change, and the last session in the settings. Saving the record runs as a chain: the report is
 * turned into a record at once, then the verse index is awaited, then the record is applied. One
 * shared promise carries the result through the chain, and errors caught on the way end it with an
 * empty change instead of an exception, so the caller can wait on it without handling failure.
 */
#include "features/tasmee/presentation/session/session_save.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/db/user/user_database.h"
#include "core/errors/exception_text.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/hifz/services/recitation_service.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/domain/tasmee_record.h"
#include "features/tasmee/services/tasmee_session_controller.h"
#include "features/tasmee/services/tasmee_settings.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

namespace norvex {

namespace {

// The verse index once it has loaded.
QFuture<QuranIndex> quranIndexOf(ProviderContainer& container, QObject* context) {
    // An index that is already there is returned as a ready future; otherwise the first change
    // that brings a value completes the promise.
    LiveValue<QuranIndex>& live = container.read(hifzQuranIndexProvider);
    if (live.value()) return readyFuture(*live.value());
    auto promise = std::make_shared<QPromise<QuranIndex>>();
    promise->start();
    // The handler has to cut its own connection, but the handle exists only after connect returns,
    // so both share it through a pointer. Without the cut, a later change would add a result to a
    // finished promise.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&live, &LiveNotifier::changed, context, [promise, connection, &live] {
        // A change can arrive without a value; the handler then stays connected and waits for the
        // next one.
        if (!live.value()) return;
        QObject::disconnect(*connection);
        promise->addResult(*live.value());
        promise->finish();
    });
    return promise->future();
}

}  // namespace

QFuture<MasteryChange> saveTasmeeResult(ProviderContainer& container, const TasmeeSessionController& session,
                                        MatchStrictness strictness, QObject* context) {
    const TasmeeReport report = session.report();
    if (report.verses.isEmpty()) return readyFuture(MasteryChange{});
    auto out = std::make_shared<QPromise<MasteryChange>>();
    out->start();
    // Must be called from inside a catch block, because the logged text comes from the exception
    // being handled at that moment.
    const auto fail = [out] {
        qWarning().noquote() << "Tasmee: the result was not saved:" << exceptionText(std::current_exception());
        out->addResult(MasteryChange{});
        out->finish();
    };
    try {
        const QDateTime end = QDateTime::currentDateTimeUtc();
        // The start is worked out backwards: an end at 10:05:00 with 90,000 ms elapsed gives
        // 10:03:30.
        const QDateTime start = end.addMSecs(-session.elapsed().count());
        // The record is complete before the first wait, so the later steps do not need the
        // session, which may be gone by then.
        const RecitationRecord record = recitationRecordOf(end, session.engine(), session.hinted(), report,
                                                           toName(strictness), start, session.request().words);
        ProviderContainer* c = &container;
        whenFinished(quranIndexOf(container, context), context, [c, record, out, fail, context](QFuture<QuranIndex> f) {
            // This runs after the outer try block has been left, so each continuation needs its
            // own; otherwise an error here would leave the promise open.
            try {
                const QuranIndex index = detail::outcomeOf(f);
                const UserDatabase& db = c->read(userDatabaseProvider);
                whenFinished(applyRecitationRecord(db, index, record), context,
                             [out, fail](QFuture<MasteryChange> done) {
                                 try {
                                     out->addResult(detail::outcomeOf(done));
                                     out->finish();
                                 } catch (...) {
                                     fail();
                                 }
                             });
            } catch (...) {
                fail();
            }
        });
    } catch (...) {
        fail();
    }
    return out->future();
}

void rememberLastTasmee(ProviderContainer& container, const TasmeeSessionController& session) {
    const std::optional<LastTasmee> last = LastTasmee::of(session.request(), session.report());
    if (!last) return;
    (void)container.read(tasmeeSettingsProvider).setLast(*last);
}

}  // namespace norvex
