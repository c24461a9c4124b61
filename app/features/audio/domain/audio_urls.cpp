/*
 * Turns a reciter's folder address into playable URLs. The mirror address is derived from the
 * checked source address, so a reciter whose source is rejected gets an empty list rather than a
 * mirror alone.
 */
#include "features/audio/domain/audio_urls.h"

#include "features/mushaf/packs/pack_mirror.h"

namespace norvex {

QString surahFileName(qint64 surah) {
    return QStringLiteral("%1.mp3").arg(surah, 3, 10, QLatin1Char('0'));
}

// Nothing inserts a slash, so a folder address has to end with its own. Surah 7 gives "7" in place
// of the placeholder, but "007.mp3" after a folder.
QString surahAudioUrl(const ReciterRow& reciter, qint64 surah) {
    static const QString placeholder = QStringLiteral("{surah}");
    if (reciter.folderUrl.contains(placeholder)) {
        QString url = reciter.folderUrl;
        return url.replace(placeholder, QString::number(surah));
    }
    return reciter.folderUrl + surahFileName(surah);
}

std::optional<QUrl> sourceAudioUrl(const ReciterRow& reciter, qint64 surah) {
    if (reciter.folderUrl.trimmed().isEmpty()) return std::nullopt;
    const QUrl url(surahAudioUrl(reciter, surah));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return std::nullopt;
    return url;
}

QList<QUrl> reciterAudioUrls(const ReciterRow& reciter, qint64 surah, bool sourceFirst) {
    return reciterAudioUrls(reciter, surah, sourceFirst, PackMirror::current().origin);
}

QList<QUrl> reciterAudioUrls(const ReciterRow& reciter, qint64 surah, bool sourceFirst, const QString& origin) {
    const std::optional<QUrl> source = sourceAudioUrl(reciter, surah);
    if (!source) return {};
    QUrl mirror(origin);
    // The path is passed on still percent-encoded, so an escape such as %20 in the source stays
    // one escape in the mirror address.
    mirror.setPath(kRecitationsMirrorPath.toString() + source->path(QUrl::FullyEncoded), QUrl::TolerantMode);
    mirror.setQuery(QString());
    mirror.setFragment(QString());
    if (sourceFirst) return {*source, mirror};
    return {mirror, *source};
}

}  // namespace norvex
