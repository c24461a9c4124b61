#pragma once

// A GNU gettext catalogue (.mo) read as a file, with no locale environment: its message ids and
// their translations as they stand.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace norvex::cities {

// The catalogue's entries (msgid to translation) without the header entry; of a plural entry the
// first forms. Fails with a std::runtime_error naming `path` when the file is missing or is not a
// catalogue.
QHash<QString, QString> readMoCatalog(const QString& path);
// The same from the file's bytes; `origin` names it in the error.
QHash<QString, QString> parseMoCatalog(const QByteArray& bytes, const QString& origin);

// A name fit for the list: format characters (Unicode Cf, such as U+200E) removed, white space
// collapsed; none when what is left holds no Arabic letter.
std::optional<QString> cleanArabicName(const QString& text);

}  // namespace norvex::cities
