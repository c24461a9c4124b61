#pragma once

// Where the maker's mirror lives and which archives it serves: the origin (scheme, host and
// optional port, no trailing slash), the two outside fallback sources, and the expected SHA-256 of every pack archive,
// keyed by pack id. Both are settings of the build; tests replace them (a loopback origin, the digests of their own
// archives) with a ScopedPackMirror. Used on the UI thread only.

#include <QHash>
#include <QString>

namespace norvex {

struct PackMirror {
    QString origin;
    // Where the maker's public code repository publishes release files (a release tag and a
    // file name follow), and the origin of the outside image source of the classic edition.
    QString releasesBase;
    QString imageSourceOrigin;
    QHash<QString, QString> sha256ById;  // 64 lower-case hex digits

    bool operator==(const PackMirror&) const = default;

    // The built-in mirror of this build.
    static PackMirror builtIn();
    // The mirror in force.
    static const PackMirror& current();
    // Replaces the mirror in force (the riwaya specs are rebuilt on their next use).
    static void setCurrent(PackMirror mirror);

    // The expected digest of a pack, empty when the mirror lists none (such a pack can never
    // verify, so it is never installed from a download).
    QString sha256Of(const QString& packId) const { return sha256ById.value(packId); }
};

// Puts a mirror in force for one scope and restores the previous one at its end.
class ScopedPackMirror {
public:
    explicit ScopedPackMirror(PackMirror mirror);
    ~ScopedPackMirror();
    ScopedPackMirror(const ScopedPackMirror&) = delete;
    ScopedPackMirror& operator=(const ScopedPackMirror&) = delete;

private:
    PackMirror previous_;
};

}  // namespace norvex
