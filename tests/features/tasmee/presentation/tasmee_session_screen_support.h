#pragma once

// A recitation session screen in a test window: fixture content and user databases, in-memory
// preferences, the scripted session parts (or the real recogniser) and a plain model updater.

#include "core/db/content/content_database.h"
#include "core/db/user/user_database.h"
#include "core/flags/feature_flags.h"
#include "core/prefs/preference_store.h"
#include "core/router/app_router.h"
#include "features/tasmee/presentation/session/tasmee_session_screen.h"
#include "features/tasmee/scripted_session.h"

#include <QTemporaryDir>

#include <memory>

namespace norvex::testing {

struct SessionScreenHarness {
    struct Options {
        bool arabic = false;
        int width = 1280;
        bool hints = true;
        bool firstUseSeen = true;
        MushafEdition edition = MushafEdition::shamarly;
        bool withModel = true;
        bool wordBoxes = true;
        // None: the scripted parts of `rig`.
        TasmeeServicesMaker services = {};
    };

    explicit SessionScreenHarness(Options options);
    ~SessionScreenHarness();

    // A session of the words of `range` (tasmee_test_verses.h), shown and built.
    TasmeeSessionScreen* open(const VerseRange& range, TasmeeMode mode = TasmeeMode::continuous);
    // The screen's session.
    TasmeeSessionController& session() const { return screen->session(); }
    // Recites the words of one verse of the range.
    void recite(qint64 surah, qint64 ayah);
    // Lets the wait for the last transcripts run out.
    void drainOut();
    // The modal sheets open in the window, newest last.
    QList<QWidget*> sheets() const;
    template <typename W>
    W* sheetOf() const {
        for (QWidget* s : sheets())
            if (W* w = s->findChild<W*>()) return w;
        return nullptr;
    }

    Options options;
    QTemporaryDir dir;
    SessionRig rig;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<UserDatabase> user;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<AppRouter> router = std::make_shared<AppRouter>(
        [] { return true; }, QList<std::shared_ptr<NavigatorObserver>>{}, QStringLiteral("/"));
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    TasmeeSessionScreen* screen = nullptr;
    int leaving = 0;
};

}  // namespace norvex::testing
