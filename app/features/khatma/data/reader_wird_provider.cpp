#include "features/khatma/data/reader_wird_provider.h"

#include "core/async/follow_future.h"
#include "core/providers/provider_scope.h"
#include "features/khatma/data/khatma_providers.h"

#include <QDebug>
#include <QPromise>

#include <memory>

namespace norvex {

QFuture<std::optional<ReaderWird>> readerWirdValueOf(Ref& ref) {
    using Value = std::optional<ReaderWird>;
    if (!ref.watch(showWirdIndicatorSettingProvider).state()) return QtFuture::makeReadyFuture(Value());
    QFuture<std::optional<KhatmaStatus>> status;
    try {
        status = ref.watch(khatmaStatusProvider);
    } catch (const std::exception&) {
        // A container without plans (no user database) has no portion to show.
        return QtFuture::makeReadyFuture(Value());
    }
    auto result = std::make_shared<QPromise<Value>>();
    result->start();
    followFuture(
        status, providerScope(ref),
        [result](const std::optional<KhatmaStatus>& s) {
            result->addResult(s ? readerWirdOf(*s) : Value());
            result->finish();
        },
        [result](const std::exception_ptr&) {
            // A failed status shows no prompt; the plan screen tells the failure.
            qWarning().noquote() << QStringLiteral("Reader: the plan status could not be read");
            result->addResult(Value());
            result->finish();
        });
    return result->future();
}

}  // namespace norvex
