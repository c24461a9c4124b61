/*
 * Gives the player a callback that stores each listening span without waiting for the result, or
 * one that does nothing when the activity repository's provider is not implemented.
 */
#include "features/khatma/data/listening_record.h"

#include "features/khatma/data/khatma_providers.h"

#include <QDebug>

namespace norvex {

ListeningRecord listeningSpanRecorder(Ref& ref) {
    std::optional<ActivityRepository> activity;
    try {
        activity = ref.watch(activityRepositoryProvider);
    } catch (const NotImplementedError&) {
        return [](const QDateTime&, qint64, qint64) {};
    }
    // The callback holds its own copy of the repository, since the local one ends with this
    // function.
    return [activity = *activity](const QDateTime& start, qint64 seconds, qint64 reciterId) {
        // A span that cannot be stored is lost; playback goes on.
        (void)activity.addListening(start, seconds, reciterId).onFailed([](const std::exception& e) {
            qWarning().noquote() << "listening span not stored:" << e.what();
        });
    };
}

}  // namespace norvex
