// A failed-download notice, the go-to-page dialog valid and with its error, the download-all
// button, both edition badges, the look pickers and marker tiles, in one picture per mode and
// language.

#include "panels_page.h"

#include "core/async/clock.h"
#include "core/downloads/download_notices.h"
#include "core/downloads/download_notices_host.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/text_field.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/edition_badge.h"
#include "features/mushaf/presentation/widgets/go_to_page_dialog.h"
#include "features/mushaf/presentation/widgets/tajweed/page_sample_box.h"
#include "features/settings/presentation/look_picker_texts.h"
#include "features/settings/presentation/look_pickers.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Both callers run this before they add any child, so the children take the window's locale,
// layout direction and palette through Qt's inheritance. The explicit size is what the later grabs
// and the sheet's arithmetic start from.
void dress(QWidget& w, bool ar, const Theme& theme, QSize size) {
    w.setLocale(ar ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    w.setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(&w, theme);
    // A grab records a single instant, so an animation still running would be caught part-way.
    ThemeScope::setReduceMotion(&w, true);
    w.setAutoFillBackground(true);
    w.setPalette(toPalette(theme));
    w.resize(size);
}

// Types `text` as key presses carrying each character.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // For ASCII the upper-case code equals the Qt::Key value: '0' gives 0x30, which is Key_0,
        // and 'a' gives 0x41, which is Key_A. Other characters have no such match and go as
        // Key_unknown, with the character carried only in the event's text.
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Handling one event can post others, such as a layout request followed by a repaint, so a single
// pass may leave work behind. The passes don't wait for timers that are not yet due.
void settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// The go-to-page dialog on page 42 of 604, after `typed` replaced the number (none: as opened).
QImage dialogPicture(bool ar, const Theme& theme, const QString& typed) {
    QWidget window;
    dress(window, ar, theme, {520, 420});
    window.show();
    ContentDialog* dialog = nullptr;
    (void)showGoToPageDialog(&window, 42, 604, &dialog);
    settle();
    // The test is for null rather than empty: the caller passes QString() to leave the dialog as
    // opened.
    if (!typed.isNull()) {
        auto* content = qobject_cast<GoToPageContent*>(dialog->content());
        // With the old number selected, the first key replaces it. Without this, "0" typed after
        // 42 would give 420, which lies within 604 and would show no error.
        content->field()->lineEdit()->selectAll();
        type(content->field()->lineEdit(), typed);
    }
    settle();
    return window.grab().toImage();
}

}  // namespace

// Each pass builds its own container, window and notices, so nothing carries over between
// pictures. Two modes times two languages make four files, and the result is 4 only if each one
// was saved.
int writePanelsPictures(const QString& out, const ThemeRegistry& registry, const NorvexStyle& style) {
    int written = 0;
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        for (const bool ar : {true, false}) {
            // The theme follows the loop's `mode`, while the container's mode setting is night in
            // both rounds. The light pictures therefore depend on this theme being installed on
            // the window.
            const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
            // A new, empty folder serves as the pack root, so packs on the machine don't change
            // the picture. It is declared before the container and so is removed after the
            // container has gone.
            QTemporaryDir packs;
            ProviderContainer container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                                         overrideValue(themeRegistryProvider, registry),
                                         overrideValue(packRootProvider, packs.path())});
            (void)container.read(settingsProvider).setMode(ModeSetting::night);

            // Declared after the container, so the window and its child widgets are destroyed
            // while the container they were built with still exists.
            QWidget window;
            dress(window, ar, theme, {760, 900});
            auto* grid = new QGridLayout(&window);
            grid->setContentsMargins(16, 16, 16, 16);
            grid->setSpacing(12);
            // The column layouts start without an owner; the grid takes them over in addLayout
            // below.
            auto* left = new QVBoxLayout;
            left->addWidget(new LightModePicker(container, &window));
            auto* fonts = new UiFontPicker(container, &window);
            left->addWidget(fonts);
            left->addStretch(1);
            auto* right = new QVBoxLayout;
            auto* language = new LanguagePicker(container, &window);
            right->addWidget(language);
            auto* badges = new QWidget(&window);
            auto* badgeColumn = new QVBoxLayout(badges);
            badgeColumn->setContentsMargins(8, 0, 8, 0);
            badgeColumn->addWidget(new EditionBadge(container, MushafEdition::madina1441, badges), 0, Qt::AlignLeading);
            badgeColumn->addWidget(new EditionBadge(container, MushafEdition::shamarly, badges), 0, Qt::AlignLeading);
            right->addWidget(badges);
            right->addWidget(new DownloadAllButton(container, &window));
            auto* tiles = new QWidget(&window);
            auto* tileRow = new QHBoxLayout(tiles);
            tileRow->setContentsMargins(8, 0, 8, 0);
            tileRow->setSpacing(10);
            // Takes a colour and returns a paint function. The inner lambda copies the colour, so
            // a tile can call it after this call has returned.
            const auto disc = [](QColor c) {
                return [c](QPainter& p, const QRectF& box) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    // Half the shorter side keeps the disc round and inside the box: 40 by 30
                    // gives a radius of 15.
                    const double r = std::min(box.width(), box.height()) / 2;
                    p.drawEllipse(box.center(), r, r);
                };
            };
            const AppLocalizations& l10n = AppLocalizations::of(window);
            tileRow->addWidget(new MarkerChoiceTile(l10n.pick(look_picker_texts::noColour), {}, true, {}, tiles));
            tileRow->addWidget(new MarkerChoiceTile(QStringLiteral("1"), disc(QColor(0x2F5E9E)), false, {}, tiles));
            tileRow->addWidget(new MarkerChoiceTile(QStringLiteral("2"), disc(QColor(0xB23A3A)), false, {}, tiles));
            // A default QColor is invalid and stands for "no fill" here: it becomes nullopt, so
            // the first box gets no fill and the second gets the green.
            for (const QColor c : {QColor(), QColor(0x2E6B4F)})
                tileRow->addWidget(new PageSampleBox({.fill = c.isValid() ? std::optional(c) : std::nullopt}, tiles));
            tileRow->addStretch(1);
            right->addWidget(tiles);
            right->addStretch(1);
            grid->addLayout(left, 0, 0);
            grid->addLayout(right, 0, 1);

            // A failed download announced through the window's notice host.
            ManualClock clock{QDateTime::fromMSecsSinceEpoch(0)};
            // The notices run on a clock that is moved by hand below, so the picture does not
            // depend on how long the run really takes.
            DownloadNotices notices(clock);
            window.show();
            auto* host = new DownloadNoticesHost(&notices, &window, Qt::ApplicationActive);
            notices.addFailed(ar ? QStringLiteral("ورش") : QStringLiteral("Warsh"), [] {});
            // The clock moves after the notice is added and before the events are handled, so the
            // grab below shows the notice at this later time.
            clock.advance(3000);
            settle();

            const QImage panel = window.grab().toImage();
            const QImage valid = dialogPicture(ar, theme, QString());
            const QImage invalid = dialogPicture(ar, theme, QStringLiteral("0"));
            // These sizes are in device pixels. At ratio 1, with the requested sizes, the sheet is
            // 760 + 520 + 12 = 1292 wide and max(900, 2 * 420 + 12) = 900 high.
            QImage sheet(panel.width() + valid.width() + 12, std::max(panel.height(), valid.height() * 2 + 12),
                         QImage::Format_ARGB32_Premultiplied);
            // From here on the painter works in logical units, which is why the offsets below are
            // divided by the ratio. At ratio 2 the dialogs start at (1520 + 12) / 2 = 766.
            sheet.setDevicePixelRatio(panel.devicePixelRatio());
            // The image's memory starts uninitialised, so the gap and the space below the dialogs
            // must be filled.
            sheet.fill(theme.scaffoldBackground);
            QPainter p(&sheet);
            const double dpr = panel.devicePixelRatio();
            p.drawImage(QPointF(0, 0), panel);
            p.drawImage(QPointF((panel.width() + 12) / dpr, 0), valid);
            p.drawImage(QPointF((panel.width() + 12) / dpr, (valid.height() + 12) / dpr), invalid);
            p.end();
            // The host points at `notices`, which is declared after the window and so is destroyed
            // before it. Left to the window, the host would outlive the object it uses.
            delete host;
            // The three values go in with one arg call, so a "%2" inside the folder's path is not
            // taken for a placeholder.
            const QString name = QStringLiteral("%1/panels_%2_%3.png")
                                     .arg(out, toName(mode), ar ? QStringLiteral("ar") : QStringLiteral("en"));
            written += sheet.save(name) ? 1 : 0;
        }
    }
    return written;
}

}  // namespace norvex
