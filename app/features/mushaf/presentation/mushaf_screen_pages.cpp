/*
 * Builds the widgets the reading pager shows and keeps them in step with the screen afterwards. A
 * page takes one path: `inputsOf` gathers what it depends on into a plain value, `bundleOf` turns
 * that value into colours, verse sets and callbacks, `recitedOf` makes the view, and `bareOf`
 * dresses it and records it in `built_`. Later changes (settings, bookmark tints, provider data
 * that arrives late) reach the recorded views through `refreshBuilt`, which compares fresh inputs
 * with the stored ones before it hands over a new bundle. The callbacks hold the screen and the
 * tap handler through `QPointer`, since a view may still call after either has gone.
 */
#include "features/mushaf/presentation/mushaf_screen_pages.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/data/divine_name_boxes.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/tajweed/tajweed_providers.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/mushaf_screen_taps.h"
#include "features/mushaf/presentation/page_stack_rules.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/recited_page.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"
#include "features/mushaf/presentation/widgets/image_page/catchword.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace norvex {

namespace {

// `child` inside a box that keeps `margins` free around it.
QWidget* pagesInset(QWidget* child, QMargins margins) {
    // The box starts without a parent and the caller places it. `addWidget` makes `child` its
    // child, so deleting the box deletes the page view inside it too.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(child);
    return box;
}

// The background for a page, looked up from the theme in force at `at`. A theme without tokens
// falls back to the widget palette, so a colour comes back in both cases.
QColor groundColour(const QWidget* at) {
    const Theme& theme = ThemeScope::of(at);
    return theme.tokens ? theme.tokens->tokens.bg : at->palette().color(QPalette::Base);
}

// The view is known only as a `QWidget`, so its kind is found by cast at run time. At most one
// branch runs, which is why both may move from `interaction`; a view of neither kind is left as it
// is.
void handOver(QWidget* view, PageInteraction interaction) {
    if (auto* vector = qobject_cast<MushafPage*>(view))
        vector->setInteraction(std::move(interaction));
    else if (auto* image = qobject_cast<ImageMushafPage*>(view))
        image->setInteraction(std::move(interaction));
}

// The settings the bundles read; a change of any rebuilds the screen once.
struct PageSettings {
    bool highlightDivineNames = true;
    bool tajweedColors = false;
    TajweedHueMap tajweedHues;
    bool focusMode = false;
    FocusTools focusTools = FocusTools::button;
    PageFill pageFill = PageFill::lines;
    bool announceVerseNumber = true;
    bool touchReading = true;
    // Compares member by member, so a field added above takes part without a change here.
    bool operator==(const PageSettings&) const = default;

    // The values are matched to the fields by position, and several are plain bools: two of them
    // swapped would still compile, so a new field must be put at the same place in both lists.
    static PageSettings of(const AppSettings& s) {
        return {s.highlightDivineNames, s.tajweedColors, s.tajweedHues,         s.focusMode,
                s.focusTools,           s.pageFill,      s.announceVerseNumber, s.touchReading};
    }
};

}  // namespace

// This object and `taps_` are both children of the screen, which deletes them; `taps_` is
// therefore a plain pointer that this class does not free.
MushafScreenPages::MushafScreenPages(MushafScreen& screen, ProviderContainer& container)
    : QObject(&screen), screen_(screen), container_(container), taps_(new MushafScreenTaps(screen, container)) {
    // The update changes no field. It is made only so that the screen builds again, because the
    // settings live outside the screen state.
    subscriptions_.push_back(container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return PageSettings::of(s.state()); }, this,
        std::function<void(const PageSettings&)>([this](const PageSettings&) { screen_.update([](auto&) {}); })));
    // Tints are part of the inputs of every page, so no page is named here, and the views are
    // refreshed directly without a build of the screen.
    connect(&screen_.bookmarks(), &MushafScreenBookmarks::tintsChanged, this, [this] { refreshBuilt(std::nullopt); });
}

MushafScreenPages::~MushafScreenPages() = default;

// The free function must be qualified: the unqualified name would find the member
// `isCoverPage(int)`, which hides it and takes no edition.
bool MushafScreenPages::isCover(int page) const {
    return norvex::isCoverPage(screen_.edition(), page);
}

// Two theme modes count as dark, night and black. Without tokens the mode is not known and the
// theme's own answer is used.
bool MushafScreenPages::dark() const {
    const Theme& theme = ThemeScope::of(&screen_);
    if (theme.tokens) return theme.tokens->mode == ThemeModeId::night || theme.tokens->mode == ThemeModeId::black;
    return theme.dark();
}

RecitedPage* MushafScreenPages::recitedOf(int page, const PageBundleInputs& inputs) {
    // A local reference lets the lambda below capture the container without capturing `this`. The
    // edition goes in by value, so a view made for one edition is not continued in another.
    ProviderContainer& container = container_;
    const MushafEdition edition = screen_.edition();
    return new RecitedPage(container_, page, bundleOf(page, inputs), inputs.noUserSelection(),
                           [&container, edition, page](const PageInteraction& interaction, QWidget* previous) {
                               // The page keeps its view (and its drawing) across the player's moves.
                               if (previous) {
                                   // `interaction` is const here, so `handOver` gets its own copy
                                   // to move from.
                                   handOver(previous, interaction);
                                   return previous;
                               }
                               return makePageView(container, edition, page, interaction);
                           });
}

// Holds one wait per name. A page's frame, for example, is read in `inputsOf` and again in
// `bareOf`, both as "frame 5" for page 5: the first call starts the wait, the second finds the
// name in `awaited_` and returns, and the arrival causes one refresh instead of two.
template <typename T>
void MushafScreenPages::refreshAfter(const QString& what, const QFuture<T>& future, std::optional<int> page) {
    if (future.isFinished() || awaited_.contains(what)) return;
    awaited_.insert(what);
    // A failure refreshes too: the finished future then reads as absent and is not awaited again.
    const QPointer<MushafScreenPages> self(this);
    const auto arrived = [self, what, page] {
        if (!self) return;
        // The name is released before the refresh, because the refresh runs `inputsOf` again and
        // may meet a new unfinished future under the same name, which must be allowed to start its
        // own wait.
        self->awaited_.remove(what);
        if (page)
            self->refreshBuilt(page);
        else
            (void)self->refresh();
    };
    followFuture(
        future, this, [arrived](const T&) { arrived(); }, [arrived](const std::exception_ptr&) { arrived(); });
}

// Gives the value if it is there now and otherwise arranges the refresh that will pick it up.
// Absent means still loading or failed, so callers need a fallback. Two providers must not share a
// `what`, or the wait for one would suppress the wait for the other.
template <typename T>
std::optional<T> MushafScreenPages::watched(const QString& what, const QFuture<T>& future, std::optional<int> page) {
    refreshAfter(what, future, page);
    return readyValue(future);
}

// Reads fresh inputs but stores them nowhere, so calling this does not affect what `refreshBuilt`
// later compares for the shown views.
PageInteraction MushafScreenPages::interactionOf(int page) {
    return bundleOf(page, inputsOf(page));
}

// Whatever `bundleOf` depends on has to be read here. A value that `bundleOf` fetched itself could
// change without the comparison in `refreshBuilt` noticing, and the shown page would keep its old
// bundle.
PageBundleInputs MushafScreenPages::inputsOf(int page) {
    const AppSettings& settings = container_.read(settingsProvider).state();
    const MushafScreenState& s = screen_.state();
    const bool testing = screen_.args().testing();
    const QString n = QString::number(page);

    PageBundleInputs in;
    in.dark = dark();
    in.framedOpening = openingNumberOf(screen_.edition(), page).has_value();
    // Outside focus mode both fields keep their defaults, so a change of the fill setting there
    // leaves the inputs equal and the page is not laid out again.
    if (settings.focusMode) {
        in.pageFill = settings.pageFill;
        in.focusMenu = screen_.controls()->focusMenuStyle();
    }
    in.announceVerseNumber = settings.announceVerseNumber;
    in.rows = watched(QStringLiteral("verses ") + n, container_.read(pageAyahsProvider(page)), page);
    in.surahs = watched(QStringLiteral("surahs"), container_.read(surahsProvider));
    // Two levels of optional: the outer one is empty while the data is loading or after a failure,
    // the inner one when the page has no frame information. Both must hold a value before the
    // lines are read.
    const auto frame = watched(QStringLiteral("frame ") + n, container_.read(frameInfoProvider(page)), page);
    if (frame && *frame)
        for (const qint64 line : (*frame)->basmalaLines) in.basmalaLines.insert(int(line));
    // The hues double as the switch: `bundleOf` colours the rules when they are present. With the
    // setting off neither field is filled and the page's tajweed text is not asked for.
    if (settings.tajweedColors) {
        in.tajweedHues = settings.tajweedHues;
        in.tajweedText = watched(QStringLiteral("tajweed ") + n, container_.read(tajweedPageProvider(page)), page);
    }
    in.divineNames = settings.highlightDivineNames;
    if (in.divineNames)
        in.divineNameBoxes =
            watched(QStringLiteral("divine ") + n, container_.read(divineNameBoxesProvider(page)), page);
    in.touchReading = settings.touchReading;
    // Left empty when touch reading is off, so an old mark in the state neither shows nor makes
    // the inputs differ.
    if (in.touchReading) in.touchVerse = s.touchVerse;

    // A running test outranks the other modes: memorising here and recite mode below are both
    // reported as off while it runs, even if the state still has them set.
    in.memorizing = s.memo.has_value() && !testing;
    in.testing = testing;
    // On a spread just one of the two pages is tested. With pages 4 and 5 shown and `s.page` at 4,
    // page 4 gets true and page 5 false; the word pick below is limited in the same way.
    in.testedPage = testing && page == s.page;
    in.wordPick = s.wordPick && page == s.page;
    in.tapAction = taps_->verseTapAction();
    in.multiSelect = s.multiSelect;
    in.reciteMode = s.reciteMode && !testing;
    if (in.reciteMode) {
        in.reciteRevealed = s.reciteRevealed;
        in.wordBoxes = watched(QStringLiteral("words ") + n, container_.read(pageWordBoxesProvider(page)), page);
    }
    in.selectionStart = s.selectionStart;
    in.selectionEnd = s.selectionEnd;
    in.menuVerse = s.menuVerse;
    in.markColours = screen_.bookmarks().tints();
    return in;
}

// The order of the steps decides who wins. The memorising hook fills the bundle first, so what
// follows may replace its values; the test hook runs after the tap actions and may replace those;
// the masked-verse tap is only a default for a bundle where no hook has set one.
PageInteraction MushafScreenPages::bundleOf(int page, const PageBundleInputs& in) const {
    const QPointer<MushafScreenTaps> taps(taps_);
    const QPointer<MushafScreen> screen(&screen_);
    const bool inDark = in.dark;

    PageInteraction I;
    if (in.memorizing) fillMemorize(page, I);
    if (in.focusMenu)
        I.onLongPressEmpty = [screen, page] {
            if (screen) screen->controls()->openFocusMenu(page);
        };
    I.pageFill = in.pageFill;

    // Spoken labels and search texts: the surah list and the page's rows as this build has them.
    I.verseLabel = [screen, surahs = in.surahs, announce = in.announceVerseNumber, rows = in.rows](VerseKey verse) {
        if (!screen) return QString();
        return verseSpokenLabel(AppLocalizations::of(*screen), verse, surahs, announce, rows);
    };
    // Indexed once here so that each later question is a hash lookup. A verse that is not on the
    // page, or asked for before the rows have loaded, gives an empty string.
    QHash<VerseKey, QString> search;
    if (in.rows)
        for (const AyahRow& row : *in.rows) search.insert({row.surah, row.number}, row.textSearch);
    I.verseValue = [search](VerseKey verse) { return search.value(verse); };

    if (in.tajweedHues) {
        I.tajweedColour = [hues = *in.tajweedHues, inDark](TajweedRule rule) {
            return tajweedRuleColour(rule, hues, inDark);
        };
        // Empty until the text has loaded; its arrival changes the inputs and brings a new bundle.
        I.tajweedText = in.tajweedText.value_or(QString());
    }

    if (in.wordPick) {
        I.onPointTap = [taps, page](QPointF point, std::optional<VerseKey> verse) {
            if (taps) taps->pickWord(page, point, verse);
        };
        // Picking a word takes the long press from the memorising reveal.
        I.onWordRange = nullptr;
    }

    // With `none` the handler is not touched, so one set by the memorising hook stays in force;
    // each other action replaces it.
    switch (in.tapAction) {
        case VerseTapAction::extendSelection:
            I.onVerseTap = [taps, page](VerseKey verse, QPointF) {
                if (taps) taps->extendSelection(page, verse);
            };
            break;
        case VerseTapAction::clearSelection:
            I.onVerseTap = [taps](VerseKey, QPointF) {
                if (taps) taps->clearSelection();
            };
            break;
        case VerseTapAction::listenAt:
            I.onVerseTap = [taps, page](VerseKey verse, QPointF point) {
                if (taps) taps->listenFromVerse(verse, page, point);
            };
            break;
        case VerseTapAction::touchReading:
            I.onVerseTap = [taps](VerseKey verse, QPointF) {
                if (taps) taps->touchReadingTap(verse);
            };
            break;
        case VerseTapAction::none:
            break;
    }
    I.onListen = [taps](VerseKey verse) {
        if (taps) taps->onListenFrom(verse);
    };
    I.onTafsir = [taps](VerseKey verse) {
        if (taps) taps->openTafsir(verse);
    };

    if (in.touchReading) {
        I.readingVerse = in.touchVerse;
        I.readingColour = touchTintOf(inDark);
    }
    if (in.divineNames) {
        // An empty list stands for boxes that are still loading, so the page is drawn without
        // highlights first and gets them when the provider answers.
        I.divineNameBoxes = in.divineNameBoxes.value_or(QList<QRectF>());
        I.divineNameColour = divineNameColourOf(inDark);
    }
    I.basmalaLines = in.basmalaLines;
    I.showHandles = in.multiSelect;
    I.framedOpening = in.framedOpening;

    // On the other page of a spread under test neither branch runs, because `inputsOf` has already
    // cleared `reciteMode` there: that page shows all its verses unless the memorising hook hid
    // some.
    if (in.testedPage) {
        fillTest(page, I);
    } else if (in.reciteMode) {
        QList<VerseKey> verses;
        if (in.rows)
            for (const AyahRow& row : *in.rows) verses.append({row.surah, row.number});
        // Works from verses and word boxes that may each still be empty while loading; the page is
        // refreshed as either arrives.
        HiddenVerses hidden = reciteHiddenVerses(verses, in.wordBoxes.value_or(WordBoxes()), in.reciteRevealed);
        I.maskedVerses = std::move(hidden.verses);
        I.maskedWords = std::move(hidden.rects);
        // In recite mode the hidden sets above alone decide what is covered, so words the
        // memorising hook may have marked as shown are dropped.
        I.shownWords.clear();
    }
    // The default reveals or hides a verse in recite mode and does nothing in other modes, where
    // `onHiddenVerseTap` returns at once.
    if (!I.onMaskedVerseTap)
        I.onMaskedVerseTap = [taps](VerseKey verse) {
            if (taps) taps->onHiddenVerseTap(verse);
        };

    if (in.selectionStart) {
        // The handles can be dragged past each other, so the ends are sorted before the range is
        // filled. With start 2:10, end 2:7 and a page holding 2:6 to 2:9, the range is 2:7 to 2:10
        // and the set becomes 2:7, 2:8, 2:9 and 2:10. Both ends are put in first, even if they lie
        // on another page; a missing end counts as the start.
        const VerseKey start = *in.selectionStart;
        const VerseKey end = in.selectionEnd.value_or(start);
        const VerseKey lo = std::min(start, end);
        const VerseKey hi = std::max(start, end);
        I.selected = {start, end};
        if (in.rows)
            for (const AyahRow& row : *in.rows) {
                const VerseKey verse{row.surah, row.number};
                if (lo <= verse && verse <= hi) I.selected.insert(verse);
            }
    } else if (in.menuVerse) {
        // The verse of the open tools dialog is marked only while there is no selection, which
        // would otherwise be mixed up with it.
        I.selected = {*in.menuVerse};
    }
    I.markColours = in.markColours;

    I.onPageTap = [screen] {
        if (screen) screen->controls()->onPageTap();
    };
    I.onVerseLongPress = [taps, page](VerseKey verse) {
        if (taps) taps->onVerseLongPress(page, verse);
    };
    I.onMarkerTap = [taps, page](VerseKey verse) {
        if (taps) (void)taps->toggleMark(page, verse);
    };
    I.onHandleDrag = [taps, page](bool isStart, VerseKey verse) {
        if (taps) taps->onHandleDrag(page, isStart, verse);
    };
    return I;
}

// Each call makes a new view and, for a page other than the cover, adds an entry to `built_`. The
// cover reads no inputs and is not recorded, so refreshes pass it by.
QWidget* MushafScreenPages::bareOf(int page) {
    const MushafEdition edition = screen_.edition();
    if (isCover(page)) {
        const QPointer<MushafScreen> screen(&screen_);
        return new CoverPage(container_, [screen] {
            if (screen) screen->controls()->onPageTap();
        });
    }

    PageBundleInputs inputs = inputsOf(page);
    RecitedPage* view = recitedOf(page, inputs);
    const bool focus = container_.read(settingsProvider).state().focusMode;
    // Remembers the mode these pages were built in; `refresh` compares it with the setting to tell
    // whether the shown pages still have the right dressing.
    builtFocus_ = focus;
    if (focus) {
        // No frame in focus mode, on the opening pages too: the page on the mode's background.
        auto* ground = new PageGround(groundColour(&screen_));
        ground->setChild(pagesInset(view, QMargins(6, 4, 6, 4)));
        // The ground is recorded so that `refreshBuilt` can recolour it after a theme change.
        // `inputs` may be moved only now, after `recitedOf` has used it.
        built_.append({view, nullptr, ground, page, std::move(inputs)});
        return ground;
    }
    const QPointer<MushafScreenTaps> taps(taps_);
    const QPointer<MushafScreen> screen(&screen_);
    if (const std::optional<int> opening = openingNumberOf(edition, page)) {
        auto* framed = new OpeningPage(
            container_, page, *opening, view,
            [screen] {
                if (screen) (void)screen->goToPage();
            },
            [screen, page] {
                if (screen) screen->controls()->openIndex(page, IndexTab::surahs);
            },
            [taps, page] {
                if (taps) taps->sharePageSurah(page);
            });
        // The recorded frame is null, since an opening page is given no `FrameInfo`;
        // `refreshBuilt` then skips its frame step for this entry.
        built_.append({view, nullptr, nullptr, page, std::move(inputs)});
        return pagesInset(framed, QMargins(4, 14, 4, 0));
    }
    const auto frame =
        watched(QStringLiteral("frame ") + QString::number(page), container_.read(frameInfoProvider(page)), page);
    // Makes one callback for each tab, so the three frame taps share the same guard and differ
    // only in the tab they open.
    const auto index = [screen, page](IndexTab tab) {
        return [screen, page, tab] {
            if (screen) screen->controls()->openIndex(page, tab);
        };
    };
    FrameCallbacks callbacks{.onJuzTap = index(IndexTab::juz),
                             .onHizbTap = index(IndexTab::hizb),
                             .onSurahTap = index(IndexTab::surahs),
                             .onSurahLongPress =
                                 [taps, page] {
                                     if (taps) taps->sharePageSurah(page);
                                 },
                             .onPageTap =
                                 [screen] {
                                     if (screen) (void)screen->goToPage();
                                 },
                             .onBannerLongPress =
                                 [taps](qint64 surah) {
                                     if (taps) (void)taps->shareSurah(surah);
                                 }};
    const LinePadding padding = edition == MushafEdition::shamarly ? LinePadding(&shamarlyLinePadding) : LinePadding();
    // `value_or` folds the two optionals into one: loading, failed and no information all start
    // the frame without data, and `refreshBuilt` supplies it later if it comes.
    auto* framed = new IlluminatedFrame(container_, view, frame.value_or(std::nullopt), padding, std::move(callbacks));
    built_.append({view, framed, nullptr, page, std::move(inputs)});
    return pagesInset(framed, QMargins(4, 14, 4, 0));
}

QWidget* MushafScreenPages::pageOf(int page, bool bookmarks) {
    QWidget* bare = bareOf(page);
    if (!bookmarks || isCover(page)) return bare;
    return screen_.bookmarks().wrap(bare, {page});
}

// For a spread both halves are built bare and wrapped once, because they share one bookmark layer;
// calling `pageOf` for each would give two. The neighbours need no check here: at index 0 the
// request for -1 is turned away by `readAhead`.
QWidget* MushafScreenPages::pageAt(int index) {
    const PageSpreads spreads = screen_.spreads();
    readAhead(spreads, index - 1);
    readAhead(spreads, index + 1);
    const QList<int> pages = spreads.pagesAt(index);
    if (pages.size() == 1) return pageOf(pages.first());
    QWidget* item = makePagerItem(spreads, index, [this](int page) { return bareOf(page); });
    return screen_.bookmarks().wrap(item, pages);
}

// The inputs themselves are thrown away; what counts is that reading them starts the providers and
// registers the waits. If data arrives before the page has been built, the refresh finds no entry
// for it and does nothing.
void MushafScreenPages::readAhead(const PageSpreads& spreads, int index) {
    if (index < 0 || index >= spreads.itemCount()) return;
    // The pager builds the neighbours of this item next as it moves on. What their pages' bundles
    // and frames read is asked for now, so that each is built once, whole, instead of again in
    // the middle of a turn as every part of it arrives.
    for (const int page : spreads.pagesAt(index))
        if (!isCover(page)) (void)inputsOf(page);
}

bool MushafScreenPages::refresh() {
    // Entries whose view has been deleted go first, so that a list of nothing but dead entries
    // counts as empty below and does not ask for a rebuild.
    built_.removeIf([](const Built& b) { return b.recited.isNull(); });
    const bool focus = container_.read(settingsProvider).state().focusMode;
    if (!built_.isEmpty() && focus != builtFocus_) {
        // The items go with the pager the screen replaces; the new ones are built in the new mode.
        built_.clear();
        builtFocus_ = focus;
        return true;
    }
    refreshBuilt(std::nullopt);
    return false;
}

void MushafScreenPages::refreshBuilt(std::optional<int> page) {
    // Repeated from `refresh` because tint changes and arriving data call this directly; below,
    // `recited` is used without a null check.
    built_.removeIf([](const Built& b) { return b.recited.isNull(); });
    const QColor ground = groundColour(&screen_);
    for (Built& b : built_) {
        if (page && b.page != *page) continue;
        // A page whose bundle would come out as it is keeps its view: a new bundle lays the
        // whole page out again, and most builds (a slider move, the bars shown) change nothing
        // a page reads.
        PageBundleInputs inputs = inputsOf(b.page);
        // The stored inputs are replaced only together with the bundle, so they go on describing
        // what the view was really given.
        if (!sameBundle(b.inputs, inputs)) {
            b.recited->setInteraction(bundleOf(b.page, inputs), inputs.noUserSelection());
            b.inputs = std::move(inputs);
        }
        if (b.frame) {
            // Read without `watched`, as `inputsOf` above has already arranged the wait for this
            // provider. The frame is touched only when the information differs from what it holds.
            const auto info = readyValue(container_.read(frameInfoProvider(b.page)));
            const std::optional<FrameInfo> now = info.value_or(std::nullopt);
            if (now != b.frame->info()) b.frame->setInfo(now);
        }
        if (b.ground) b.ground->setColour(ground);
    }
}

}  // namespace norvex
