/*
 * Turns a command line into one picture of one mushaf page in its frame, taken from the running
 * program. The arguments become a ShotOptions or an error text; the options then prepare the
 * environment and the start preferences, the program's window is started, and a zero-delay timer
 * runs shoot inside the event loop. shoot reads the edition and the frame information from the
 * program's own container, lays a host widget over the program's view, fills it, grabs it and
 * saves the file. The order is fixed: environment before the application object, preferences
 * before the window, window before the container is read.
 */
#include "page_frame_shot.h"

#include "app.h"
#include "core/router/router_providers.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/reader_links.h"
#include "features/mushaf/presentation/widgets/frames/first_page_parts.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"
#include "features/mushaf/presentation/widgets/image_page/catchword.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "screens/event_settle.h"
#include "screens/program_window.h"
#include "screens/screens_options.h"
#include "screens/screens_run.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <variant>

namespace norvex {

namespace {

struct ShotOptions {
    screens::ScreensOptions program;
    // Starts at -1 because 0 is a page that can be asked for; a negative value after parsing means
    // that no page was given.
    int page = -1;
    QString out;
    bool readingBar = false;
    // Takes the cover branch in shoot whatever edition the program ends up reading.
    bool shamarlyCover = false;
};

// The options, or the one line naming what is wrong.
std::variant<ShotOptions, QString> parseShot(const QStringList& args) {
    ShotOptions o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument by moving i onto it, so the loop does not meet it again as an
        // option: with --page at 1 the value is read at 2 and the loop goes on at 3. With nothing
        // left, i stays put and nullopt is given. The reference a still names the option, since it
        // was bound before i moved.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Tested before a value is taken: this option has none and would otherwise swallow the
        // argument after it.
        if (a == u"--reading-bar") {
            o.readingBar = true;
            continue;
        }
        const std::optional<QString> v = value();
        if (!v) return QStringLiteral("%1 needs a value").arg(a);
        if (a == u"--page") {
            bool ok = false;
            // toInt gives 0 for text that is no number, and 0 is a valid page, so ok has to be
            // looked at as well as the sign.
            o.page = v->toInt(&ok);
            if (!ok || o.page < 0) return QStringLiteral("--page %1 is not a page").arg(*v);
        } else if (a == u"--cover") {
            // The Shamarly title page is text only: it needs no page pack.
            if (*v != u"shamarly") return QStringLiteral("--cover takes shamarly");
            o.shamarlyCover = true;
            // Sets the page too, so the closing check passes without --page.
            o.page = 1;
            o.program.prefs.append({QStringLiteral("settings.edition"), PrefValue(QStringLiteral("shamarly"))});
        } else if (a == u"--edition") {
            o.program.prefs.append({QStringLiteral("settings.edition"), PrefValue(*v)});
        } else if (a == u"--look") {
            const QStringList parts = v->split(u':');
            if (parts.size() != 2) return QStringLiteral("--look takes STYLE:MODE");
            o.program.lookStyle = parts[0];
            o.program.lookMode = parts[1];
        } else if (a == u"--lang") {
            if (*v != u"ar" && *v != u"en") return QStringLiteral("--lang takes ar or en");
            o.program.language = *v;
        } else if (a == u"--size") {
            const QStringList parts = v->split(u'x');
            // 800x600 gives two parts and a size. A lone 800 gives one part and the default QSize,
            // whose sides are -1, and a part that is no number becomes 0; the next line refuses
            // both.
            const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
            if (size.width() <= 0 || size.height() <= 0) return QStringLiteral("--size takes WxH");
            o.program.size = size;
        } else if (a == u"--pref") {
            const auto pref = screens::parsePrefArgument(*v);
            if (const auto* error = std::get_if<QString>(&pref)) return *error;
            o.program.prefs.append(std::get<screens::PrefWrite>(pref));
        } else if (a == u"--out") {
            o.out = *v;
        } else {
            return QStringLiteral("unknown option %1").arg(a);
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (o.page < 0 || o.out.isEmpty())
        return QStringLiteral("--page N (or --cover shamarly) and --out FILE are needed");
    return o;
}

// The view is made without a parent; shoot passes it straight to the OpeningPage or
// IlluminatedFrame it builds.
QWidget* pageViewOf(ProviderContainer& container, MushafEdition edition, int page) {
    switch (edition) {
        case MushafEdition::shamarly:
            return new ShamarlyMushafPage(container, page, PageInteraction{});
        case MushafEdition::madina1405:
            return new OldMushafPage(container, page, PageInteraction{});
        default:
            return new MushafPage(container, page, PageInteraction{});
    }
}

// The opening number (1 or 2) of a page: the two pages after the edition's cover; 0 for others.
int openingNumber(MushafEdition edition, int page) {
    // In Shamarly the cover is page 1, so page 2 gives 1, page 3 gives 2, and pages 1 and 4 give
    // 0. In the other editions pages 1 and 2 give themselves. The 0 also serves as false where
    // shoot chooses its branch.
    const int cover = edition == MushafEdition::shamarly ? 1 : 0;
    return page == cover + 1 || page == cover + 2 ? page - cover : 0;
}

const char* ornateName(OrnateFrame::Look look) {
    switch (look) {
        case OrnateFrame::Look::art:
            return "art";
        case OrnateFrame::Look::opening:
            return "opening";
        case OrnateFrame::Look::classic:
            break;
    }
    return "classic";
}

// Runs inside the event loop, because the waits below need events to be delivered. Gives the exit
// status; what it throws is caught by the timer's lambda in runPageFrameShot.
int shoot(const ShotOptions& o, screens::ProgramWindow& program) {
    ProviderContainer& container = *program.container();
    screens::EventSettler settler;
    const AppRouter& router = *container.read(appRouterProvider);
    container.read(launchTargetProvider).set(true);
    settler.waitUntil([&router] { return router.location() != u"/splash"; }, screens::kSettleCapMs);
    program.fit(o.program.size);

    // Read back from the program and not taken from the options, so the view built below matches
    // the edition the program really has.
    const MushafEdition edition = container.read(editionProvider);
    const QFuture<std::optional<FrameInfo>> loading = container.read(frameInfoProvider(o.page));
    settler.waitUntil([&] { return loading.isFinished(); }, screens::kSettleCapMs);
    std::optional<FrameInfo> info;
    try {
        // result() blocks while a future has nothing to give, so it is called only when a result
        // has arrived. Otherwise info stays empty and the picture is still made.
        if (loading.resultCount() > 0) info = loading.result();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norvex_frames: no frame information: %s\n", e.what());
    }

    // Inside the program's root view: its theme, language and direction.
    auto* root = program.window()->findChild<NorvexApp*>();
    QWidget* parent = root ? static_cast<QWidget*>(root) : program.view();
    auto* host = new QWidget(parent);
    // The reader's pager runs right to left in both languages, and the frames stand inside it.
    host->setLayoutDirection(Qt::RightToLeft);
    // The reading screen's ground: the mode's background colour.
    QPalette ground = host->palette();
    // The host already has its parent here, so the tokens are asked for from its place inside the
    // program's tree.
    ground.setColor(QPalette::Window, frameTokensAt(host).bg);
    host->setPalette(ground);
    host->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const LinePadding padding = edition == MushafEdition::shamarly ? LinePadding(&shamarlyLinePadding) : LinePadding();
    // The cover and the two opening pages stand in the ornate frame, every other page in its own.
    IlluminatedFrame* frame = nullptr;
    // The branches below fill either ornate or frame, and the reading bar and the printed line go
    // by which one is set.
    OrnateFrame* ornate = nullptr;
    QWidget* shown = nullptr;
    // Kept so that the cover's edition can be set again after the first settling.
    CoverPage* cover = nullptr;
    if (o.shamarlyCover || isCoverPage(edition, o.page)) {
        cover = new CoverPage(container, {}, host);
        ornate = cover->frame();
        shown = cover;
    } else if (const int opening = openingNumber(edition, o.page)) {
        auto* page =
            new OpeningPage(container, o.page, opening, pageViewOf(container, edition, o.page), {}, {}, {}, host);
        ornate = page->frame();
        shown = page;
    } else {
        frame = new IlluminatedFrame(container, pageViewOf(container, edition, o.page), info, padding, {}, host);
        shown = frame;
    }
    column->addWidget(shown, 1);
    // The bar needs the frame information and a plain frame; on the ornate pages --reading-bar
    // changes nothing.
    if (o.readingBar && info && frame) {
        std::optional<qint64> quarter;
        if (!info->quarterMarks.isEmpty()) quarter = info->quarterMarks.first().quarter;
        // True when there is a catchword text or just its box. With the box alone the bar gets
        // true and an empty catchword.
        const bool catchwordView = info->catchword.has_value() || info->catchwordBox;
        auto* bar = new ReadingBar(container, o.page, quarter, catchwordView ? info->catchword : std::nullopt,
                                   catchwordView, nullptr, host);
        bar->setLayoutDirection(Qt::RightToLeft);
        auto* inset = new QWidget(host);
        auto* row = new QHBoxLayout(inset);
        row->setContentsMargins(4, 0, 4, 0);
        row->addWidget(bar);
        column->addWidget(inset);
    }
    // No layout here places the host, so it gets the asked size by hand. It must also be shown and
    // raised: a child added to a visible window stays hidden until then, and the program's own
    // view would lie beside it.
    host->setGeometry(QRect(QPoint(0, 0), o.program.size));
    host->show();
    host->raise();
    settler.settle(std::nullopt, screens::kQuietMs, screens::kSettleCapMs);
    // Without its pack the program keeps another edition: the Shamarly title page is text only
    // and is shown over whatever the program reads.
    if (o.shamarlyCover && cover) cover->coverBody()->setEdition(MushafEdition::shamarly);
    // The frozen frame arrives after a frame; let it land and paint.
    settler.settle(std::nullopt, screens::kQuietMs, screens::kSettleCapMs);
    if (!host->grab().toImage().save(o.out)) {
        std::fprintf(stderr, "norvex_frames: cannot write %s\n", qPrintable(o.out));
        return screens::kExitBadUse;
    }
    if (ornate) {
        std::printf("frame: %s page: %d ornate: %s\n", qPrintable(screens::widgetClassName(ornate->frameView())),
                    o.page, ornateName(ornate->look()));
        return 0;
    }
    // A count of 0 stands both for a page without banners and for one whose information did not
    // load.
    std::printf("frame: %s page: %d banners: %d\n", qPrintable(screens::widgetClassName(frame->frameView())), o.page,
                info ? int(info->banners.size()) : 0);
    return 0;
}

}  // namespace

int runPageFrameShot(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const auto parsed = parseShot(args);
    if (const auto* error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "norvex_frames: %s\n", qPrintable(*error));
        return screens::kExitBadUse;
    }
    const ShotOptions& o = std::get<ShotOptions>(parsed);
    // Made before the application and the window, so it is destroyed after them and the folder is
    // still there while they shut down.
    QTemporaryDir home;
    // Comes before QApplication, which reads its platform settings from the environment as it is
    // constructed.
    screens::prepareScreensEnvironment(o.program, home.path());
    QApplication app(argc, argv);
    QString error;
    if (!screens::writeStartPreferences(screens::preferenceWrites(o.program), &error)) {
        std::fprintf(stderr, "norvex_frames: %s\n", qPrintable(error));
        return screens::kExitBadUse;
    }
    screens::ProgramWindow program;
    if (!program.start(o.program.size, &error)) {
        std::fprintf(stderr, "norvex_frames: %s\n", qPrintable(error));
        return screens::kExitBadUse;
    }
    // Starts as a failure, so an exception in shoot leaves a non-zero status behind.
    int status = screens::kExitBadUse;
    // The timer fires once exec is running; calling exit before that would not end the loop. The
    // lambda catches exceptions itself, as they must not pass through Qt's event loop, and its
    // references stay good because exec returns before these locals go.
    QTimer::singleShot(0, qApp, [&] {
        try {
            status = shoot(o, program);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "norvex_frames: %s\n", e.what());
        }
        QCoreApplication::exit(status);
    });
    QApplication::exec();
    return status;
}

}  // namespace norvex
