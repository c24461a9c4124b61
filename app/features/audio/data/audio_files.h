#pragma once

// The local store of whole-surah recordings: "<root>/audio/<reciter id>/<NNN>.mp3". A surah
// counts as downloaded exactly when its ".mp3" file exists; a download in progress grows the
// ".part" file beside it, which survives a failure or the end of the program and is resumed by
// the next download of that surah. Two callers asking for the same surah share one download.
// `changes` goes up by one when a download starts and again when it ends (either way); others
// that change the folder (background downloads, deleting surahs) call `notifyChanged`.

#include "core/db/content/content_tables.h"
#include "core/net/http_client.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace norvex {

class AudioFiles : public QObject {
    Q_OBJECT
public:
    explicit AudioFiles(QString root);
    ~AudioFiles() override;

    const QString& root() const { return root_; }
    QString folderOf(qint64 reciterId) const;
    QString fileFor(qint64 reciterId, qint64 surah) const;
    bool exists(qint64 reciterId, qint64 surah) const;
    // The surah numbers 1..114 whose ".mp3" file is in the reciter's folder.
    QSet<qint64> downloadedSurahs(qint64 reciterId) const;

    // Downloads one surah unless its file exists. Without a client a new one is made for this
    // download and closed at its end; without addresses the reciter's own (mirror first). A
    // download already running for that surah is shared (the new arguments are not used).
    // Fails with "HTTP <status>", "No source", "Incomplete download", or the network or file
    // error; the partial file stays for the next attempt.
    QFuture<void> download(const ReciterRow& reciter, qint64 surah, std::shared_ptr<HttpClient> client = nullptr,
                           std::optional<QList<QUrl>> urls = std::nullopt);
    // One fetch, not shared and not counted (what `download` runs).
    QFuture<void> fetchSurah(const ReciterRow& reciter, qint64 surah, std::shared_ptr<HttpClient> client = nullptr,
                             std::optional<QList<QUrl>> urls = std::nullopt);
    bool isDownloading(qint64 reciterId, qint64 surah) const;

    qint64 changes() const { return changes_; }
    void notifyChanged();

Q_SIGNALS:
    void changed();

private:
    static QString keyOf(qint64 reciterId, qint64 surah);

    QString root_;
    // Every caller of a running download waits on a promise of its own.
    QHash<QString, std::vector<std::shared_ptr<QPromise<void>>>> pending_;
    qint64 changes_ = 0;
};

}  // namespace norvex
