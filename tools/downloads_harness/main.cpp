// The download catalogue's rows, section by section, over fixture sources: the pack row in every
// phase, the running downloads list with the speech model and two reciters, and each section's
// rows, in Arabic and English, light and black, each saved as a PNG to look at. The screens
// that place these rows are another feature's; this only shows the rows. Run it from the build's
// bin folder (fonts, icons and theme documents are read from "assets/" beside it):
//   QT_QPA_PLATFORM=offscreen NORVEX_NETWORK=loopback bin/norvex_downloads_harness <out-dir>

#include "core/assets/asset_bundle.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/download_catalogue.h"
#include "features/downloads/presentation/download_fakes.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/pack_row.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

using namespace norvex;
using testing::DownloadsHarness;
using testing::fixtureModel;
using testing::fixtureReciter;

namespace {

// One of the four looks a picture is taken in. The suffix ends each file name, so the looks do not
// overwrite one another.
struct Look {
    bool arabic;
    ThemeModeId mode;
    QString suffix() const { return (arabic ? QStringLiteral("ar-") : QStringLiteral("en-")) + toName(mode); }
};

// A window in the look, holding what `fill` puts in its column, saved under `name`.
bool picture(const QString& out, const QString& name, const Look& look, const NorvexStyle& style, QSize size,
             const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
    // The window lives for one picture. Widgets added through the column become its children and
    // are deleted with it on return, so nothing carries over to the next picture but the shared
    // sources.
    QWidget window;
    // The language, direction and theme are set before `fill` runs, because the fillers build
    // widgets that read them; child widgets inherit the locale and the direction from the window.
    window.setLocale(look.arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    window.setLayoutDirection(look.arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, look.mode, style, UiFont::plex));
    // The grab catches a single moment, so widgets that honour this setting are not pictured
    // halfway through an animation.
    ThemeScope::setReduceMotion(&window, true);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // lookOf reads the theme installed above, so this has to come after the install. With
    // autoFillBackground on, the Window role is the colour Qt paints behind the rows.
    palette.setColor(QPalette::Window, lookOf(&window).bg);
    window.setPalette(palette);
    window.resize(size);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    fill(&window, column);
    // The stretch takes the spare height, which keeps the rows at the top at their own heights
    // instead of spreading them over the window.
    column->addStretch(1);
    window.show();
    // Handling one batch of events can post more, such as layout requests, so the queue is run
    // several times before the grab. This does not wait for time to pass: work that needs a longer
    // delay would not be in the picture.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    const QString path = QDir(out).filePath(name + u'-' + look.suffix() + QStringLiteral(".png"));
    // A failed save is printed and returned but does not stop the run; main adds up the failures.
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Stands in for an installed pack with its folder and marker file alone; no pack content is
// written. The time in the marker is a constant, so it does not change from run to run.
void markInstalled(const QString& packsDir, const PagePackSpec& spec) {
    const PagePackInstaller installer{packsDir, spec};
    // QFile creates a missing file but not a missing folder, so the folder comes first.
    QDir().mkpath(installer.directory());
    QFile marker(installer.markerFile());
    if (marker.open(QIODevice::WriteOnly)) marker.write("2026-03-01T09:00:00.000");
}

// Fixture sources with every kind of state: neutral placeholder names, never real ones.
void stage(DownloadsHarness& h) {
    // Taken from the harness's own container, so the markers land in the folder that readers of
    // this provider are given.
    const QString packsDir = h.container->read(packsDirProvider);
    markInstalled(packsDir, pagePackSpecOf(MushafEdition::madina1441));
    markInstalled(packsDir, semanticPackSpec());
    // Comes after both markers are on disk, so that a reader woken by the bump finds them there.
    h.container->read(packInstallsProvider).bump();
    const ReciterRow one = fixtureReciter(1, QStringLiteral("القارئ الأول"), QStringLiteral("Reciter One"));
    const ReciterRow two = fixtureReciter(2, QStringLiteral("القارئ الثاني"), QStringLiteral("Reciter Two"));
    // The Quran has 114 surahs, so the first reciter stands for a full set and the second, with
    // 57, for half of one. Surahs 58 and 59 of the second are then under way, each at 0.5.
    h.storeSurahs(one.id, 114, 3'000'000);
    h.storeSurahs(two.id, 57, 2'000'000);
    h.progress(h.recitationTask(two, 58), 0.5);
    h.progress(h.recitationTask(two, 59), 0.5);
    // This reciter is not in the list main puts in the options, which holds 1, 2 and 4; a failed
    // task is all that is staged for it. Reciter 4 is the reverse: listed, with nothing staged.
    const ReciterRow three = fixtureReciter(3, QStringLiteral("القارئ الثالث"), QStringLiteral("Reciter Three"));
    h.status(h.recitationTask(three, 1), TaskStatus::failed);
    // The model has two parts, of 30 and 20 million bytes, and progress is staged for just one of
    // them.
    const ModelManifest model = fixtureModel({30'000'000, 20'000'000});
    h.progress(DownloadsHarness::modelTask(model, 1), 0.5);

    testing::FakeAdhanDownloads& adhan = h.adhan();
    adhan.catalogue = {{QStringLiteral("m1"), QStringLiteral("المؤذن الأول"), QStringLiteral("Muezzin One")},
                       {QStringLiteral("m2"), QStringLiteral("المؤذن الثاني"), QStringLiteral("Muezzin Two")},
                       {QStringLiteral("m3"), QStringLiteral("المؤذن الثالث"), QStringLiteral("Muezzin Three")},
                       {QStringLiteral("m4"), QStringLiteral("المؤذن الرابع"), QStringLiteral("Muezzin Four")},
                       {QStringLiteral("m5"), QStringLiteral("المؤذن الخامس"), QStringLiteral("Muezzin Five")}};
    adhan.extras = Muezzin{QStringLiteral("salawat"), QStringLiteral("المنشد"), QStringLiteral("The Singer")};
    // Keyed by the ids used above, with the extra entry sharing the map with the catalogue. m5 has
    // no entry, so it covers a muezzin for whom no state is recorded; the others cover installed,
    // downloading, paused and failed.
    adhan.states = {{QStringLiteral("m1"), {AdhanPhase::installed, 1, 2'400'000}},
                    {QStringLiteral("m2"), {AdhanPhase::downloading, 0.456, 0}},
                    {QStringLiteral("m3"), {AdhanPhase::paused, 0.3, 0}},
                    {QStringLiteral("m4"), {AdhanPhase::failed, 0, 0}},
                    {QStringLiteral("salawat"), {AdhanPhase::installed, 1, 1'100'000}}};
    // Called once the catalogue, the extras and the states are all filled, so that they are
    // published together. A change made after this line would need another publish.
    adhan.publish();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must be set before
    // it. It replaces a value given in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, since its constructor takes Qt's own options out of
    // argc and argv; what remains at index 1 is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: norvex_downloads_harness <out-dir>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const AssetBundle bundle = AssetBundle::forApplication();
    // Qt's font database needs the application object, and the text has to be measured with these
    // fonts, so this sits between the two.
    registerBundledFonts(bundle);
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    const NorvexStyle& style = registry.byId(registry.defaultId());

    DownloadsHarness::Options options;
    options.reciters =
        QList<ReciterRow>{fixtureReciter(1, QStringLiteral("القارئ الأول"), QStringLiteral("Reciter One")),
                          fixtureReciter(2, QStringLiteral("القارئ الثاني"), QStringLiteral("Reciter Two")),
                          fixtureReciter(4, QStringLiteral("القارئ الرابع"), QStringLiteral("Reciter Four"))};
    // One harness, staged once, serves all the pictures, so the looks differ in language and mode
    // but not in the state of the downloads.
    DownloadsHarness h(options, registry);
    stage(h);

    // Idle comes twice: with no numbers, and with 16.4 of 65.6 million bytes, a download stopped
    // at a quarter. Downloading stands at 32.8 of 65.6, one half. The failure carries its message
    // in both languages, English first.
    const PackProgress phases[] = {PackProgress::idle(),
                                   PackProgress::of(PackPhase::idle, 16'400'000, 65'600'000),
                                   PackProgress::downloading(32'800'000, 65'600'000),
                                   PackProgress::verifying(),
                                   PackProgress::installing(),
                                   PackProgress::installed(),
                                   PackProgress::failed(QStringLiteral("The download is damaged. Please try again."),
                                                        QStringLiteral("التحميل تالف. حاول مرة أخرى."))};
    // picture returns true on success, so adding its negation counts one for each picture that
    // could not be saved.
    int failures = 0;
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            const Look look{arabic, mode};
            failures +=
                !picture(out, QStringLiteral("pack-rows"), look, style, {640, 820}, [&](QWidget* w, QVBoxLayout* c) {
                    // Looked up through the window, whose locale picture has already set to match
                    // `arabic`.
                    const AppLocalizations& l10n = AppLocalizations::of(*w);
                    for (const PackProgress& progress : phases)
                        c->addWidget(new DownloadRow(packRowSpecOf(
                            {.title = arabic ? QStringLiteral("مصحف ورش") : QStringLiteral("Warsh mushaf"),
                             .progress = progress,
                             .declaredSize = 65'600'000,
                             .start = [] {},
                             .pause = [] {},
                             .icon = QStringLiteral("auto_stories"),
                             .key = QStringLiteral("downloads-edition-warsh")},
                            l10n)));
                });
            failures += !picture(
                out, QStringLiteral("running"), look, style, {640, 360},
                [&](QWidget*, QVBoxLayout* c) { c->addWidget(new BackgroundDownloadsList(*h.container, true, true)); });
            for (DownloadsSection section : downloadsSections()) {
                // The window does not scroll, so a row below its lower edge would be missing from
                // the picture. The adhan section has six staged entries and gets the taller
                // window.
                const QSize size(640,
                                 section == DownloadsSection::mushaf || section == DownloadsSection::adhan ? 820 : 480);
                failures += !picture(out, QStringLiteral("section-") + toName(section), look, style, size,
                                     [&](QWidget*, QVBoxLayout* c) {
                                         // The recitations section heads its rows with the running list.
                                         if (section == DownloadsSection::recitations)
                                             c->addWidget(new BackgroundDownloadsList(*h.container, false, true));
                                         // The inner callback copies `section`, so it does not
                                         // depend on the loop variable whenever the builder calls
                                         // it.
                                         c->addWidget(new CatalogBuilder(
                                             *h.container, [section](QWidget*, const CatalogSections& sections) {
                                                 auto* rows = new QWidget;
                                                 auto* v = new QVBoxLayout(rows);
                                                 v->setContentsMargins(0, 0, 0, 0);
                                                 v->setSpacing(8);
                                                 // `row` is a factory that may be empty; an item
                                                 // without one is skipped, as calling it would fail.
                                                 // Each call makes a new widget, which the layout
                                                 // places under `rows`.
                                                 for (const CatalogItem& item : sections[section])
                                                     if (item.row) v->addWidget(item.row());
                                                 return rows;
                                             }));
                                     });
            }
        }
    }
    // 0 means that every picture was saved and 1 that at least one was not; 2 is kept for a
    // missing folder argument.
    return failures == 0 ? 0 : 1;
}
