/*
 * Names a search scope and lets the user pick another one from a bottom sheet. A choice travels
 * through the sheet's result as a QPoint and is read back into a scope when the sheet's future
 * finishes, so the two conversions have to agree on the kind numbers. The tiles and chips close
 * the sheet through one shared pointer, which is filled once the sheet has been shown.
 */
#include "features/search/presentation/scope_sheet.h"

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/card_button.h"
#include "features/search/presentation/search_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr qint64 kJuzCount = 30;

// A scope as the sheet's result: (kind, number).
QVariant scopeValue(const SearchScope& scope) {
    // The kind goes into x and the number into y: juz 5 becomes (1, 5), surah 18 becomes (2, 18).
    // A kind number changed here must change in scopeFromValue too.
    if (const auto* juz = std::get_if<InJuz>(&scope)) return QPoint(1, int(juz->juz));
    if (const auto* surah = std::get_if<InSurah>(&scope)) return QPoint(2, int(surah->surah));
    return QPoint(0, 0);
}

std::optional<SearchScope> scopeFromValue(const QVariant& value) {
    // canConvert also accepts types that merely turn into a QPoint, such as QPointF, so the exact
    // type is checked as well. An empty QVariant or a kind other than 0, 1 and 2 means that
    // nothing was chosen.
    if (!value.canConvert<QPoint>() || value.typeId() != QMetaType::QPoint) return std::nullopt;
    const QPoint p = value.toPoint();
    if (p.x() == 1) return InJuz{p.y()};
    if (p.x() == 2) return InSurah{p.y()};
    if (p.x() == 0) return WholeMushaf{};
    return std::nullopt;
}

KitLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        text, [](const Theme& t) { return t.text.titleSmall.withWeight(600).withColour(tokenMuted(t)); }, parent);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(16, 8, 16, 4);
    return label;
}

}  // namespace

QString scopeLabel(const AppLocalizations& l10n, const SearchScope& scope, const QList<SurahRow>& surahs) {
    if (const auto* juz = std::get_if<InJuz>(&scope))
        return l10n.pick(search_texts::juzPrefix) + l10n.numbers()(juz->juz);
    if (const auto* surah = std::get_if<InSurah>(&scope)) {
        QString name;
        // With an empty list, or an id that is not in it, the name stays empty and the label is
        // the bare prefix.
        for (const SurahRow& row : surahs)
            if (row.id == surah->surah) name = pickByLocale(l10n, row.nameAr, row.nameEn);
        return l10n.pick(search_texts::surahPrefix) + name;
    }
    return l10n.pick(search_texts::wholeMushaf);
}

QFuture<std::optional<SearchScope>> pickScope(QWidget* context, const SearchScope& current,
                                              const QList<SurahRow>& surahs, BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const NumberFormatter numbers = l10n.numbers();
    auto* list = new QWidget;
    // The list has no parent yet, so it would start with the application's direction instead of
    // that of `context`.
    list->setLayoutDirection(context->layoutDirection());
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    // The buttons are connected before the sheet exists, so they share this holder and look into
    // it on the click. The QPointer turns null with the sheet, and a click after that does
    // nothing.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    const auto choose = [sheet](QAbstractButton* button, const SearchScope& scope) {
        // QAbstractButton ignores setChecked while it is not checkable, so `choose` has to run
        // before setChecked on each button.
        button->setCheckable(true);
        QObject::connect(button, &QAbstractButton::clicked, button, [sheet, value = scopeValue(scope)] {
            if (*sheet) (*sheet)->close(value);
        });
    };

    auto* whole = new RadioTile(l10n.pick(search_texts::wholeMushaf), {}, list);
    whole->setObjectName(QStringLiteral("scope-whole"));
    choose(whole, WholeMushaf{});
    whole->setChecked(std::holds_alternative<WholeMushaf>(current));
    column->addWidget(whole);

    column->addWidget(new HairLine(list));
    column->addWidget(sectionLabel(l10n.pick(search_texts::inJuz), list));
    auto* chipsBox = new QWidget(list);
    auto* chipsPad = new QVBoxLayout(chipsBox);
    chipsPad->setContentsMargins(16, 4, 16, 8);
    auto* chips = new WrapBox(8, 8, chipsBox);
    chipsPad->addWidget(chips);
    for (qint64 juz = 1; juz <= kJuzCount; ++juz) {
        auto* chip = new ChoiceChip(numbers(juz), chips);
        chip->setObjectName(QStringLiteral("scope-juz-") + QString::number(juz));
        choose(chip, InJuz{juz});
        // The kind is compared along with the number: a current scope of juz 2 marks this chip but
        // not the tile of surah 2.
        chip->setChecked(current == SearchScope(InJuz{juz}));
        chips->add(chip);
    }
    column->addWidget(chipsBox);

    column->addWidget(new HairLine(list));
    column->addWidget(sectionLabel(l10n.pick(search_texts::inSurah), list));
    // The tiles are made once from the list passed in. If it is empty, the section keeps its
    // heading without rows.
    for (const SurahRow& surah : surahs) {
        auto* row = new RadioTile(
            numbers(surah.id) + QStringLiteral("  ") + pickByLocale(l10n, surah.nameAr, surah.nameEn), {}, list);
        row->setObjectName(QStringLiteral("scope-surah-") + QString::number(surah.id));
        choose(row, InSurah{surah.id});
        row->setChecked(current == SearchScope(InSurah{surah.id}));
        column->addWidget(row);
    }
    column->addStretch(1);

    auto* holder = new QWidget(context);
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(plainScrollArea(list, holder));
    auto* content = new LookTheme(holder, context);
    BottomSheet* shown = nullptr;
    QFuture<QVariant> closed = showBottomSheet(context, content,
                                               {.key = QStringLiteral("search-scope-sheet"),
                                                .label = l10n.pick(search_texts::scopeSheet),
                                                .snapSizes = {0.7, 0.95},
                                                .initialSize = 0.7},
                                               &shown);
    *sheet = shown;
    // Handed out before the future finishes, so the caller can reach the sheet while it is open.
    if (opened) *opened = shown;
    // The continuation only converts a value and touches no widget, so it needs no context object.
    return closed.then([](const QVariant& value) { return scopeFromValue(value); });
}

}  // namespace norvex
