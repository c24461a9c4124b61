/*
 * Keeps track of surah recordings on disk and runs their downloads. What is downloaded is read
 * from the folder on each question, while pending_ holds only the downloads now running, with a
 * promise for each waiting caller. A download registers itself there, runs one fetch, and on
 * success or failure removes the entry and settles all its waiters.
 */
#include "features/audio/data/audio_files.h"

#include "core/async/then_on.h"
#include "core/net/fallback_client.h"
#include "core/net/qt_http_client.h"
#include "features/audio/data/surah_fetch.h"
#include "features/audio/domain/audio_urls.h"

#include <QDir>
#include <QFileInfo>

namespace norvex {

namespace {

// A whole decimal number: digits only, no sign or blanks.
std::optional<qint64> decimalName(const QString& text) {
    // Six digits at most keeps the conversion below far from overflow.
    if (text.isEmpty() || text.size() > 6) return std::nullopt;
    for (const QChar c : text) {
        // Compares with the ASCII digits, since QChar::isDigit would also accept digits of other
        // scripts.
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    return text.toLongLong();
}

}  // namespace

AudioFiles::AudioFiles(QString root) : root_(std::move(root)) {}

AudioFiles::~AudioFiles() = default;

QString AudioFiles::folderOf(qint64 reciterId) const {
    return QDir::toNativeSeparators(root_ + QStringLiteral("/audio/") + QString::number(reciterId));
}

QString AudioFiles::fileFor(qint64 reciterId, qint64 surah) const {
    return folderOf(reciterId) + QDir::separator() + surahFileName(surah);
}

bool AudioFiles::exists(qint64 reciterId, qint64 surah) const {
    return QFileInfo(fileFor(reciterId, surah)).isFile();
}

QSet<qint64> AudioFiles::downloadedSurahs(qint64 reciterId) const {
    QSet<qint64> surahs;
    const QDir folder(folderOf(reciterId));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        if (!name.endsWith(QLatin1String(".mp3"))) continue;
        const std::optional<qint64> number = decimalName(name.chopped(4));
        // "007.mp3" gives 7, while "000.mp3", "115.mp3" and "cover.mp3" are passed over. A missing
        // folder lists no entries and so gives an empty set.
        if (number && *number >= 1 && *number <= 114) surahs.insert(*number);
    }
    return surahs;
}

QString AudioFiles::keyOf(qint64 reciterId, qint64 surah) {
    // The slash keeps pairs apart: reciter 1 with surah 11 and reciter 11 with surah 1 would
    // otherwise both be "111".
    return QString::number(reciterId) + QLatin1Char('/') + QString::number(surah);
}

bool AudioFiles::isDownloading(qint64 reciterId, qint64 surah) const {
    return pending_.contains(keyOf(reciterId, surah));
}

void AudioFiles::notifyChanged() {
    // Counted before the signal, so a slot that reads changes() sees the new value.
    ++changes_;
    Q_EMIT changed();
}

QFuture<void> AudioFiles::fetchSurah(const ReciterRow& reciter, qint64 surah, std::shared_ptr<HttpClient> client,
                                     std::optional<QList<QUrl>> urls) {
    // Must be worked out before client is filled in; the fetch is told whether the client was made
    // just for it.
    const bool ownsClient = !client;
    if (ownsClient) client = std::make_shared<FallbackClient>(std::make_shared<QtHttpClient>());
    auto* fetch = new SurahFetch(fileFor(reciter.id, surah), std::move(client), ownsClient,
                                 urls ? *urls : reciterAudioUrls(reciter, surah), this);
    QFuture<void> done = fetch->start();
    // The fetch goes once it has ended (it is owned by the store, so it also goes with it).
    return done | thenOn(fetch, [fetch] { fetch->deleteLater(); }) | onFailedOn(fetch, [fetch](const std::exception&) {
               fetch->deleteLater();
               // Rethrown so that the returned future fails too; otherwise the handler would turn
               // the failure into a success.
               throw;
           });
}

QFuture<void> AudioFiles::download(const ReciterRow& reciter, qint64 surah, std::shared_ptr<HttpClient> client,
                                   std::optional<QList<QUrl>> urls) {
    const QString key = keyOf(reciter.id, surah);
    auto waiter = std::make_shared<QPromise<void>>();
    waiter->start();
    QFuture<void> result = waiter->future();
    const auto running = pending_.find(key);
    if (running != pending_.end()) {
        // A later caller only adds a promise: no second fetch starts and the change count stays as
        // it is.
        running->push_back(waiter);
        return result;
    }
    // Registered before the signal and the fetch, so isDownloading is already true for listeners
    // and even a fetch that ends at once finds its waiters.
    pending_.insert(key, {waiter});
    notifyChanged();
    const auto settle = [this, key](std::exception_ptr error) {
        // The entry is taken out before listeners and waiters hear of the end, so a caller that
        // reacts by asking again starts a new download instead of joining the finished one.
        const auto waiters = pending_.take(key);
        notifyChanged();
        for (const auto& w : waiters) {
            if (error) w->setException(error);
            w->finish();
        }
    };
    fetchSurah(reciter, surah, std::move(client), std::move(urls)) | thenOn(this, [settle] { settle(nullptr); }) |
        onFailedOn(this, [settle](const std::exception&) { settle(std::current_exception()); });
    return result;
}

}  // namespace norvex
