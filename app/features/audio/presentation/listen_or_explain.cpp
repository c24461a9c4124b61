/*
 * Answers a press either by playing the surah or by a notice that no reciter is installed, looking
 * up the current reciter only when the request names none.
 */
#include "features/audio/presentation/listen_or_explain.h"

#include "core/async/follow_future.h"
#include "core/providers/provider_container.h"
#include "core/ui/kit/unavailable_notice.h"
#include "features/audio/presentation/audio_texts.h"

#include <QPointer>
#include <QWidget>

namespace norvex {

void listenOrExplain(QWidget* context, ProviderContainer& container, qint64 surah, PlayRequest request,
                     std::function<void(const std::exception_ptr&)> onError) {
    RecitationController& player = container.read(recitationProvider);
    auto report = [onError](const std::exception_ptr& e) {
        if (onError) onError(e);
    };
    // A named reciter needs no lookup, so the notice cannot appear on this path.
    if (request.reciter) {
        followFuture(
            player.play(surah, request), context, [] {}, report);
        return;
    }
    // The lookup may finish after the screen is gone; the guarded pointer turns null then and go
    // does nothing.
    const QPointer<QWidget> host(context);
    auto go = [host, &container, surah, request, report](const std::optional<ReciterRow>& reciter) {
        if (!host) return;
        if (!reciter) {
            showUnavailableNotice(host, audio_texts::noReciterInstalled);
            return;
        }
        followFuture(
            container.read(recitationProvider).play(surah, request), host.data(), [] {}, report);
    };
    // The result count is checked too, because a finished future can hold no result, and result()
    // needs one. Such a future goes to followFuture with the pending ones.
    const QFuture<std::optional<ReciterRow>> current = player.currentReciter();
    // A reciter already known starts the recitation within the press itself.
    if (current.isFinished() && !current.isCanceled() && current.resultCount() > 0) {
        go(current.result());
        return;
    }
    followFuture(current, context, go, report);
}

}  // namespace norvex
