/*
 * Asks for a unit kind and a number, looks up the matching unit and hands it to a callback. Input
 * changes pass through refresh, which derives the visible fields, the label and the state of Begin
 * from kind_, surah_, the typed text and looking_. The surah list may arrive late, so the form
 * starts with an empty dropdown that fillSurahs swaps for a filled one. showStartTestSheet
 * connects the callback to the sheet: the unit is stored first, then the sheet closes, and its
 * closing completes the future.
 */
#include "features/hifz/presentation/start_test_sheet.h"

#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/hifz/domain/start_test_rules.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The order must match the segment labels in the constructor, and also the enum's own values,
// since setKind casts a kind straight to a segment index.
constexpr HifzUnitKind kKinds[] = {HifzUnitKind::page, HifzUnitKind::quarter, HifzUnitKind::surah};

}  // namespace

StartTestForm::StartTestForm(ProviderContainer& container, std::function<void(std::optional<HifzUnit>)> done,
                             QWidget* parent)
    : QWidget(parent), container_(container), done_(std::move(done)) {
    setObjectName(QStringLiteral("start-test-form"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    using namespace hifz_screen_texts;
    // The saved position, as far as it has arrived; the form never waits for it.
    const std::optional<ReadingPositionRow> position = container_.read(readingPositionProvider).state();
    // A position outside 1 to 114 is ignored and surah_ keeps its default of 1.
    if (position && position->surah >= 1 && position->surah <= 114) surah_ = position->surah;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);
    auto* title = new KitLabel(
        l10n.pick(whatWillYouRecite), [](const Theme& t) { return t.text.titleLarge.withColour(tokenInk(t)); }, this);
    title->setHeading(true);
    title->setWordWrap(true);
    column->addWidget(title);

    kindChoice_ = new SegmentedChoice({l10n.pick(kindPage), l10n.pick(kindQuarter), l10n.pick(kindSurah)}, 0, this);
    kindChoice_->setObjectName(QStringLiteral("start-test-kind"));
    connect(kindChoice_, &SegmentedChoice::selectionChanged, this, [this](int i) {
        // Guards the array against an index that names no segment, such as -1.
        if (i >= 0 && i < 3) setKind(kKinds[i]);
    });
    column->addWidget(kindChoice_);

    surahs_ = new KitDropdown(l10n.pick(kindSurah), {}, -1, this);
    surahs_->setObjectName(QStringLiteral("start-test-surah"));
    column->addWidget(surahs_);

    field_ = new KitTextField(QString(), this);
    field_->setObjectName(QStringLiteral("start-test-number"));
    field_->setCharacterFilter(&startTestCharacterAllowed);
    // Only a hint for on-screen keyboards; the character filter above is what restricts the input.
    field_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(field_, &KitTextField::textChanged, this, [this] { refresh(); });
    // Enter takes the same path as the button but is not stopped by its disabled state, so begin
    // checks the number itself.
    connect(field_, &KitTextField::submitted, this, [this] { begin(); });
    column->addWidget(field_);

    begin_ = new KitButton(ButtonKind::filled, l10n.pick(hifz_screen_texts::begin), this);
    begin_->setObjectName(QStringLiteral("start-test-begin"));
    begin_->setMinimumHeight(48);
    begin_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(begin_, &QAbstractButton::clicked, this, [this] { begin(); });
    column->addWidget(begin_);
    // Once every view stands: the list may be there already, and filling it refreshes the form.
    fillSurahs();
    // Needed for the case where the list is not there yet, because fillSurahs then returns before
    // its own refresh.
    refresh();

    // After the first frame: the page last read, unless the user has typed already.
    if (position && position->page > 0) {
        const QString page = l10n.numbers()(position->page);
        // With the form as context, the timer does not fire once the form is gone. The page is
        // captured as text already formatted in the locale's digits.
        QTimer::singleShot(0, this, [this, page] {
            if (field_->text().isEmpty()) {
                field_->setText(page);
                refresh();
            }
        });
    }
}

// Replaces the dropdown with one holding all the surahs, or, while the list is missing, arranges
// to be called again when it arrives.
void StartTestForm::fillSurahs() {
    const std::optional<QList<SurahRow>> rows = readyValue(container_.read(surahsProvider));
    if (!rows) {
        // Filled when the list arrives; the surah kind begins with the kept number meanwhile.
        whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>&) {
            fillSurahs();
            return true;
        });
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    QStringList choices;
    // Runs parallel to choices: entry i holds the number of the surah shown at index i, which is
    // how a selection is turned back into a number.
    surahNumbers_.clear();
    int current = -1;
    for (const SurahRow& row : *rows) {
        // Taken before the append, so the size is this row's index: if surah_ is 3 and two rows
        // are already in, current becomes 2. It stays -1 when no row matches.
        if (row.id == surah_) current = int(surahNumbers_.size());
        surahNumbers_ << row.id;
        choices << n(row.id) + QStringLiteral(". ") + (l10n.isArabicLocale() ? row.nameAr : row.nameEn);
    }
    auto* replacement = new KitDropdown(l10n.pick(hifz_screen_texts::kindSurah), choices, current, this);
    replacement->setObjectName(surahs_->objectName());
    // isVisibleTo works before the form itself is on screen, where isVisible would be false. The
    // refresh at the end settles visibility by kind.
    replacement->setVisible(surahs_->isVisibleTo(this) || kind_ == HifzUnitKind::surah);
    connect(replacement, &KitDropdown::currentChanged, this, [this](int index) {
        // An empty choice keeps the surah before it.
        if (index >= 0 && index < surahNumbers_.size()) surah_ = surahNumbers_[index];
        refresh();
    });
    // replaceWidget hands back the old layout item, which the caller owns, so it is deleted here.
    // The old dropdown itself is not deleted with it.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) delete column->replaceWidget(surahs_, replacement);
    // Hidden now: it lingers until deleted, outside the layout.
    surahs_->hide();
    surahs_->deleteLater();
    // Has to precede refresh, which would otherwise act on the dropdown being discarded.
    surahs_ = replacement;
    refresh();
}

// Reached from a tap on the choice and also by direct calls, so it moves the segment as well as
// kind_.
void StartTestForm::setKind(HifzUnitKind kind) {
    kind_ = kind;
    kindChoice_->setSelected(int(kind));
    refresh();
}

// The surah kind always has a number, as surah_ keeps its last value; the other kinds depend on
// whether the typed text is valid for the kind and the current edition.
std::optional<qint64> StartTestForm::chosenNumber() const {
    if (kind_ == HifzUnitKind::surah) return surah_;
    return startTestNumber(field_->text(), kind_, container_.read(editionProvider));
}

void StartTestForm::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool bySurah = kind_ == HifzUnitKind::surah;
    surahs_->setVisible(bySurah);
    field_->setVisible(!bySurah);
    // The maximum depends on both kind and edition, so the label is rebuilt on each refresh.
    const qint64 most = startTestMaximum(kind_, container_.read(editionProvider));
    field_->setLabel(l10n.pick(hifz_screen_texts::numberUpTo) + l10n.numbers()(most));
    begin_->setEnabled(!looking_ && chosenNumber().has_value());
}

// Starts one lookup. looking_ is never set back, so Begin stays disabled afterwards and a second
// press or Enter does nothing; this is what limits the callback to one call.
void StartTestForm::begin() {
    const std::optional<qint64> number = chosenNumber();
    if (!number || looking_) return;
    looking_ = true;
    refresh();
    const MushafEdition edition = container_.read(editionProvider);
    // The handlers carry their own copy, so they do not reach into the form, which may go away as
    // the callback closes the sheet.
    auto done = done_;
    container_.read(hifzRepositoryProvider).unitAt(kind_, *number, edition) |
        thenOn(this, [done](const std::optional<HifzUnit>& unit) { done(unit); }) |
        onFailedOn(this, [done](const std::exception&) { done(std::nullopt); });
}

QFuture<std::optional<HifzUnit>> showStartTestSheet(QWidget* context, ProviderContainer& container,
                                                    BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The form's callback has to exist before the sheet does, so it shares this holder, which is
    // filled once the sheet has been opened.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    // Shared by the form's callback, which writes it, and the final continuation, which reads it
    // after this function has returned.
    auto chosen = std::make_shared<std::optional<HifzUnit>>();
    auto* form = new StartTestForm(
        container,
        [sheet, chosen](std::optional<HifzUnit> unit) {
            *chosen = std::move(unit);
            // The unit is stored before this close, since closing is what leads to its being read.
            // The pointer is null if the sheet is already gone.
            if (*sheet) (*sheet)->close(QVariant(true));
        },
        context);
    form->setLayoutDirection(context->layoutDirection());
    // Above the on-screen keyboard where there is one.
    const int keyboard = int(QGuiApplication::inputMethod()->keyboardRectangle().height());
    // Measured once, as the sheet opens; a keyboard that appears later does not change the margin.
    if (keyboard > 0) form->setContentsMargins(0, 0, 0, keyboard);
    auto* content = new LookTheme(form, context);
    BottomSheet* shown = nullptr;
    QFuture<QVariant> result = showBottomSheet(context, content,
                                               {.key = QStringLiteral("start-test-sheet"),
                                                .label = l10n.pick(hifz_screen_texts::whatWillYouRecite),
                                                .maxHeightFraction = 0.9},
                                               &shown);
    *sheet = shown;
    if (opened) *opened = shown;
    // A valid value comes from the callback's close; a dismissed sheet gives none. Even after a
    // valid one the unit may be empty, when no verse matched.
    return result.then([chosen](const QVariant& v) { return v.isValid() ? *chosen : std::nullopt; });
}

}  // namespace norvex
