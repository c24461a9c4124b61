/*
 * Constructing an AdhanMirror fills a map from relative path to generated bytes, and publish()
 * then walks that map, hands each entry to the HTTP server and builds the digest list from the
 * same bytes, so content and digests agree. A test that edits the map has to call publish() again,
 * because the digest list is made nowhere else. The catalogue and mirror overrides are members, so
 * they live exactly as long as the fixture object.
 */
#pragma once

// A mirror of adhan recordings for tests: a generated catalogue of two muezzins with the salawat
// and the dua, WAV tones under the ".m4a" names (the player probes the content, not the name), a
// JPEG portrait per muezzin and the matching "SHA256SUMS", served on a loopback server with the
// mirror put in force for the test.

#include "features/mushaf/packs/pack_mirror.h"
#include "features/prayer/data/adhan_catalog.h"
#include "support/http_test_server.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace norvex::testing {

// A mono 16-bit WAV of a sine tone.
inline QByteArray wavTone(double seconds, double hz = 440, int rate = 8000) {
    // The fraction of a sample is cut off: 0.5 seconds at 8000 Hz gives 4000 samples, which take
    // 8000 bytes below.
    const int samples = static_cast<int>(seconds * rate);
    QByteArray data(samples * 2, '\0');
    // The peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow. WAV
    // wants little-endian samples whatever the byte order of the host.
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(static_cast<qint16>(8000 * std::sin(2 * M_PI * hz * i / rate)), data.data() + 2 * i);
    QByteArray out("RIFF");
    const auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    // The RIFF size leaves out its own first eight bytes: 36 bytes of remaining header plus the
    // samples. A half-second tone writes 8036 here and is 8044 bytes long.
    u32(36 + data.size());
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    // The byte rate and the block size after the sample rate follow from mono 16-bit: two bytes a
    // sample, so 8000 Hz gives 16000 bytes a second. Changing the channels or the sample width
    // means changing these too.
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(data.size());
    out.append(data);
    return out;
}

inline QByteArray jpegPortrait(QColor colour, int size = 96) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    // The painter is a temporary, so it finishes at the semicolon, before save() reads the image.
    // At 96 pixels the white square covers 24 to 71 in both directions.
    QPainter(&image).fillRect(size / 4, size / 4, size / 2, size / 2, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

inline QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The ids reappear in the paths that AdhanMirror fills: "first_voice" as a folder, "tone" in
// "extras/dua_tone.m4a". An id changed here has to change there as well.
inline AdhanCatalog fixtureAdhanCatalog() {
    return AdhanCatalog{
        .muezzins = {{QStringLiteral("first_voice"), QStringLiteral("صوت أول"), QStringLiteral("First Voice")},
                     {QStringLiteral("second_voice"), QStringLiteral("صوت ثان"), QStringLiteral("Second Voice")}},
        .salawat = AdhanExtra{QStringLiteral("tone"), QStringLiteral("نغمة"), QStringLiteral("Tone")},
        .dua = AdhanExtra{QStringLiteral("tone"), QStringLiteral("نغمة"), QStringLiteral("Tone")}};
}

struct AdhanMirror {
    static inline const QString kRoot = QStringLiteral("/mirror/packs/adhan/v1");

    AdhanMirror() {
        files.insert(QStringLiteral("first_voice/full.m4a"), wavTone(3.0, 440));
        files.insert(QStringLiteral("first_voice/short.m4a"), wavTone(0.5, 520));
        files.insert(QStringLiteral("first_voice/photo.jpg"), jpegPortrait(QColor(40, 90, 140)));
        files.insert(QStringLiteral("second_voice/full.m4a"), wavTone(2.5, 330));
        files.insert(QStringLiteral("second_voice/short.m4a"), wavTone(0.4, 390));
        files.insert(QStringLiteral("second_voice/photo.jpg"), jpegPortrait(QColor(150, 80, 40)));
        files.insert(QStringLiteral("extras/salawat_tone.m4a"), wavTone(0.3, 600));
        files.insert(QStringLiteral("extras/dua_tone.m4a"), wavTone(0.3, 660));
        publish();
    }

    // Serves every file and a list of their digests.
    void publish() {
        QByteArray list;
        // QMap iterates in key order, so the list comes out sorted by path. Each line is the hex
        // digest, two spaces and the path relative to kRoot, as the sha256sum tool prints it.
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            server.setFile(kRoot + u'/' + it.key(), it.value());
            list += sha256Of(it.value()).toLatin1() + "  " + it.key().toUtf8() + "\n";
        }
        server.setFile(kRoot + QStringLiteral("/SHA256SUMS"), list, "text/plain");
    }
    QString path(const QString& file) const { return kRoot + u'/' + file; }

    // Must stay above the mirror member, whose initialiser calls server.origin(). Members are
    // destroyed in reverse, so the override also goes before the server it points to.
    HttpTestServer server;
    QMap<QString, QByteArray> files;
    ScopedAdhanCatalog catalog{fixtureAdhanCatalog()};
    ScopedPackMirror mirror{PackMirror{.origin = server.origin(),
                                       .releasesBase = server.origin() + QStringLiteral("/releases"),
                                       .imageSourceOrigin = server.origin() + QStringLiteral("/outside"),
                                       .sha256ById = {}}};
};

}  // namespace norvex::testing
