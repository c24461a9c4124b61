/*
 * Builds the page of one tajweed rule: a header with notes over a column of verse tiles. Each
 * build clears what the last one left, lays out the widgets, then starts three independent reads,
 * for the counts, the surah names and the places, whose answers may come in any order and fill in
 * the widgets already there. The places arrive as one list, but their tiles are made in steps that
 * the scroll bar drives. A change of the hues, the edition or the rule marks the places as not
 * loaded and asks for a new build.
 */
#include "features/tafsir/presentation/tajweed/tajweed_rule_screen.h"

#include "core/async/follow_future.h"
#include "core/async/then_on.h"
#include "core/router/screen_registry.h"
#include "core/router/tajweed_rule_route.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/presentation/navigation.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_data_note.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"
#include "features/settings/presentation/tajweed_settings_texts.h"
#include "features/tafsir/presentation/tajweed/place_tile.h"
#include "features/tafsir/presentation/tajweed/tajweed_rule_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Rethrows the exception to learn its type, so `error` must hold one. A NorvexError gives its own
// message, and a thrown value of neither caught type is logged as "unknown error".
void logRuleFailure(const char* step, const std::exception_ptr& error) {
    QString what = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const NorvexError& e) {
        what = e.message();
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qWarning().noquote() << QStringLiteral("TajweedRuleScreen: ") + QLatin1String(step) + QStringLiteral(" failed (") +
                                what + u')';
}

// Plain text format keeps a "<" or "&" in a text from being read as markup. The label has no
// parent here: the layout it is added to gives it one.
KitLabel* ruleTextLabel(const QString& text, std::function<TextStyle(const Theme&)> style, const char* name) {
    auto* label = new KitLabel(text, std::move(style));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Reads a provider's future and follows it on `context`: `onValue` with the value, or, when the
// read or the future fails, the failure logged and `onFailure`.
template <typename Read, typename OnValue, typename OnFailure>
void readAndFollow(const char* step, QObject* context, Read read, OnValue onValue, OnFailure onFailure) {
    // The read itself can throw before there is a future to follow, so the catch below takes the
    // same path as a failing future. `onFailure` is copied into the handler, not moved, because
    // the catch still needs it.
    try {
        followFuture(read(), context, std::move(onValue), [step, onFailure](const std::exception_ptr& e) {
            logRuleFailure(step, e);
            onFailure();
        });
    } catch (const std::exception&) {
        logRuleFailure(step, std::current_exception());
        onFailure();
    }
}

// Handed over as a function, so the colours note and the data note share one look and take it from
// the theme they are given.
TextStyle noteStyle(const Theme& t) {
    TextStyle s = t.text.bodySmall.withSize(12).withColour(UiLook::of(t).muted);
    s.height = 1.6;
    return s;
}

}  // namespace

TajweedRuleScreen::TajweedRuleScreen(ProviderContainer& container, TajweedRule rule, QWidget* parent)
    : RoutedPage(container, parent), rule_(rule) {
    setObjectName(QStringLiteral("TajweedRuleScreen"));
    // A new build reads the places again: until it has, none count as loaded.
    const auto rebuild = [this] {
        placesLoaded_ = false;
        requestRebuild();
    };
    try {
        // Listens to the hue map alone, so a change of another setting does not rebuild the page.
        hues_ = container_.listenSelected(
            settingsProvider, [](const SettingsController& s) { return s.state().tajweedHues; }, this,
            std::function<void(const TajweedHueMap&)>([rebuild](const TajweedHueMap&) { rebuild(); }));
        edition_ = container_.listen(editionProvider, this, rebuild);
    } catch (const std::exception&) {
        // A failed listen costs the page its live updates, not its construction.
        logRuleFailure("listen", std::current_exception());
    }
}

// The same rule again returns early, which keeps the tiles already made. For a new rule the loaded
// flag falls at once, before the requested build has run.
void TajweedRuleScreen::setMatch(const RouteMatch& match) {
    const TajweedRule rule = tajweedRuleOfRoute(match.argument(QStringLiteral("rule")).toString());
    if (rule == rule_) return;
    rule_ = rule;
    placesLoaded_ = false;
    requestRebuild();
}

// Asks for the label's own hidden flag, not isVisible(), which would also be false while the page
// around the label is not on screen yet.
KitLabel* TajweedRuleScreen::visibleOrNull(KitLabel* label) {
    return label && !label->isHidden() ? label : nullptr;
}

QWidget* TajweedRuleScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // These pointers belong to the widgets of the previous build. They are cleared first, so that
    // nothing below or in a callback reaches an old widget through them.
    swatch_ = nullptr;
    counts_ = riwaya_ = marks_ = failure_ = nullptr;
    progress_ = nullptr;
    // Cleared together with the places: the number of tiles is also the index of the next place to
    // show.
    tiles_.clear();
    places_.clear();
    placesLoaded_ = false;
    surahNames_.clear();

    auto* body = new QWidget;
    // Set before the reads start, as they take it for their context.
    body_ = body;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(16, 12, 16, 24);
    column_->setSpacing(10);
    column_->addWidget(buildHeader());
    // The stretch stays the last item and holds the rest at the top. Later widgets go in at
    // count() - 1, just before it: with header and stretch the count is 2, so the next one lands
    // at index 1.
    column_->addStretch(1);
    LookScaffold* page = titledPage(this, tajweedRuleLabel(l10n, rule_), body,
                                    {.scaffold = {.maxWidth = 760}, .navigator = routerRailNavigator(container_)});
    // The list grows as it is scrolled towards its end, and until it fills the view.
    QScrollBar* bar = page->findChild<QScrollArea*>(QLatin1String(kTitledPageScroll))->verticalScrollBar();
    const auto more = [this, bar] {
        // Adds a step when at most one page is left below. With a maximum of 2000 and a page step
        // of 600 that begins at value 1400. A list shorter than the view has a maximum of 0 and
        // passes too.
        if (tiles_.size() < places_.size() && bar->maximum() - bar->value() <= bar->pageStep()) addTiles();
    };
    connect(bar, &QScrollBar::valueChanged, body, more);
    // New tiles change the range, which asks again, so steps follow one another until the view is
    // filled or the places run out. With `body` as context the connection ends with this build.
    connect(bar, &QScrollBar::rangeChanged, body, more);

    // The reads come last because their answers use the header's labels and the column, and
    // readPlaces may show its result before it returns.
    readCounts();
    readSurahs();
    readPlaces();
    return page;
}

// Makes the labels that later answers fill or reveal. The counts line and the marks note start
// hidden and wait for readCounts and showPlaces.
QWidget* TajweedRuleScreen::buildHeader() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("tajweed-rule-header"));
    auto* v = new QVBoxLayout(header);
    v->setContentsMargins(0, 0, 0, 8);
    v->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    swatch_ = new TajweedSwatch(tajweedRuleColor(this, container_, rule_));
    row->addWidget(swatch_, 0, Qt::AlignVCenter);
    auto* title = ruleTextLabel(
        tajweedRuleLabel(l10n, rule_),
        [](const Theme& t) { return t.text.titleMedium.withWeight(600).withColour(UiLook::of(t).ink); },
        "tajweed-rule-title");
    title->setHeading(true);
    row->addWidget(title, 1);
    v->addLayout(row);
    counts_ = ruleTextLabel(
        QString(), [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(UiLook::of(t).ink); },
        "tajweed-rule-counts");
    counts_->setContentsMargins(0, 8, 0, 0);
    counts_->hide();
    v->addWidget(counts_);
    v->addSpacing(8);
    // On a Hafs edition `riwaya_` stays null, which is why riwayaNotice() needs no check for a
    // hidden label. An edition change rebuilds the page, so deciding once here is enough.
    if (isNonHafsEdition(container_.read(editionProvider))) {
        riwaya_ = ruleTextLabel(
            l10n.pick(tajweed_settings_texts::riwayaNotice),
            [](const Theme& t) { return t.text.bodyMedium.withColour(UiLook::of(t).ink); }, "tajweed-rule-riwaya");
        riwaya_->setContentsMargins(0, 0, 0, 8);
        v->addWidget(riwaya_);
    }
    marks_ = ruleTextLabel(
        l10n.pick(tajweed_rule_texts::marksNote),
        [](const Theme& t) { return t.text.bodyMedium.withColour(UiLook::of(t).ink); }, "tajweed-rule-marks");
    marks_->setContentsMargins(0, 0, 0, 8);
    marks_->hide();
    v->addWidget(marks_);
    v->addWidget(ruleTextLabel(l10n.pick(tajweed_rule_texts::coloursNote), &noteStyle, "tajweed-rule-colours"));
    v->addWidget(new TajweedDataNote(container_, l10n, &noteStyle));
    return header;
}

void TajweedRuleScreen::readCounts() {
    const QString key = tajweedRuleKey(rule_);
    const auto show = [this, key](const TajweedRuleCounts& counts) {
        // A rule with no entry in the counts leaves the line hidden instead of showing zeros.
        if (!counts_ || !counts.contains(key)) return;
        const content::TajweedRuleCount count = counts.value(key);
        counts_->setText(tajweed_rule_texts::countsLine(AppLocalizations::of(*this), count.verses, count.letters));
        counts_->show();
    };
    // A failing count hides the line; the rest of the page stands.
    readAndFollow(
        "counts", body_.data(), [this] { return container_.read(tajweedRuleCountsProvider); }, show, [] {});
}

void TajweedRuleScreen::readSurahs() {
    const auto show = [this](const QList<SurahRow>& rows) {
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        for (const SurahRow& row : rows) surahNames_.insert(row.id, pickByLocale(l10n, row.nameAr, row.nameEn));
        // Tiles made before the names came carry surah numbers, so their lines are set again.
        // Tiles made later find the names in the hash.
        for (PlaceTile* tile : tiles_) tile->setLine(lineOf(tile->place()));
    };
    // Without the surah rows the tiles keep the surah numbers.
    readAndFollow(
        "surahs", body_.data(), [this] { return container_.read(surahsProvider); }, show, [] {});
}

void TajweedRuleScreen::readPlaces() {
    if (isNonHafsEdition(container_.read(editionProvider))) {
        // The riwaya editions have no rule data: nothing to read.
        showPlaces({});
        return;
    }
    auto* ring = new ProgressRing;
    ring->setValue(-1);
    ring->setObjectName(QStringLiteral("tajweed-rule-progress"));
    progress_ = ring;
    // Placed above the stretch, where the tiles or the failure text will follow. Both outcomes
    // delete the ring.
    column_->insertWidget(column_->count() - 1, ring, 0, Qt::AlignHCenter);
    readAndFollow(
        "places", body_.data(), [this] { return container_.read(tajweedPlacesProvider(tajweedRuleKey(rule_))); },
        [this](const QList<TajweedPlace>& places) { showPlaces(places); }, [this] { showFailure(); });
}

// Also called with an empty list for a riwaya edition. No ring was made then, and deleting a null
// pointer does nothing.
void TajweedRuleScreen::showPlaces(const QList<TajweedPlace>& places) {
    delete progress_;
    progress_ = nullptr;
    places_ = places;
    placesLoaded_ = true;
    bool marksOnly = false;
    // Looks through the whole list, not just the first step of tiles: one mark-only letter
    // anywhere is enough for the note.
    for (const TajweedPlace& place : places_)
        for (const TajweedLetterMark& mark : place.letters) marksOnly = marksOnly || mark.marksOnly;
    if (marks_) marks_->setVisible(marksOnly);
    addTiles();
}

// Leaves placesLoaded_ false, which tells a failed read from a rule that loaded with no places.
void TajweedRuleScreen::showFailure() {
    delete progress_;
    progress_ = nullptr;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    failure_ = ruleTextLabel(
        l10n.pick(tajweed_rule_texts::placesFailed),
        [](const Theme& t) { return t.text.bodyMedium.withColour(UiLook::of(t).ink); }, "tajweed-rule-failure");
    failure_->setAlignment(Qt::AlignCenter);
    column_->insertWidget(column_->count() - 1, failure_);
}

// Makes the next step of tiles, starting at the first place without one. A rule without a colour
// of its own takes the ink of the text.
void TajweedRuleScreen::addTiles() {
    const TajweedModeLook look = tajweedModeLookAt(this);
    const QColor colour = tajweedRuleColor(this, container_, rule_).value_or(look.tokens.ink);
    // With 50 places the calls end at 24, 48 and 50; a further call makes nothing.
    const qsizetype end = std::min(places_.size(), tiles_.size() + kTilesPerStep);
    for (qsizetype i = tiles_.size(); i < end; ++i) {
        const TajweedPlace& place = places_[i];
        auto* tile = new PlaceTile(place, colour, look.tokens.ink, look.tokens.marker, lineOf(place));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            try {
                // Opening can fail later, through the future, or at once by throwing. Both are
                // logged and the page stays as it is.
                openVerseFromIndex(tile, container_, tile->place().ayah, tile->place().surah) |
                    onFailedOn(this, [](const std::exception& e) {
                        // The handler gets a reference while the log wants an exception_ptr, so
                        // the message is wrapped in a new exception.
                        logRuleFailure("open", std::make_exception_ptr(std::runtime_error(e.what())));
                    });
            } catch (const std::exception&) {
                logRuleFailure("open", std::current_exception());
            }
        });
        column_->insertWidget(column_->count() - 1, tile);
        tiles_.append(tile);
    }
}

// Until the names are read, or for a surah without a row, this gives the number in the interface's
// digits.
QString TajweedRuleScreen::surahNameOf(qint64 surah) const {
    const auto name = surahNames_.constFind(surah);
    return name != surahNames_.constEnd() ? *name : AppLocalizations::of(*this).numbers()(surah);
}

// The page number depends on the edition, which is read afresh on each call.
QString TajweedRuleScreen::lineOf(const TajweedPlace& place) const {
    return placeLine(AppLocalizations::of(*this), surahNameOf(place.surah), place.ayah,
                     placePage(place, container_.read(editionProvider)));
}

// The function-local static runs its initialiser on the first call only, so calling this again
// registers nothing more.
void registerTajweedRuleScreen() {
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("TajweedRuleScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new TajweedRuleScreen(c, tajweedRuleOfRoute(match.argument(QStringLiteral("rule")).toString()));
        });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
