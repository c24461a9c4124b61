#pragma once

// The one question asked before a downloaded item is removed from the device.

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace norvex {

class AppLocalizations;

// Bytes as megabytes for the interface language: one decimal below 10 MB, none from 10 MB,
// with the unit " MB" or " ميجا".
QString formatMegabytes(const AppLocalizations& l10n, qint64 bytes);

// The dialog's message: the size line (when the size is above 0) and the removal line.
QString confirmDeleteMessage(const AppLocalizations& l10n, std::optional<qint64> sizeBytes);

// True when the user chose Delete; false for Cancel or a dismissal. Cancel has the focus.
QFuture<bool> confirmDeleteDownload(QWidget* context, std::optional<qint64> sizeBytes, const QString& title);

}  // namespace norvex
