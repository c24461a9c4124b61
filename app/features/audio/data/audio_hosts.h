#pragma once

// Which of the two servers of a recitation source answers first, remembered per source host
// for one program run (never stored). A host's race runs at most once at a time; a race that
// ends without a winner leaves no entry, so the next play on that host races again. Reciters
// that share a source host share the winner.

#include "core/async/clock.h"
#include "core/db/content/content_tables.h"
#include "core/net/http_client.h"
#include "features/audio/data/host_race.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>

namespace norvex {

// Source host name → the server that answered its race first.
using AudioHostsState = QMap<QString, AudioHost>;

// The candidate addresses of one surah file under `state`: the source first only when the
// reciter's source host is mapped to `source`, else the mirror first; empty without a web source.
QList<QUrl> urlsForState(const AudioHostsState& state, const ReciterRow& reciter, qint64 surah);

class AudioHosts : public QObject {
    Q_OBJECT
public:
    AudioHosts(std::shared_ptr<HttpClient> client, Clock& clock);

    const AudioHostsState& state() const { return state_; }
    // The hosts whose race is running.
    const QSet<QString>& inFlight() const { return inFlight_; }

    // The host of the reciter's source address of surah 1; empty without a web source.
    static QString sourceHostOf(const ReciterRow& reciter);

    QList<QUrl> urlsFor(const ReciterRow& reciter, qint64 surah) const { return urlsForState(state_, reciter, surah); }

    // Races the reciter's host unless it has a winner or a race running. Never fails; sends
    // nothing for a reciter without a web source.
    QFuture<void> warm(const ReciterRow& reciter);

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<HttpClient> client_;
    Clock& clock_;
    AudioHostsState state_;
    QSet<QString> inFlight_;
};

}  // namespace norvex
