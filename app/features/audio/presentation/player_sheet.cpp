#include "features/audio/presentation/player_sheet.h"

#include "core/theme/mode_tokens.h"
#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/look_theme.h"
#include "core/ui/norvex_tokens.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/player_options.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The two application-wide values of the toggle: the open sheet, stored once its content is
// built, and whether a sheet is on its way. The sheet is held and compared as a QObject: the
// pointer is still set while the sheet is being destroyed (its `destroyed` signal comes from
// the QWidget part), and reading it as a BottomSheet then would cast an object that no longer
// is one.
QPointer<QObject> storedSheet;
bool opening = false;

}  // namespace

Theme playerSheetTheme(const Theme& theme) {
    const Theme looked = lookThemeData(theme);
    if (!looked.tokens) return looked;
    const ModeTokens& tokens = looked.tokens->tokens;
    Theme t = applyTo(looked, tokens);
    t.bottomSheet.background = tokens.player;
    t.bottomSheet.modalBackground = tokens.player;
    t.bottomSheet.dragHandleColour = t.scheme.onSurfaceVariant;
    // A selected chip is filled with the player's text colour: its label takes the fill's.
    t.chip.secondaryLabel = t.chip.label.value_or(t.text.labelLarge).withColour(tokens.player);
    return t;
}

PlayerSheet::PlayerSheet(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), options_(new PlayerOptions(container, true)) {
    setObjectName(QStringLiteral("player-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentScroll(options_));
}

BottomSheet* openPlayerSheet() {
    // Checked by its meta-object, which a sheet being destroyed no longer has.
    auto* sheet = qobject_cast<BottomSheet*>(storedSheet.data());
    return sheet && !sheet->isClosed() ? sheet : nullptr;
}

QFuture<void> togglePlayerSheet(QWidget* context, ProviderContainer& container) {
    if (BottomSheet* open = openPlayerSheet()) {
        storedSheet = nullptr;
        open->close();
        return QtFuture::makeReadyFuture();
    }
    if (opening) return QtFuture::makeReadyFuture();
    opening = true;
    // The content starts under a holder in the context's language, so its texts are right when
    // it is built.
    auto* holder = new QWidget;
    holder->setLocale(context->locale());
    holder->setLayoutDirection(context->layoutDirection());
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new PlayerSheet(container, holder));
    auto* sheet = new BottomSheet(context, holder,
                                  {.key = QStringLiteral("player-sheet"),
                                   .label = AppLocalizations::of(*context).pick(audio_texts::listeningSettings),
                                   .maxHeightFraction = 0.8});
    ThemeScope::installDerived(sheet, &playerSheetTheme);
    const QPointer<QObject> guard(sheet);
    const auto forget = [guard] {
        if (storedSheet == guard || !storedSheet) storedSheet = nullptr;
        opening = false;
    };
    QObject::connect(sheet, &BottomSheet::closed, sheet, forget);
    QObject::connect(sheet, &QObject::destroyed, forget);
    // The sheet counts as open from the next turn of the event loop, when its content stands:
    // a second press before then finds it on its way and does nothing. The timer belongs to the
    // sheet, so it never fires for one that is gone.
    QTimer::singleShot(0, sheet, [sheet] {
        opening = false;
        if (!sheet->isClosed()) storedSheet = sheet;
    });
    QFuture<QVariant> closed = sheet->result();
    sheet->open();
    return closed.then([](const QVariant&) {});
}

}  // namespace norvex
