/*
 * Renders made-up reciters as rows of avatars in several sizes beside their titles, with the
 * reading labels below, and saves one PNG per mode and language. A generated picture is first
 * written to a temporary folder, and one asset bundle over that folder is shared by the avatars in
 * all the pictures. Each round then builds and dresses a new window, fills it, shows it and grabs
 * it. The folder has to last until the final grab, so it belongs to the whole function and not to
 * a round.
 */
#include "reciters_page.h"

#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Sample reciters of the gallery only (no such reciters exist).
ReciterRow sampleReciter(qint64 id, const char16_t* ar, const char16_t* en) {
    // Only the id and the two names are set; other fields keep their defaults. fromUtf16 copies
    // the text.
    ReciterRow row;
    row.id = id;
    row.nameAr = QString::fromUtf16(ar);
    row.nameEn = QString::fromUtf16(en);
    return row;
}

// A generated stand-in picture, so the picture path is looked at too.
void writeSamplePicture(const QString& folder, qint64 id) {
    // The image writer does not create missing folders.
    QDir().mkpath(folder + QStringLiteral("/assets/reciters"));
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 480, 320);
    gradient.setColorAt(0, QColor(0x2F5E9E));
    gradient.setColorAt(1, QColor(0xD9A441));
    p.fillRect(image.rect(), gradient);
    p.setBrush(QColor(0xF4EBD9));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(240, 130), 70, 70);
    // Centred below the lower edge: it spans 220 to 440 in an image 320 high, so only its top
    // shows, like shoulders under the disc above.
    p.drawEllipse(QPointF(240, 330), 130, 110);
    // Painting has to be finished before the image is read for writing.
    p.end();
    QImageWriter(folder + QStringLiteral("/assets/reciters/%1.webp").arg(id), "webp").write(image);
}

}  // namespace

int writeRecitersPictures(const QString& out, const NorvexStyle& style) {
    int written = 0;
    QTemporaryDir assetsDir;
    writeSamplePicture(assetsDir.path(), 2);
    const auto assets = std::make_shared<const AssetBundle>(assetsDir.path());
    const QList<ReciterRow> reciters = {
        sampleReciter(7, u"قارئ تجريبي أول", u"Sample Reciter One"),
        sampleReciter(8, u"عبد الله تجريبي", u"Émile Sample"),
        sampleReciter(9, u"تجربة", u"Sample"),
        sampleReciter(101, u"قارئ بصورة", u"Pictured Sample"),
    };
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        for (const bool ar : {true, false}) {
            const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
            QWidget window;
            window.setLocale(ar ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
            window.setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
            ThemeScope::install(&window, theme);
            ThemeScope::setReduceMotion(&window, true);
            window.setAutoFillBackground(true);
            window.setPalette(toPalette(theme));
            window.resize(720, 520);
            // Asked for after the window has its locale, which differs from round to round.
            const AppLocalizations& l10n = AppLocalizations::of(window);
            auto* column = new QVBoxLayout(&window);
            column->setContentsMargins(24, 24, 24, 24);
            column->setSpacing(10);
            for (const ReciterRow& reciter : reciters) {
                auto* line = new QHBoxLayout;
                line->setSpacing(12);
                const QString name = ar ? reciter.nameAr : reciter.nameEn;
                // The same reciter and name at each size, so a row shows how one avatar scales.
                for (const double size : {36.0, 38.0, 40.0, 50.0, 56.0})
                    line->addWidget(new ReciterAvatar(reciter.id, name, size, &window, assets), 0, Qt::AlignVCenter);
                // The stretch of 1 gives the title the width the avatars leave. Its style is a
                // function of the theme, not a fixed font.
                line->addWidget(
                    new KitLabel(reciterTitle(l10n, reciter), [](const Theme& t) { return t.text.bodyLarge; }), 1,
                    Qt::AlignVCenter);
                // Attaching the row to the window's layout also gives the label, created without a
                // parent, to the window, which deletes it.
                column->addLayout(line);
            }
            // Runs over the enum's values, so a new reading gets its label here without a change.
            for (const Riwaya riwaya : allValues<Riwaya>())
                column->addWidget(
                    new KitLabel(riwayaLabel(l10n, riwaya), [](const Theme& t) { return t.text.bodyMedium; }));
            column->addStretch(1);
            window.show();
            QApplication::processEvents();
            const QString file = QStringLiteral("%1/reciters_%2_%3.png").arg(out, toName(mode), ar ? "ar" : "en");
            // A failed save is left out of the count, so a full run returns 4.
            written += window.grab().save(file) ? 1 : 0;
        }
    }
    return written;
}

}  // namespace norvex
