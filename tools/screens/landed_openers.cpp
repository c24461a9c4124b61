/*
 * Registers named openers with ScreenOpeners, each able to show one sheet or dialog over a window.
 * An opener first checks its argument text and gives nullptr when it does not fit, before anything
 * is shown. It then calls the feature's own show function and looks up the widget that call put
 * into the window's overlay, which it returns to the caller. The verse services opener differs: it
 * changes the state of a reader screen that must already be in the window.
 */
#include "screens/landed_openers.h"

#include "core/quran/tajweed_rule.h"
#include "core/quran/verse_key_text.h"
#include "core/router/screen_openers.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/util/enum_names.h"
#include "features/khatma/presentation/journal/note_edit_dialog.h"
#include "features/khatma/presentation/journal/note_field.h"
#include "features/khatma/presentation/journal/reflection_sheet_view.h"
#include "features/khatma/presentation/reflection_sheet.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "features/mushaf/presentation/widgets/verse_services.h"
#include "l10n/app_localizations.h"

namespace norvex::screens {

namespace {
// The content of the sheet just added to the window's overlay.
template <typename Content>
QWidget* newestSheetContent(QWidget* context) {
    // Relies on the newest entry being the last one, so it has to be called directly after the
    // show call and before another sheet is added. The search covers the descendants of that
    // entry, not the entry itself, and gives nullptr when no widget of the wanted type is among
    // them.
    const QList<QWidget*> entries = OverlayLayer::of(context)->entries();
    return entries.isEmpty() ? nullptr : entries.last()->findChild<Content*>();
}
}  // namespace

void registerLandedOpeners() {
    // The initialiser of a function-local static runs on the first call only, so calling
    // registerLandedOpeners() again adds no opener twice.
    static const bool once = [] {
        ScreenOpeners::add(QStringLiteral("tajweedLegend"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               // This sheet takes no argument, so a given one is refused instead
                               // of being silently ignored.
                               if (!args.isEmpty()) return nullptr;
                               (void)showTajweedLegend(context, container);
                               return newestSheetContent<TajweedLegend>(context);
                           });
        ScreenOpeners::add(QStringLiteral("tajweedHueSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               const std::optional<TajweedRule> rule = tryFromName<TajweedRule>(args);
                               // A text that names no rule ends here, so the dereference below
                               // always has a value.
                               if (!rule) return nullptr;
                               (void)showTajweedHueSheet(context, container, *rule);
                               return newestSheetContent<TajweedHueSheet>(context);
                           });
        // The bookmark sheets of the reader, at page 1 (1:1). The mark sheet shows the first
        // bookmark set when one exists, else a sample of the user's own.
        ScreenOpeners::add(QStringLiteral("fasilSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               (void)showFasilSheet(context, container, 1, {1, 1});
                               return newestSheetContent<FasilSheet>(context);
                           });
        ScreenOpeners::add(
            QStringLiteral("fasilMarkSheet"),
            [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                if (!args.isEmpty()) return nullptr;
                // The sets are read once, when the opener runs; the sheet is given one row picked
                // from them.
                const QList<BookmarkSetRow>& rows = container.read(bookmarkSetsProvider).state();
                const AppLocalizations& l10n = AppLocalizations::of(*context);
                // A local row keeps both cases alike for the show call: the sample is filled in by
                // hand, an existing set is copied from the list. With no sets the name follows the
                // interface language, Arabic or English, and the page is 1.
                BookmarkSetRow row;
                if (rows.isEmpty()) {
                    // The sample lives only in this local variable; nothing here adds it to the
                    // provider's list.
                    row.name = l10n.pick({.ar = u"حفظ", .en = u"Memorize"});
                    row.color = 0xFF2F5E9E;
                    row.page = 1;
                } else {
                    row = rows.first();
                }
                (void)showFasilMarkSheet(context, container, row, FasilTarget{{1, 1}, 2}, l10n.numbers()(row.page));
                return newestSheetContent<FasilMarkSheet>(context);
            });
        // The argument is optional here: without one the dialog gets no name at all, and with one
        // it gets that text as its name. An empty text counts as none.
        ScreenOpeners::add(QStringLiteral("fasilNameDialog"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               (void)showFasilNameDialog(context,
                                                         args.isEmpty() ? std::nullopt : std::optional<QString>(args));
                               return newestSheetContent<FasilNameDialog>(context);
                           });
        ScreenOpeners::add(QStringLiteral("fasilStyleChooser"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               (void)showFasilStyleChooser(context, container);
                               return newestSheetContent<FasilStyleChooser>(context);
                           });
        // "reflectionSheet:S:A": the reflection sheet of that verse, with the notes it has.
        ScreenOpeners::add(QStringLiteral("reflectionSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               const std::optional<VerseKey> verse = parseVerseKey(args);
                               // The order matters: the fields may be read only once `verse` is
                               // known to hold a value. Surahs run from 1 to 114, so 115:1 and 2:0
                               // are both turned away before a sheet is shown.
                               if (!verse || verse->surah < 1 || verse->surah > 114 || verse->ayah < 1) return nullptr;
                               (void)showReflectionSheet(context, container, verse->surah, verse->ayah);
                               return newestSheetContent<ReflectionSheetView>(context);
                           });
        // "noteEditDialog:<text>": the journal's edit dialog holding that text.
        ScreenOpeners::add(QStringLiteral("noteEditDialog"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               (void)showNoteEditDialog(context, args);
                               // The widget handed back is the text field inside the dialog, not
                               // the dialog itself.
                               return newestSheetContent<NoteField>(context);
                           });
        // "verseServices:S:A": the reader's verse services sheet of that verse, which the route's
        // page must hold ("/mushaf?page=60" with "3:80").
        ScreenOpeners::add(QStringLiteral("verseServices"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               const std::optional<VerseKey> verse = parseVerseKey(args);
                               // The screen is looked up from the top-level window, so `context`
                               // may be any widget in it. Without a reader screen there is nothing
                               // to select in and the opener gives nullptr.
                               auto* screen = context->window()->findChild<MushafScreen*>();
                               if (!verse || !screen) return nullptr;
                               // No show function is called: the verse is selected through the
                               // screen's state. The lambda holds its own copy of `verse`, which
                               // the check above has proved to be set.
                               screen->update([verse](MushafScreenState& s) {
                                   // Start and end are the same, which makes a selection of
                                   // exactly one verse. Both pages are taken from the page the
                                   // screen is on; nothing here looks up where the verse stands.
                                   s.selectionStart = s.selectionEnd = *verse;
                                   s.selectionStartPage = s.selectionEndPage = s.page;
                               });
                               // The panel is searched under the reader screen rather than in the
                               // overlay entries the other openers use.
                               return screen->findChild<VerseServicesPanel*>();
                           });
        // The value carries no meaning; it only gives the static something to be initialised with.
        return true;
    }();
    (void)once;
}

}  // namespace norvex::screens
