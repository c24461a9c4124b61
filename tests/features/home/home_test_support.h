#pragma once

// The home screen as a returning user meets it: the real root view over a fresh container with
// fixture providers (a short surah list, journey and ladder values), onboarding done and the
// one-off notices already seen unless a test says otherwise.

#include "core/crash/crash_consent.h"
#include "core/ui/kit/bottom_sheet.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/home/presentation/home_screen.h"
#include "features/home/presentation/whats_new.h"
#include "features/mushaf/data/mushaf_providers.h"

#include "features/onboarding/onboarding_test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace norvex::testing {

inline QList<SurahRow> fixtureSurahs(int count = 3) {
    QList<SurahRow> rows;
    for (int i = 1; i <= count; ++i) {
        SurahRow row;
        row.id = i;
        row.nameAr = QStringLiteral("سورة %1").arg(i);
        row.nameEn = QStringLiteral("Surah %1").arg(i);
        rows << row;
    }
    return rows;
}

struct HomeOptions {
    LanguageSetting language = LanguageSetting::en;
    QSize window{1280, 820};
    bool elderly = false;
    bool whatsNewSeen = true;
    bool consentAsked = true;
    std::optional<QList<SurahRow>> surahs = fixtureSurahs();
    Journey journey{};
    JuzLadder ladder{};
    std::vector<ProviderOverride> overrides{};
};

class HomeHarness {
public:
    explicit HomeHarness(HomeOptions options = {}) : prefs_(filledPrefs(options)), h_(optionsFor(options)) {
        if (options.elderly) (void)h_.settings().setElderlyMode(true);
        h_.go(QStringLiteral("/"));
        // The saved position arrives from the database once; builds after it are the tests' own.
        waitFor([this] { return h_.container->read(readingPositionProvider).loaded(); });
        // So are the plan statuses, which build the page once more when they arrive.
        waitFor([this] {
            try {
                return h_.container->read(khatmaStatusProvider).isFinished();
            } catch (const std::exception&) {
                return true;  // a container without plans: home shows none
            }
        });
        settle();
        settle();
    }

    HomeScreen* screen() const { return qobject_cast<HomeScreen*>(h_.root->currentPage()); }
    QWidget* window() const { return h_.window.get(); }
    ProviderContainer& container() { return *h_.container; }
    PreferenceStore& prefs() { return *prefs_; }
    AppRouter& router() { return h_.router(); }
    void resize(QSize size) {
        h_.window->resize(size);
        h_.root->resize(size);
        settle();
    }
    // The shown one (pages replaced by a build linger until deleted).
    template <typename T>
    T* find(const QString& name = {}) const {
        for (T* w : h_.window->findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    BottomSheet* whatsNewSheet() const {
        for (BottomSheet* s : h_.window->findChildren<BottomSheet*>(QStringLiteral("whats-new")))
            if (!s->isClosed()) return s;
        return nullptr;
    }
    static void settle() {
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    // Until `done` or 5 s.
    template <typename F>
    static bool waitFor(F done) {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

private:
    static std::shared_ptr<PreferenceStore> filledPrefs(const HomeOptions& o) {
        auto prefs = std::make_shared<PreferenceStore>();
        (void)prefs->setBool(QStringLiteral("settings.onboardingDone"), true);
        if (o.whatsNewSeen) (void)prefs->setString(kWhatsNewSeenKey, kWhatsNewTag);
        if (o.consentAsked) (void)prefs->setBool(kCrashConsentAskedKey, true);
        return prefs;
    }
    OnboardingOptions optionsFor(HomeOptions& o) {
        OnboardingOptions out{.language = o.language, .window = o.window, .prefs = prefs_};
        out.overrides.push_back(overrideValue(journeyProvider, o.journey));
        out.overrides.push_back(overrideValue(juzLadderProvider, o.ladder));
        if (o.surahs)
            out.overrides.push_back(overrideValue(surahsProvider, QtFuture::makeReadyFuture(*o.surahs)));
        else
            out.overrides.push_back(overrideValue(surahsProvider, QFuture<QList<SurahRow>>()));
        for (ProviderOverride& p : o.overrides) out.overrides.push_back(std::move(p));
        return out;
    }

    std::shared_ptr<PreferenceStore> prefs_;
    OnboardingHarness h_;
};

}  // namespace norvex::testing
