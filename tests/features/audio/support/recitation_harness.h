/*
 * Builds a provider container for recitation tests from a content database and empty surah files
 * in a temporary directory. Overrides connect the controller to a player, clock, preferences and
 * plan recorder that the harness keeps as public members. The options shape the data and overrides
 * during construction; afterwards a test acts through the harness methods and checks the
 * controller's state or what the recorders collected. The database and preferences must be ready
 * before the container is made, and the container must go before the objects it uses.
 */
#pragma once

// The recitation controller over fixture data, a scripted player and a manual clock.
//
// Surahs: 1 (7 verses, verse 2 calls for a prostration), 2 (5 verses), 3 (4 verses, no timings)
// and 114 (6 verses). Reciters: 1, 4 (hafs), 2 (warsh) and 3 (hafs, no web source). Verse k of
// every timed surah runs from k × 10 s to k × 10 s + 8 s, so verse 1 starts 10 s into the file.
// Reciter 1 has words in surah 1 (verse 2: 20.0–21.0, 21.5–22.5, 24.0–25.0 s; a word of verse 3
// at 27.0–27.9 s, still inside verse 2's timing) and speech spans in surah 2 (verse 2 from
// 21.4 s, verse 3 30.2–36.0 s, verse 4 from 40.5 s). Every surah file of reciters 1, 2 and 4 is
// on disk except reciter 4's surah 2.

#include "core/async/clock.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/domain/verse_audio_index.h"
#include "features/audio/services/plan_listening.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/translation_audio_choice.h"
#include "features/audio/support/scripted_audio.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/sajdah/services/sajdah_card.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace norvex::audio_test {

// Keeps the reports in arrival order, repeats included, so tests can check both which verses were
// counted and when.
class RecordingPlans : public PlanListening {
public:
    QList<QPair<qint64, qint64>> heard;  // (surah, ayah)
    QList<bool> listening;
    void onListenedAyah(qint64 surah, qint64 ayah) override { heard.append({surah, ayah}); }
    void onPlayerState(bool on) override { listening.append(on); }
};

struct HarnessOptions {
    // When empty, the provider still completes at once, with no index.
    std::optional<VerseAudioIndex> translationIndex{};
    std::optional<bool> translationAudio{};  // the stored choice; none: follow the language
    // Appended after the harness's own overrides.
    std::vector<ProviderOverride> more{};
    RecitationAudioFactory audio{};                           // none: the scripted player
    bool localFiles = true;                                   // the surah files on disk
    std::optional<QString> reciterOneFolder{};                // reciter 1's web folder
    // Replaces the default rows of both surahs together, so a surah left out of the list has no
    // timings. Surah 114 keeps its defaults.
    std::optional<QList<AyahTimingRow>> reciterOneTimings{};  // reciter 1's surahs 1 and 2
    // Setting this to false drops only the reciter's row; its timings and files are still created.
    bool warshReciter = true;                                 // reciter 2 exists
    qint64 reciterOneSource = 0;                              // reciter 1's source_id
    QList<SourceRow> sources{};
};

// Leaves a two-second gap after each verse: verse 3 runs from 30000 to 38000 ms and verse 4 starts
// at 40000.
inline QList<AyahTimingRow> verseTimings(qint64 reciter, qint64 surah, qint64 count) {
    QList<AyahTimingRow> rows;
    for (qint64 k = 1; k <= count; ++k) rows.append({reciter, surah, k, k * 10000, k * 10000 + 8000});
    return rows;
}

// Fills the fixture with surahs, reciters and timings, then opens it; rows have to be added before
// that last step.
inline std::shared_ptr<ContentDatabase> recitationContent(testing::ContentFixture& f, const HarnessOptions& options) {
    // Runs on across surahs, so verse ids are unique: surah 1 takes 1 to 7, surah 2 takes 8 to 12,
    // surah 3 takes 13 to 16 and surah 114 takes 17 to 22.
    qint64 id = 1;
    const auto addSurah = [&f, &id](qint64 surah, qint64 count, std::optional<qint64> sajdah) {
        f.add(testing::fixtureSurah(surah, count));
        QList<AyahRow> rows;
        for (qint64 n = 1; n <= count; ++n) {
            AyahRow row = testing::fixtureAyah(id++, surah, n, 1);
            // An empty optional equals no number, so surahs passed without a verse here get no
            // mark.
            if (sajdah == n) row.sajda = QStringLiteral("recommended");
            rows.append(row);
        }
        f.add(rows);
    };
    addSurah(1, 7, 2);
    addSurah(2, 5, std::nullopt);
    addSurah(3, 4, std::nullopt);
    addSurah(114, 6, std::nullopt);
    const auto reciter = [](qint64 rid, const char* riwaya, QString folder) {
        ReciterRow row;
        row.id = rid;
        row.nameAr = QStringLiteral("قارئ %1").arg(rid);
        row.nameEn = QStringLiteral("Reciter %1").arg(rid);
        row.style = QStringLiteral("murattal");
        row.folderUrl = std::move(folder);
        row.riwaya = QString::fromLatin1(riwaya);
        return row;
    };
    if (!options.sources.isEmpty()) f.add(options.sources);
    // The default folder is on the loopback host, so a stream opened without a test server does
    // not leave the machine.
    ReciterRow first = reciter(1, "hafs", options.reciterOneFolder.value_or(QStringLiteral("http://127.0.0.1:9/r1/")));
    first.sourceId = options.reciterOneSource;
    f.add(first);
    if (options.warshReciter) f.add(reciter(2, "warsh", QStringLiteral("http://127.0.0.1:9/r2/")));
    f.add(reciter(3, "hafs", QString()));
    f.add(reciter(4, "hafs", QStringLiteral("http://127.0.0.1:9/r4/")));
    // Reciter 3 is left out and so has no timings at all.
    for (qint64 r : {1, 2, 4}) {
        if (r == 1 && options.reciterOneTimings) {
            f.add(*options.reciterOneTimings);
        } else {
            f.add(verseTimings(r, 1, 7)).add(verseTimings(r, 2, 5));
        }
        f.add(verseTimings(r, 114, 6));
    }
    // Columns are reciter, surah, verse, word, start and end in ms. These rows and the speech
    // spans below are added even when a test replaces reciter 1's verse timings, so their
    // positions follow the default layout.
    f.add(QList<WordTimingRow>{{1, 1, 2, 1, 20000, 21000},
                               {1, 1, 2, 2, 21500, 22500},
                               {1, 1, 2, 3, 24000, 25000},
                               {1, 1, 3, 1, 27000, 27900}});
    // Each span lies inside its verse's default timing: verse 4 is timed from 40000 to 48000 ms
    // and its speech runs from 40500 to 47000. Verses 1 and 5 have no span.
    f.add(QList<AyahSpeechRow>{{1, 2, 2, 21400, 26000}, {1, 2, 3, 30200, 36000}, {1, 2, 4, 40500, 47000}});
    return f.open();
}

class RecitationHarness {
public:
    explicit RecitationHarness(HarnessOptions options = {}) {
        testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
        content = recitationContent(fixture, options);
        for (qint64 r : {1, 2, 4}) {
            if (!options.localFiles) break;
            for (qint64 s : {1, 2, 3, 114}) {
                // The one gap among the files, for tests that need a timed surah with a web source
                // but no local file.
                if (r == 4 && s == 2) continue;
                touch(r, s);
            }
        }
        // Awaited so that the choice is in the store before the container can read it.
        if (options.translationAudio)
            testing::awaitFuture(prefs->setBool(TranslationAudioChoice::key, *options.translationAudio));
        // The default audio factory hands out the same scripted player each time, so what the
        // controller opens can be seen through the audio member. With a factory from the options
        // that member stays out of use, and lastOpen() stays empty.
        std::vector<ProviderOverride> overrides{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideValue(packRootProvider, dir.path()),
            overrideValue(recitationAudioProvider,
                          std::make_shared<RecitationAudioFactory>(
                              options.audio ? options.audio : RecitationAudioFactory([a = audio] { return a; }))),
            overrideValue(audioClockProvider, std::make_shared<Clock*>(&clock)),
            overrideValue(planListeningProvider, std::make_shared<std::shared_ptr<PlanListening>>(plans)),
        };
        // Copied because the factory below may run after the constructor's options are gone.
        const std::optional<VerseAudioIndex> index = options.translationIndex;
        overrides.push_back(
            overrideFactory(translationAudioIndexProvider, [index](Ref&) { return QtFuture::makeReadyFuture(index); }));
        for (auto& o : options.more) overrides.push_back(std::move(o));
        container = testing::mushafContainer(content, dir.filePath(QStringLiteral("packs")), std::move(overrides));
    }
    // The container goes first, while the clock it holds by plain pointer, the player and the
    // directory still exist.
    ~RecitationHarness() { container.reset(); }

    RecitationController& player() { return container->read(recitationProvider); }
    const RecitationState& state() { return *player().state(); }
    SettingsController& settings() { return container->read(settingsProvider); }
    void setEdition(MushafEdition edition) { container->read(testing::testEditionProvider).set(edition); }

    // Runs `work` to its end, turning the event loop meanwhile.
    template <typename T>
    T run(QFuture<T> work) {
        return testing::awaitFuture(std::move(work));
    }
    // Waits for the request to complete, which need not mean that sound has started; with a real
    // engine, tests wait for the playing state separately.
    void play(qint64 surah, PlayRequest request = {}) { run(player().play(surah, std::move(request))); }
    // Lets pending continuations run.
    void turn() { testing::spinFor(20); }

    // Must build the same path as touch(), with the surah padded to three digits: reciter 1, surah
    // 2 gives audio/1/002.mp3 under the directory.
    QString fileUrl(qint64 reciter, qint64 surah) const {
        return QUrl::fromLocalFile(
                   QDir(dir.path())
                       .filePath(QStringLiteral("audio/%1/%2.mp3").arg(reciter).arg(surah, 3, 10, QLatin1Char('0'))))
            .toString();
    }
    // Gives an empty string when nothing has been opened, so a test can compare it without
    // checking first.
    QString lastOpen() const { return audio->opens.isEmpty() ? QString() : audio->opens.last().url.toString(); }

    // Declared first and so destroyed last: the database and the surah files live in it.
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<ScriptedAudio> audio = std::make_shared<ScriptedAudio>();
    std::shared_ptr<RecordingPlans> plans = std::make_shared<RecordingPlans>();
    // Starts at a fixed moment, so results do not depend on when the tests run. The container gets
    // its address, not a copy, so moving this clock is seen by the controller.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    std::unique_ptr<ProviderContainer> container;

private:
    // Creates an empty file, since the scripted player needs no sound in it. Opening for writing
    // is enough to make the file, and it is closed when the local object goes out of scope.
    void touch(qint64 reciter, qint64 surah) {
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("audio/%1").arg(reciter));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("%1.mp3").arg(surah, 3, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
    }
};

}  // namespace norvex::audio_test
