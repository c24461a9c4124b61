#pragma once

// Which addresses the player hands to its audio engine. The engine opens far more than files
// and web addresses (devices, filter graphs, playlists that name other sources), so only http,
// https and file addresses and plain local paths get through. (The network guard is asked
// separately, when the address is opened.)

#include <QString>
#include <QUrl>

#include <optional>

namespace norvex {

// The text the engine is given for `url`: a local path made absolute, or the encoded web
// address. None when the player does not open such an address.
std::optional<QString> engineAddressFor(const QUrl& url);

}  // namespace norvex
