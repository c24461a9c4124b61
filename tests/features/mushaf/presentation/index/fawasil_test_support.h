/*
 * Gives a test one object that owns the databases, the providers and the window, with blocking
 * helpers over them. Writes go to the user database and come back to the widgets through the
 * watched provider, so `rows` and `row` ask the database directly while `listed` waits for the
 * provider to catch up. The usual order is to construct the world, add rows, put a screen in with
 * `fill`, and then look for its effects with `message` and `open`.
 */
#pragma once

// A world for the bookmark screens and the pages map: a user database in a temporary folder, the
// built content database, in-memory preferences with the first run done, a chosen edition, the
// real bookmark screens (unless a test records them) and a shown window in either language.

#include "core/db/user/user_database.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheets_test_support.h"
#include "fixtures/db/real_content.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace norvex::test {

struct FawasilWorld {
    struct Options {
        bool arabic = false;
        ThemeModeId mode = ThemeModeId::light;
        MushafEdition edition = MushafEdition::madina1441;
        QSize size{900, 900};
        std::vector<ProviderOverride> overrides{};
    };
    FawasilWorld() : FawasilWorld(Options{}) {}
    // The container is built from the other members: `overridesFor` reads the preferences, both
    // databases and the packs folder. They must stay declared above it, and `dir` above `user`,
    // since members are built in declaration order.
    explicit FawasilWorld(Options o)
        : user(std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()))),
          content(norvex::testing::openBuiltContentDatabase()),
          container(overridesFor(o)) {
        (void)container.read(settingsProvider).completeOnboarding();
        window = kitWindow({.arabic = o.arabic, .mode = o.mode, .size = o.size});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // The real juz start pages of the bundled content (madina1441).
    QList<qint64> juzStartPages() {
        QList<qint64> pages;
        for (const JuzStart& s : await(container.read(juzStartsProvider))) pages.append(s.ayah.page);
        return pages;
    }
    // The widgets go while the container and the databases still live, and one turn of the event
    // loop then delivers what they left queued. The window is the last member and would be
    // destroyed first anyway; what this adds is that turn.
    ~FawasilWorld() {
        window.reset();
        QCoreApplication::processEvents();
    }
    std::vector<ProviderOverride> overridesFor(Options& o) {
        std::vector<ProviderOverride> all{overrideValue(sharedPreferencesProvider, prefs),
                                          overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                                          overrideValue(userDatabaseProvider, user),
                                          overrideValue(packRootProvider, packs.path()),
                                          overrideValue(editionProvider, o.edition),
                                          overrideValue(contentDatabaseProvider, content)};
        // The extra overrides are moved out of the options, so `o.overrides` must not be read
        // after this; the constructor goes on to use only the other fields.
        for (ProviderOverride& p : o.overrides) all.push_back(std::move(p));
        return all;
    }

    qint64 add(const QString& name, qint64 surah = 1, qint64 ayah = 1, qint64 page = 1, quint32 colour = 0xFFB23A3A) {
        return await(user->addBookmarkSet(name, colour, surah, ayah, page));
    }
    // Sorted by id and not by sort order, so a row keeps its place in the result when a test
    // reorders the list.
    QList<BookmarkSetRow> rows() {
        QList<BookmarkSetRow> all = await(user->select(user->bookmarkSets()));
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }
    std::optional<BookmarkSetRow> row(qint64 id) {
        for (const BookmarkSetRow& r : rows())
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Until the watched list holds `count` rows.
    bool listed(qsizetype count) {
        auto& sets = container.read(bookmarkSetsProvider);
        // `loaded` comes first because a list not yet read could look like an empty one, and
        // `listed(0)` would then pass too early.
        return waitUntil([&] { return sets.loaded() && sets.state().size() == count; });
    }
    QString message() {
        QString text;
        // With several bars showing, the last one found wins; with none the text is empty.
        for (SnackBar* bar : window->findChildren<SnackBar*>())
            if (bar->isVisible()) text = bar->message();
        return text;
    }
    // A closed route can still be a child of the window, so it is skipped. Null means that none is
    // open, which lets callers poll with this.
    template <typename T>
    T* open(const QString& key) {
        for (T* route : window->findChildren<T*>(key))
            if (!route->isClosed()) return route;
        return nullptr;
    }
    void keep(QWidget& what, const QString& name) { keepPicture(what, name); }

    QTemporaryDir dir;
    QTemporaryDir packs;
    std::shared_ptr<UserDatabase> user;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container;
    std::unique_ptr<QWidget> window;
};

// `child` filling the world's window.
inline QWidget* fill(FawasilWorld& w, QWidget* child) {
    // The layout is made once and used again, so a second child joins the first in the window and
    // does not replace it.
    QLayout* layout = w.window->layout();
    if (!layout) layout = new QVBoxLayout(w.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    child->show();
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    return child;
}

}  // namespace norvex::test
