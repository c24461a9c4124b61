#pragma once

// What the commentary downloads list does when pressed: delete an installed pack, cancel a
// running download, start the pending rows of a group. Nothing fired from the list lets a
// failure leave its event handler: a failure, thrown at once or carried by the operation's
// future, is logged as "Tafsir downloads: <action> failed (<error>)" and the rows redraw from
// their sources.

#include "core/async/when_finished.h"
#include "core/providers/provider_container.h"
#include "features/tafsir/data/tafsir_download_items.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QString>

#include <exception>
#include <type_traits>

class QWidget;

namespace norvex {

class AppLocalizations;

void logTafsirDownloadFailure(const QString& action, const std::exception_ptr& error);

// Calls `operation` (which may return a QFuture or nothing) and logs any failure of it.
template <typename F>
void fireTafsirDownloadAction(const QString& action, F&& operation) {
    try {
        if constexpr (std::is_void_v<decltype(operation())>) {
            operation();
        } else {
            whenFinished(operation(), QCoreApplication::instance(), [action](auto done) {
                try {
                    done.waitForFinished();
                } catch (...) {
                    logTafsirDownloadFailure(action, std::current_exception());
                }
            });
        }
    } catch (...) {
        logTafsirDownloadFailure(action, std::current_exception());
    }
}

// Removes an installed pack: the opened copies of it are closed first, then its ".installed"
// marker goes (from then on it is not installed), then the install counter is bumped, so the
// providers of installed packs read them again without it (the book packs, which carry no id,
// are all closed and the others opened again), then its folder goes with everything in it,
// never following a link. The counter is bumped whatever happened. True when nothing of the
// pack is left; a folder already gone counts as removed.
QFuture<bool> deleteTextPack(ProviderContainer& container, const TafsirDownloadItem& item);

// Cancels the pack's download task, forgets its record and publishes the pack as idle with no
// bytes, so that every notifier and screen following it shows it as not downloaded.
void cancelTextPack(ProviderContainer& container, const QString& id);

// The question asked before "Download all" starts two or more rows.
QString downloadAllTitle(const AppLocalizations& l10n, qsizetype count);
QString downloadAllMessage(const AppLocalizations& l10n, qint64 totalBytes);

// Starts every row's download in row order without waiting for one before the next; with two
// or more rows only after the user chose "Download" in the dialog "confirm-download-all".
// The future ends once the starts have been made (or nothing was started).
QFuture<void> downloadAllRows(QWidget* context, const QList<TafsirDownloadItem>& rows);

}  // namespace norvex
