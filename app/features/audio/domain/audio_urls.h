#pragma once

// Where the whole-surah recording of a reciter lives: the file name of a surah, the address at
// the reciter's own recitation source and its copy on the program's server. A reciter without a
// web source (an empty `folder_url`, or one that is not an http or https address with a host)
// has no remote address at all, so nothing local is ever sent to a server.

#include "core/db/content/content_tables.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace norvex {

// The path under the program's server that holds a copy of every source file.
inline constexpr QStringView kRecitationsMirrorPath = u"/mirror/sources/recitations";

// "001.mp3" .. "114.mp3": the number padded to three digits.
QString surahFileName(qint64 surah);

// The reciter's address of a surah: `folder_url` with every "{surah}" replaced by the plain
// number, or, for a folder address, `folder_url` followed by `surahFileName`.
QString surahAudioUrl(const ReciterRow& reciter, qint64 surah);

// The source address of a surah when it is a web address with a host; none otherwise.
std::optional<QUrl> sourceAudioUrl(const ReciterRow& reciter, qint64 surah);

// [mirror, source], or [source, mirror] with `sourceFirst`; empty when the reciter has no web
// source. The mirror address is `origin` (scheme, host, port) with the mirror path followed by
// the source's path; the source's host, query and fragment are dropped. `origin` defaults to
// the program's server in force (`PackMirror::current().origin`).
QList<QUrl> reciterAudioUrls(const ReciterRow& reciter, qint64 surah, bool sourceFirst = false);
QList<QUrl> reciterAudioUrls(const ReciterRow& reciter, qint64 surah, bool sourceFirst, const QString& origin);

}  // namespace norvex
