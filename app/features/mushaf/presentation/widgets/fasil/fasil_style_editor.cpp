/*
 * Edits the look of one bookmark set: its own style, its own cloth and its colour. The controls
 * keep no edits of their own. A tap writes to the user database, the sets provider reports the
 * change, and the whole body is built again from the row as stored, so what is shown is what was
 * saved. A change of the global settings rebuilds it too, since the default chips and the preview
 * depend on them. An empty style or cloth means that the bookmark follows the global setting.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_style_editor.h"

#include "core/db/user/user_database.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/number_formatter.h"
#include "core/util/enum_names.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_colors.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_look_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_content.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

namespace {

KitLabel* heading(const QString& text, bool title, QWidget* parent) {
    auto* label = new KitLabel(
        text,
        [title](const Theme& t) {
            return (title ? t.text.titleMedium.withWeight(600) : t.text.titleSmall.withWeight(600))
                .withColour(tokenGoldText(t));
        },
        parent);
    // The title contains the bookmark's name, which is the user's own text; as plain text, a name
    // such as "<b>x</b>" shows its characters and is not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setHeading(true);
    label->setWordWrap(true);
    return label;
}

QString pick(bool english, const BilingualText& t) {
    return english ? t.english() : t.arabic();
}

// Two overloads under one name let the choices template label a style or a cloth without knowing
// which it has.
QString nameOf(FasilStyle s, bool english) {
    return fasilStyleName(s, english);
}
QString nameOf(FasilMaterial m, bool english) {
    return fasilClothName(m, english);
}

}  // namespace

QString fasilStyleName(FasilStyle style, bool english) {
    switch (style) {
        case FasilStyle::tint:
            return pick(english, fasil_texts::tintStyle);
        case FasilStyle::ribbon:
            return pick(english, fasil_texts::ribbonStyle);
        case FasilStyle::tab:
            return pick(english, fasil_texts::tabStyle);
    }
    return {};
}

QString fasilClothName(FasilMaterial material, bool english) {
    switch (material) {
        case FasilMaterial::silk:
            return pick(english, fawasil_texts::silk);
        case FasilMaterial::linen:
            return pick(english, fawasil_texts::linen);
        case FasilMaterial::velvet:
            return pick(english, fawasil_texts::velvet);
    }
    return {};
}

FasilStyleEditor::FasilStyleEditor(ProviderContainer& container, qint64 id, QWidget* parent)
    : QWidget(parent), container_(container), id_(id) {
    // The object names set in this editor are keys: chip() finds chips by them, so renaming one
    // breaks its lookups.
    setObjectName(QStringLiteral("fasil-style-editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sets_ = container_.listen(bookmarkSetsProvider, this, [this] { rebuild(); });
    settings_ = container_.listen(settingsProvider, this, [this] { rebuild(); });
    rebuild();
}

// Gives null when no such chip is shown. The pointer holds until the next rebuild, which replaces
// the chips.
ChoiceChip* FasilStyleEditor::chip(const QString& key) const {
    for (ChoiceChip* c : chips_)
        if (c->objectName() == key) return c;
    return nullptr;
}

bool FasilStyleEditor::showsCloth() const {
    // The default cloth chip is built whenever the cloth section is, so its presence stands for
    // the section.
    return chip(QStringLiteral("fasil-own-cloth-default")) != nullptr;
}

// Both values go to the database in one call, so a caller that changes one of them passes the
// other along as it stands; an empty one there would ask for the default.
QFuture<bool> FasilStyleEditor::set(std::optional<FasilStyle> style, std::optional<FasilMaterial> material) {
    // A generic lambda, as style and cloth are different enums; an empty optional stays empty and
    // is not turned into a name.
    const auto name = [](auto v) { return v ? std::optional<QString>(toName(*v)) : std::nullopt; };
    return fawasilWrite(window(), QStringLiteral("restyle"),
                        container_.read(userDatabaseProvider).setBookmarkSetLook(id_, name(style), name(material)));
}

QFuture<bool> FasilStyleEditor::setColour(quint32 colour) {
    // Going through the unsigned type keeps the stored number positive: 0xFF000000 is 4278190080,
    // while a signed 32-bit value would be negative. The empty optional stands where a new name
    // would go. The rebuild casts the stored value back to quint32 to compare it.
    return fawasilWrite(window(), QStringLiteral("recolour"),
                        container_.read(userDatabaseProvider).updateBookmarkSet(id_, std::nullopt, qint64(colour)));
}

// Adds one labelled group of chips: first the default, then one for each value of the enum. The
// own value decides which is checked, and the effective default is only named on the first chip. A
// tap reports the value, or an empty optional for the default, through onPick.
template <typename E>
void FasilStyleEditor::choices(QVBoxLayout* column, const QString& label, std::optional<E> own, E effectiveDefault,
                               const QString& keyPrefix, std::function<void(std::optional<E>)> onPick) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool english = l10n.isEnglish();
    column->addWidget(heading(label, false, body_));
    column->addSpacing(6);
    auto* wrap = new WrapBox(8, 4, body_);
    const auto addChip = [&](const QString& text, const QString& key, bool selected, std::optional<E> value) {
        auto* c = new ChoiceChip(text);
        c->setObjectName(key);
        c->setChecked(selected);
        connect(c, &QAbstractButton::clicked, this, [onPick, value] { onPick(value); });
        wrap->add(c);
        chips_.append(c);
    };
    // The default chip also names what following means at present, the label and the global value
    // joined by a dot. It is checked when the bookmark has no value of its own, even though
    // another chip names the same value.
    addChip(l10n.pick(fawasil_texts::defaultChip) + QStringLiteral(" · ") + nameOf(effectiveDefault, english),
            keyPrefix + QStringLiteral("-default"), !own, std::nullopt);
    // An empty optional equals no value, so none of these is checked while the bookmark follows
    // the default. Choosing the value that happens to be the global one still sets it as the
    // bookmark's own, and later changes of the setting no longer affect it.
    for (const E value : allValues<E>())
        addChip(nameOf(value, english), keyPrefix + u'-' + toName(value), own == value, value);
    column->addWidget(wrap);
    column->addSpacing(12);
}

// Starts from nothing each time. The lists of chips and swatches and the button pointer are
// emptied first because they point into the old body, and they stay empty if there is no row to
// show.
void FasilStyleEditor::rebuild() {
    chips_.clear();
    swatches_.clear();
    follow_ = nullptr;
    if (body_) {
        // The chip being clicked may be what led here: the old body goes after the event.
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);

    BookmarkSetsStream& sets = container_.read(bookmarkSetsProvider);
    // Forgotten before the search, so that a bookmark that has gone does not live on as the row
    // last seen.
    row_.reset();
    if (sets.loaded())
        for (const BookmarkSetRow& r : sets.state())
            if (r.id == id_) row_ = r;
    if (!row_) {
        // Loading, or the bookmark was deleted while the editor was open.
        body_->setFixedHeight(120);
        return;
    }
    const BookmarkSetRow row = *row_;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const AppSettings& settings = container_.read(settingsProvider).state();
    const FasilLook global = fasilLookOf(this, settings);
    const std::optional<FasilStyle> ownStyle = fasilStyleOf(row);
    const std::optional<FasilMaterial> ownCloth = fasilMaterialOf(row);

    auto* title =
        heading(l10n.pick(fawasil_texts::lookOpen) + row.name + l10n.pick(fawasil_texts::lookClose), true, body_);
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("fasil-style-title"));
    column->addWidget(title);
    column->addSpacing(12);

    // A mark made just for the preview: the id, colour and own look are the bookmark's, while the
    // name, page and time are left blank.
    FasilMark mark{.id = row.id,
                   .name = {},
                   .color = QColor::fromRgba(quint32(row.color)),
                   .page = 0,
                   .updatedAt = {},
                   .style = ownStyle,
                   .material = ownCloth};
    auto* preview = new FasilPreview(FasilLook::forMark(global, mark), 130, mark.color, body_);
    preview->setFixedWidth(120);
    preview->setObjectName(QStringLiteral("fasil-style-preview"));
    column->addWidget(preview, 0, Qt::AlignHCenter);
    column->addSpacing(12);

    // The callback carries the own cloth along, so that a new style does not drop it. The captured
    // value is the one this body was built from, and a change to the sets builds a new body with a
    // new capture.
    choices<FasilStyle>(column, l10n.pick(fawasil_texts::bookmarkLook), ownStyle, global.style,
                        QStringLiteral("fasil-own-look"),
                        [this, ownCloth](std::optional<FasilStyle> s) { (void)set(s, ownCloth); });
    // The bookmark's own style goes before the global one. With ribbon as the global style, a
    // bookmark without its own style gets the cloth section and one set to tab does not; its
    // stored cloth is kept for when it is a ribbon again.
    const bool ribbon = ownStyle ? *ownStyle == FasilStyle::ribbon : global.style == FasilStyle::ribbon;
    if (ribbon)
        choices<FasilMaterial>(column, l10n.pick(fawasil_texts::cloth), ownCloth, global.material,
                               QStringLiteral("fasil-own-cloth"),
                               [this, ownStyle](std::optional<FasilMaterial> m) { (void)set(ownStyle, m); });

    column->addWidget(heading(l10n.pick(fasil_texts::colours), false, body_));
    column->addSpacing(6);
    const Theme& theme = ThemeScope::of(this);
    const int cell = theme.tokens && theme.tokens->elderly ? 56 : 48;
    auto* wrap = new WrapBox(8, 8, body_);
    wrap->setObjectName(QStringLiteral("fasil-own-colors"));
    const QList<quint32>& palette = fasilColorChoices();
    const NumberFormatter n = l10n.numbers();
    for (qsizetype i = 0; i < palette.size(); ++i) {
        const quint32 colour = palette[i];
        const QString name =
            l10n.pick(fasil_texts::colourPrefix) + n(i + 1) + l10n.pick(fasil_texts::colourOf) + n(palette.size());
        // When the stored colour is not in the palette, no swatch is ringed.
        auto* swatch = new FasilSwatch(colour, quint32(row.color) == colour, cell, name);
        swatch->setObjectName(QStringLiteral("fasil-own-color-") + QString::number(colour));
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] { (void)setColour(colour); });
        wrap->add(swatch);
        swatches_.append(swatch);
    }
    // Room for six cells and the five gaps of 8 between them: 328 for cells of 48, 376 for cells
    // of 56. Twelve colours thus wrap into two rows of six.
    wrap->setMaximumWidth(6 * cell + 5 * 8);
    column->addWidget(wrap, 0, Qt::AlignLeading);
    column->addSpacing(12);

    follow_ = new KitButton(ButtonKind::outlined, l10n.pick(fawasil_texts::followDefault), body_);
    follow_->setIconName(QStringLiteral("restore"));
    follow_->setObjectName(QStringLiteral("fasil-follow-default"));
    // There is something to undo only when a style or a cloth of its own is set; the button clears
    // both in one write and leaves the colour alone.
    follow_->setEnabled(ownStyle.has_value() || ownCloth.has_value());
    connect(follow_, &QAbstractButton::clicked, this, [this] { (void)set(std::nullopt, std::nullopt); });
    column->addWidget(follow_, 0, Qt::AlignHCenter);
}

QFuture<QVariant> showFasilStyleEditor(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                       BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The editor gets just the id and reads the row itself, so its title follows a rename. The
    // sheet's label below is made once, from the row as it was on opening.
    auto* editor = new FasilStyleEditor(container, row.id, context);
    return showBottomSheet(
        context, dressedFasilSheetContent(editor, context),
        {.key = QStringLiteral("fasil-style-editor-sheet"),
         .label = l10n.pick(fawasil_texts::lookOpen) + row.name + l10n.pick(fawasil_texts::lookClose),
         .maxHeightFraction = 0.85},
        opened);
}

}  // namespace norvex
