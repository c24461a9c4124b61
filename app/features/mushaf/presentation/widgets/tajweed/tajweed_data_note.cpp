/*
 * Composes the credit text from the content database's source rows and shows it in a label. The
 * label starts empty and follows the sources provider through a watcher; once the read ends, one
 * callback picks the row and sets the text. A failed read and a list without a matching row lead
 * to the same wording.
 */
#include "features/mushaf/presentation/widgets/tajweed/tajweed_data_note.h"

#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"
#include "l10n/app_localizations.h"

#include <QFutureWatcher>

namespace norvex {

std::optional<SourceRow> tajweedSourceOf(const QList<SourceRow>& sources) {
    for (const SourceRow& row : sources)
        if (row.key.contains(QLatin1String("tajweed"), Qt::CaseInsensitive)) return row;
    return std::nullopt;
}

QString tajweedDataNote(const AppLocalizations& l10n, const std::optional<SourceRow>& source) {
    using tajweed_texts::dataFrom;
    if (!source) return l10n.pick(tajweed_texts::noData);
    const bool en = l10n.isEnglish();
    QString attribution = source->attribution.trimmed();
    // The stop is added only where it is missing: "A" becomes "A.", "A." stays, and a blank
    // attribution stays empty so that it is left out of the parts below.
    if (!attribution.isEmpty() && !attribution.endsWith(QLatin1Char('.'))) attribution += QLatin1Char('.');
    const QString title = en ? QStringLiteral("\u201C") + source->title + QStringLiteral("\u201D")
                             : QStringLiteral("«") + source->title + QStringLiteral("»");
    QStringList parts{l10n.pick(dataFrom) + title + QLatin1Char('.')};
    if (!attribution.isEmpty()) parts << attribution;
    if (!source->license.isEmpty()) parts << l10n.pick(tajweed_texts::licence) + source->license + QLatin1Char('.');
    parts << l10n.pick(tajweed_texts::dataCaveats);
    return parts.join(QLatin1Char(' '));
}

TajweedDataNote::TajweedDataNote(ProviderContainer& container, const AppLocalizations& l10n,
                                 std::function<TextStyle(const Theme&)> style, QWidget* parent)
    : KitLabel(QString(), std::move(style), parent) {
    setObjectName(QLatin1String(kObjectName));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // The provider's future is shared by other readers: followed through a watcher of our own.
    auto* watcher = new QFutureWatcher<QList<SourceRow>>(this);
    // The label is the connection's context, so nothing runs once it is destroyed. `l10n` is held
    // by reference and must outlive the read.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, &l10n] {
        watcher->deleteLater();
        std::optional<SourceRow> source;
        try {
            QFuture<QList<SourceRow>> done = watcher->future();
            done.waitForFinished();  // rethrows a failure
            // A cancelled future can finish without a result, and asking it for one would be
            // invalid.
            if (done.resultCount() > 0) source = tajweedSourceOf(done.result());
        } catch (const std::exception&) {
            // Sources that cannot be read credit nothing.
        }
        setText(tajweedDataNote(l10n, source));
    });
    // Set after the connection is made, so that the end of the read cannot be missed.
    watcher->setFuture(container.read(sourcesProvider));
}

}  // namespace norvex
