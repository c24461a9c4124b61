/*
 * Parses a gettext catalogue held in memory into a hash from message id to translation. The header
 * settles byte order and table positions, then both string tables are walked in step. Reads past
 * the magic number go through Reader, which checks bounds and swaps bytes; the first malformed
 * part throws with the origin's name. The cleaning of Arabic names stands apart from the parser.
 */
#include "cities/mo_catalog.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace norvex::cities {

namespace {

constexpr quint32 kMagic = 0x950412de;
constexpr quint32 kSwappedMagic = 0xde120495;

[[noreturn]] void fail(const QString& origin, const char* what) {
    throw std::runtime_error((origin + QStringLiteral(": ") + QString::fromLatin1(what)).toStdString());
}

// Refers to the caller's bytes without copying them, so it must not outlive them.
struct Reader {
    const QByteArray& bytes;
    bool swapped;
    QString origin;

    quint32 word(qint64 at) const {
        if (at < 0 || at + 4 > bytes.size()) fail(origin, "the catalogue is cut short");
        quint32 v;
        // memcpy, because a word may lie at an unaligned offset.
        std::memcpy(&v, bytes.constData() + at, 4);
        return swapped ? qbswap(v) : v;
    }
    // The string whose length and offset lie at `entry` of a string table; up to its first NUL.
    QString string(qint64 entry) const {
        const qint64 length = word(entry);
        const qint64 offset = word(entry + 4);
        // Both values are 32-bit numbers widened to 64 bits, so the sum cannot wrap around and
        // pass the test.
        if (offset + length > bytes.size()) fail(origin, "a string lies outside the catalogue");
        const QByteArray raw = bytes.mid(offset, length);
        // Plural forms are separated by NUL: "file\0files" gives "file".
        const qsizetype nul = raw.indexOf('\0');
        return QString::fromUtf8(nul >= 0 ? raw.left(nul) : raw);
    }
};

}  // namespace

QHash<QString, QString> parseMoCatalog(const QByteArray& bytes, const QString& origin) {
    // The header is seven words of four bytes.
    if (bytes.size() < 28) fail(origin, "not a gettext catalogue");
    quint32 magic;
    std::memcpy(&magic, bytes.constData(), 4);
    if (magic != kMagic && magic != kSwappedMagic) fail(origin, "not a gettext catalogue");
    const Reader r{bytes, magic == kSwappedMagic, origin};
    // The upper half is the major revision; a differing minor one is accepted.
    if (r.word(4) >> 16 != 0) fail(origin, "an unknown catalogue revision");
    const quint32 count = r.word(8);
    const qint64 originals = r.word(12);
    const qint64 translations = r.word(16);
    QHash<QString, QString> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        // A table entry takes 8 bytes, length then offset. With the table at 28, entry 3 lies at
        // 52.
        const QString id = r.string(originals + 8 * qint64(i));
        if (id.isEmpty()) continue;  // the header
        entries.insert(id, r.string(translations + 8 * qint64(i)));
    }
    return entries;
}

QHash<QString, QString> readMoCatalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path, "the catalogue cannot be read");
    return parseMoCatalog(file.readAll(), path);
}

std::optional<QString> cleanArabicName(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    bool arabic = false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Format) continue;
        // Arabic digits and punctuation do not count, but one Arabic letter keeps the whole text,
        // Latin letters included.
        if (c.isLetter() && c.script() == QChar::Script_Arabic) arabic = true;
        kept.append(c);
    }
    if (!arabic) return std::nullopt;
    return kept.simplified();
}

}  // namespace norvex::cities
