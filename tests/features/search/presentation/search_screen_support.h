#pragma once

// The search screen over a small content database: surahs 1, 2 and 112 copied from the built
// database (their real verse rows), generated morphology rows, two editions (one left to
// right) with texts of their own, in-memory preferences, a manual clock for the typing pause
// and, when asked, a meaning searcher of the test's own.

#include "core/async/clock.h"
#include "core/db/content/content_queries.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "features/search/data/search_providers.h"
#include "features/search/presentation/search_screen.h"
#include "features/search/semantic/meaning_providers.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "support/await_future.h"
#include "support/recording_notifier.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace norvex::search_test {

// Source ids of the fixture's editions.
inline constexpr qint64 kLtrEdition = 71;
inline constexpr qint64 kRtlEdition = 72;

// A meaning searcher that records its queries and answers with the hits set, or waits for the
// test's promise when `pending`.
class RecordingSearcher : public MeaningSearcher {
public:
    QFuture<QList<MeaningHit>> search(const QString& query, int limit) override {
        queries.append(query);
        limits.append(limit);
        if (pending) {
            waiting.append(std::make_shared<QPromise<QList<MeaningHit>>>());
            waiting.last()->start();
            return waiting.last()->future();
        }
        if (failure) return QtFuture::makeExceptionalFuture<QList<MeaningHit>>(std::make_exception_ptr(*failure));
        return QtFuture::makeReadyFuture(hits);
    }
    QList<MeaningHit> hits;
    std::optional<std::runtime_error> failure;
    bool pending = false;
    QList<std::shared_ptr<QPromise<QList<MeaningHit>>>> waiting;
    QStringList queries;
    QList<int> limits;
};

struct SearchContent {
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    QList<SurahRow> surahs;
    QHash<VerseKey, AyahRow> verses;

    explicit SearchContent(bool withTafsir = false, const QString& ltrName = QStringLiteral("Edition One")) {
        const auto built = testing::openBuiltContentDatabase();
        testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
        const QList<SurahRow> all = testing::awaitFuture(content::surahs(*built));
        for (const qint64 id : {1, 2, 112}) {
            const SurahRow surah = all[id - 1];
            surahs.append(surah);
            fixture.add(surah);
            const QList<AyahRow> rows = testing::awaitFuture(content::surahVerses(*built, id));
            fixture.add(rows);
            for (const AyahRow& row : rows) verses.insert(VerseKey{row.surah, row.number}, row);
        }
        // A made-up root on the second and fourth words of 1:2 and the first of 112:1.
        const auto root = [](qint64 surah, qint64 ayah, qint64 word) {
            return WordRootRow{surah, ayah, word, QStringLiteral(u"ك ت ب"), std::nullopt, QStringLiteral("N")};
        };
        fixture.add(QList<WordRootRow>{root(1, 2, 2), root(1, 2, 4), root(112, 1, 1)});
        fixture.add(QList<CommentaryEditionRow>{
            {.sourceId = kLtrEdition,
             .kind = QStringLiteral("translation"),
             .language = QStringLiteral("en"),
             .direction = QStringLiteral("ltr"),
             .nameAr = QStringLiteral(u"الطبعة الأولى"),
             .nameEn = ltrName,
             .sortOrder = 1},
            {.sourceId = kRtlEdition,
             .kind = withTafsir ? QStringLiteral("tafsir") : QStringLiteral("translation"),
             .language = QStringLiteral("ar"),
             .direction = QStringLiteral("rtl"),
             .nameAr = QStringLiteral(u"الطبعة الثانية"),
             .nameEn = QStringLiteral("Edition Two"),
             .sortOrder = 2},
        });
        fixture.add(QList<CommentaryRow>{
            {kLtrEdition, 1, 2, QStringLiteral("first edition text about gratitude"), std::nullopt},
            {kRtlEdition, 1, 2, QStringLiteral(u"نص الطبعة الثانية عن الشكر"), std::nullopt},
            {kLtrEdition, 112, 1, QStringLiteral("first edition text about oneness"), std::nullopt},
        });
        db = fixture.open();
    }

    const AyahRow& verse(qint64 surah, qint64 ayah) const { return *verses.constFind(VerseKey{surah, ayah}); }
    const SurahRow& surah(qint64 id) const {
        for (const SurahRow& row : surahs)
            if (row.id == id) return row;
        return surahs.first();
    }
};

struct SearchHarness {
    struct Options {
        bool arabic = false;
        std::shared_ptr<RecordingSearcher> searcher{};
        std::vector<ProviderOverride> more{};
        QSize size{1000, 800};
        bool withTafsir = false;
        QString ltrName = QStringLiteral("Edition One");
        std::shared_ptr<PreferenceStore> prefs{};
        std::shared_ptr<SearchContent> content{};
        ThemeModeId mode = ThemeModeId::light;
        // The downloads of packs go through it; one over a loopback-only client when none.
        std::shared_ptr<FileDownloader> downloader{};
    };
    explicit SearchHarness(Options o)
        : options(std::move(o)),
          content(options.content ? options.content
                                  : std::make_shared<SearchContent>(options.withTafsir, options.ltrName)),
          prefs(options.prefs ? options.prefs : std::make_shared<PreferenceStore>()) {
        std::vector<ProviderOverride> all{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideValue(packRootProvider, root.path()),
            overrideValue(contentDatabaseProvider, content->db),
            overrideValue(searchClockProvider, static_cast<Clock*>(&clock)),
            overrideValue(fileDownloaderProvider, options.downloader ? options.downloader : makeDownloader())};
        if (options.searcher)
            all.push_back(overrideValue(meaningSearcherProvider,
                                        QtFuture::makeReadyFuture(std::shared_ptr<MeaningSearcher>(options.searcher))));
        for (ProviderOverride& extra : options.more) all.push_back(std::move(extra));
        container = std::make_unique<ProviderContainer>(std::move(all));
        (void)container->read(settingsProvider).completeOnboarding();
        router()->go(QStringLiteral("/"));
        open();
    }
    ~SearchHarness() {
        window.reset();
        container.reset();
    }
    // A new visit: the screen is built again over the same container.
    void open() {
        window.reset();
        screen = new SearchScreen(*container);
        window = test::screenWindow(screen, {.arabic = options.arabic, .mode = options.mode, .size = options.size});
        test::spinFor([this] {
            return container->read(surahsProvider).isFinished() && container->read(allAyahsProvider).isFinished() &&
                   container->read(searchVersesProvider).isFinished();
        });
        test::settleIndex();
    }
    // Tasks kept in the root's "support" folder, retried quickly, progress on every chunk.
    std::shared_ptr<FileDownloader> makeDownloader() {
        DownloaderOptions o;
        o.retryDelayMs = 10;
        o.progressIntervalMs = 0;
        o.requestTimeoutMs = 5000;
        const QString support = QDir(root.path()).filePath(QStringLiteral("support"));
        auto made = std::make_shared<FileDownloader>(
            client, support, QDir(support).filePath(QStringLiteral("tasks.json")), SystemClock::instance(), o);
        made->setNotifier(&notifier);
        return made;
    }
    std::shared_ptr<AppRouter> router() { return container->read(appRouterProvider); }
    // Types `text` into the field as keystrokes would, then lets the pause pass.
    void type(const QString& text, bool pause = true);
    void settle() { test::settleIndex(); }

    Options options;
    QTemporaryDir root;
    QtHttpClient client;
    testing::RecordingNotifier notifier;
    std::shared_ptr<SearchContent> content;
    std::shared_ptr<PreferenceStore> prefs;
    ManualClock clock{QDateTime(QDate(2026, 12, 1), QTime(9, 0))};
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    SearchScreen* screen = nullptr;
};

inline void SearchHarness::type(const QString& text, bool pause) {
    // As an input method commits text: Arabic letters too, and one edit for the whole text.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(screen->field(), &commit);
    if (pause) clock.advance(kDebounceMs);
    settle();
}

}  // namespace norvex::search_test
