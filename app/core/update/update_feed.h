#pragma once

// The update feed ("/win/latest.json" on the update host) and the rules read from it: which
// installer address may be trusted, whether the offered version is newer than the installed one,
// and the name the installer gets on disk.

#include "core/json/json_fwd.h"
#include "core/update/update_state.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace norvex {

// The maker's two update hosts (settings of the build; empty when the build has none, and then
// no feed and no installer address is ever accepted).
struct UpdateHosts {
    QString primary;
    QString secondary;
    bool operator==(const UpdateHosts&) const = default;
};
UpdateHosts defaultUpdateHosts();

// "https://<primary>/win/latest.json"; an empty address when the build has no update host.
QUrl updateFeedAddress(const UpdateHosts& hosts);

// An absolute "https" address on one of the hosts whose path starts with "/win/" and holds no
// "..", read leniently (a text that cannot be read fails).
bool isTrustedInstallerUrl(const QString& url, const UpdateHosts& hosts);

// The feed's rules in order: an object, "version" of three numbers, "url" passing the address
// rule, "sha256" of 64 hexadecimal digits; then "build" and "size" when they are integers (else
// 0) and the digest in lower case. None when a rule fails.
std::optional<UpdateFeed> parseUpdateFeed(const Json& document, const UpdateHosts& hosts = defaultUpdateHosts());

// Whether the feed offers a newer version than `version` with `build`: the three numbers in
// order, then the builds. False when either version is not three numbers; a number too large
// for 64 bits fails with a FormatError, since it cannot be compared.
bool isNewerUpdate(const UpdateFeed& feed, const QString& version, qint64 build);

// The installer's file name: the address's last path segment, decoded, when it is 1 to 100 of
// [A-Za-z0-9._-] and not "." or ".."; otherwise "norvex-setup.exe". The file so always lands
// inside the update folder.
QString installerFileName(const QString& url);

}  // namespace norvex
