/*
 * Lays out the rows of services for a selection of verses and paints the sheet they stand on.
 * build() makes the widgets from the stored fields, and the click handlers look their callback up
 * in those same fields when they run, so a replaced callback needs no new widget. setFields
 * compares a text key of the incoming fields with the key last built: an equal key refreshes only
 * the header line, a different one rebuilds the rows. When a visible sheet grows, the rows take
 * their place at once and only the painted surface is animated. The tile buttons measure and paint
 * their labels through one wrapping helper, so the height they ask for fits what they draw.
 */
#include "features/mushaf/presentation/widgets/verse_services.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/ui/theme.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/widgets/verse_services_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace norvex {

namespace {

constexpr int kSheetRadius = 24;
constexpr int kShapeMs = 200;
// Both the font size and, times kServicesLineHeight, the height of one line: 12 * 1.5 = 18. The
// tiles' heights and the painting of their labels both count in these 18s.
constexpr double kSmallText = 12;
constexpr double kServicesLineHeight = 1.5;

// fromRgba keeps the alpha byte of the packed colour, which the QColor constructor taking a QRgb
// would drop.
QColor markColour(MarkKind kind) {
    return QColor::fromRgba(QRgb(quint32(markColor(kind))));
}

// Lines of `text` laid out in `width`; at most `maxLines`, the last one cut with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
    // Qt breaks the text line by line until it runs out or the last allowed line is reached.
    // maxLines must be at least 1, because the cut is made when maxLines - 1 lines are already
    // stored.
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Callers pass their width less 8 of padding, which is zero or less for a very narrow
        // tile; the layout still gets a positive width to break at.
        line.setLineWidth(std::max(1.0, width));
        // The last allowed line takes the whole rest of the text, not just the part that fitted,
        // so the ellipsis shows when something is left over. With maxLines 2 this happens once one
        // line is stored; a rest that fits in the width comes back uncut.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// Measuring and painting both take their font from here. A different font in one of them would
// break lines in other places than the height was reckoned for.
QFont smallFont(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    return theme.font(theme.text.labelMedium.withSize(kSmallText));
}

void drawCentredLines(QPainter& p, const QStringList& lines, const QFont& font, const QColor& colour, double top,
                      double width, bool rtl) {
    // Each line gets a band of 18 across the full width and is centred in it, so the second line
    // starts at top + 18.
    const double line = kSmallText * kServicesLineHeight;
    for (int i = 0; i < lines.size(); ++i)
        drawKitText(p, QRectF(0, top + i * line, width, line), lines[i], font, colour, rtl, Qt::AlignCenter);
}

KitLabel* mutedLine(const QString& text) {
    auto* label = new KitLabel(text, [](const Theme& t) {
        // The colour is read from the theme handed to the function, not fixed when the label is
        // made; a theme without tokens falls back to its colour scheme.
        const QColor muted = t.tokens ? t.tokens->tokens.muted : t.scheme.onSurfaceVariant;
        return t.text.bodySmall.withSize(kSmallText).withColour(muted);
    });
    label->setWordWrap(true);
    return label;
}

KitLabel* titleLine(const QString& text) {
    auto* label = new KitLabel(text, [](const Theme& t) {
        const QColor ink = t.tokens ? t.tokens->tokens.ink : t.scheme.onSurface;
        return t.text.titleMedium.withSize(17).withWeight(700).withColour(ink);
    });
    label->setHeading(true);
    return label;
}

// The drag handle: a bar 40 by 4, corners 2, in the border colour.
class DragHandle : public QWidget {
public:
    DragHandle() {
        setFixedSize(40, 4);
        // The bar is decoration: it handles no input of its own, so assistive technology has
        // nothing to gain from meeting it.
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tokensAt(this).border);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

}  // namespace

QString verseCountLine(const AppLocalizations& l10n, qint64 count) {
    // The count goes in twice: as a number, to choose the plural form, and as text already written
    // in the interface's digits.
    return l10n.verseCountText(count, l10n.numbers()(count));
}

QString verseServicesHeader(const AppLocalizations& l10n, const QList<VerseKey>& verses,
                            const std::optional<QList<SurahRow>>& surahs) {
    // Three forms follow: one verse is named in full, a selection within one surah gives its name,
    // its range and the count, and a selection across surahs gives the count alone. Only the first
    // and last verses are read for the range, so the list has to be in order: verses 255 to 257 of
    // one surah give its name, 255–257 and the count text for 3.
    if (verses.isEmpty()) return {};
    const NumberFormatter numbers = l10n.numbers();
    auto nameOf = [&](qint64 surah) -> QString {
        // Surah numbers start at 1 and index the list directly, so surah 2 reads element 1 and the
        // list must be in surah order. While the list is still loading, or for a number outside
        // it, the name is left empty and the rest of the line is still written.
        if (!surahs || surah < 1 || surah > surahs->size()) return {};
        const SurahRow& row = (*surahs)[surah - 1];
        return l10n.isArabicLocale() ? row.nameAr : row.nameEn;
    };
    const VerseKey& first = verses.first();
    const VerseKey& last = verses.last();
    if (verses.size() == 1)
        return l10n.pick(verse_services_texts::surah) + nameOf(first.surah) + QStringLiteral(" | ") +
               l10n.pick(verse_services_texts::verse) + numbers(first.ayah) + l10n.pick(verse_services_texts::selected);
    const QString count = verseCountLine(l10n, verses.size());
    if (first.surah != last.surah) return count;
    return nameOf(first.surah) + QLatin1Char(' ') + numbers(first.ayah) + QStringLiteral("–") + numbers(last.ayah) +
           QStringLiteral(" · ") + count;
}

// ----- the panel ------------------------------------------------------------------------------

VerseServicesPanel::VerseServicesPanel(VerseServicesFields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("verse-services"));
    // The sheet leaves a strip above its surface for the shadow, and more while it animates; what
    // lies behind the panel has to show through there.
    setAttribute(Qt::WA_TranslucentBackground);
    // Made before the rows, since resizeEvent uses the animation without checking that it exists.
    surface_ = new QVariantAnimation(this);
    surface_->setDuration(kShapeMs);
    surface_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(surface_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // Each step only moves the painted top and repaints; no row is laid out again.
        surfaceTop_ = v.toDouble();
        update();
    });
    build();
}

void VerseServicesPanel::setFields(VerseServicesFields fields) {
    // The key has to be taken before the move below empties the incoming fields.
    const bool sameRows = shapeOf(fields) == builtShape_;
    fields_ = std::move(fields);
    if (sameRows) {
        updateHeader();
        return;
    }
    build();
    updateHeader();
}

QString VerseServicesPanel::shapeOf(const VerseServicesFields& f) const {
    // Counts enter as numbers because the labels show them, while callbacks enter only as present
    // or absent because buttons look them up when clicked. So a similarCount going from 0 to 3
    // rebuilds, and a new onCopy in place of another does not. The selection matters only through
    // its first verse, and only with an under-verse box; the header line is refreshed separately.
    // Whatever else a row comes to read while being built has to be added here, or setFields keeps
    // the old rows.
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    return QStringList{l10n.localeName(), QString::number(f.embedded), QString::number(bool(f.onListenTafsir)),
                       QString::number(f.occasionsCount), QString::number(f.connectionsCount),
                       QString::number(f.similarCount), QString::number(bool(f.onMemorize)),
                       QString::number(bool(f.onWordStudy)), QString::number(bool(f.onCopy)),
                       QString::number(bool(f.onShareText)), QString::number(bool(f.underVerse)),
                       // The under-verse box follows the first verse.
                       f.underVerse && !f.verses.isEmpty()
                           ? QStringLiteral("%1:%2").arg(f.verses.first().surah).arg(f.verses.first().ayah)
                           : QString()}
        .join(QLatin1Char('|'));
}

QString VerseServicesPanel::headerLine() const {
    return header_ ? header_->text() : QString();
}

QList<QAbstractButton*> VerseServicesPanel::buttons() const {
    // The search goes through all descendants, so the sheet's close button and any button inside
    // the under-verse text are found too.
    return column_ ? column_->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
}

void VerseServicesPanel::updateHeader() {
    const QString line = verseServicesHeader(AppLocalizations::of(*this), fields_.verses, fields_.surahs);
    // An unchanged line returns here, so new callbacks or counts alone do not make a screen reader
    // repeat it. For a changed line, text and accessible name are both set before the
    // announcement, which then finds the new words.
    if (header_->text() == line) return;
    header_->setText(line);
    header_->setAccessibleName(line);
    // The header line is a live region: a change is announced.
    announceNameChange(header_);
}

void VerseServicesPanel::build() {
    // Stored first, so that the next setFields compares with the fields these rows are made from.
    builtShape_ = shapeOf(fields_);
    // A widget holds one layout at a time, so the old one must go before the new one is set.
    // Deleting a layout leaves its widgets alive; they are deleted just below.
    delete layout();
    // The scroll area owns the column in the sheet form.
    if (scroll_) column_ = nullptr;
    // In the sheet form this destroys the column too, and the pointer cleared above turns the next
    // delete into a no-op. In the embedded form it is the other way round: there is no scroll area
    // and the column is deleted itself.
    delete scroll_;
    delete column_;
    scroll_ = nullptr;
    // The old header label was a child of the deleted column, so the pointer must not outlive it.
    header_ = nullptr;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool sheet = !fields_.embedded;

    auto* outer = new QVBoxLayout(this);
    // The sheet's top margin is 14 + 10 = 24: the painted surface begins 14 down, below the room
    // for its shadow, and the first row sits 10 inside it. Embedded, the host supplies the surface
    // and the margins.
    if (sheet)
        outer->setContentsMargins(16, kShadowRoom + 10, 16, 12);
    else
        outer->setContentsMargins(0, 0, 0, 0);
    column_ = new QWidget(this);
    column_->setObjectName(QStringLiteral("verse-services-column"));
    if (sheet) {
        // The sheet asks for the height of all its rows; where the window is lower, the reader
        // gives it the window's height and the rows scroll under the same surface.
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("verse-services-scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        // The column takes the width of the viewport, so labels wrap to it and the rows scroll
        // only up and down.
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setAutoFillBackground(false);
        scroll_->viewport()->setAutoFillBackground(false);
        scroll_->setWidget(column_);
        // setWidget fills the widget's ground; the sheet's own surface shows through instead.
        column_->setAutoFillBackground(false);
        outer->addWidget(scroll_);
    } else {
        outer->addWidget(column_);
    }
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    // Gaps are added by hand in front of each row, so a row left out takes its gap with it.
    column->setSpacing(0);

    if (sheet) {
        auto* handle = new DragHandle;
        handle->setObjectName(QStringLiteral("verse-services-handle"));
        column->addWidget(handle, 0, Qt::AlignHCenter);
        column->addSpacing(8);
    }

    // Title and header line, the close button at the end.
    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = titleLine(l10n.pick(verse_services_texts::title));
    title->setObjectName(QStringLiteral("verse-services-title"));
    titles->addWidget(title);
    header_ = mutedLine(verseServicesHeader(l10n, fields_.verses, fields_.surahs));
    header_->setObjectName(QStringLiteral("verse-services-header"));
    header_->setAccessibleName(header_->text());
    setAccessibleRole(header_, QAccessible::StaticText);
    titles->addWidget(header_);
    headRow->addLayout(titles, 1);
    if (sheet) {
        auto* close = new KitIconButton(QStringLiteral("close"), l10n.pick(kit_texts::close));
        close->setObjectName(QStringLiteral("verse-close"));
        connect(close, &QAbstractButton::clicked, this, [this] {
            // An empty std::function throws when called, hence the check here and in the other
            // click handlers.
            if (fields_.onClose) fields_.onClose();
        });
        headRow->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(headRow);

    if (fields_.underVerse) {
        column->addSpacing(4);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("verse-services-under"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setMaximumHeight(140);
        scroll->viewport()->setAutoFillBackground(false);
        // The maker runs again at each build, since the box it filled before was deleted with the
        // old column. The scroll area takes ownership of the widget returned; a null one leaves
        // the box empty.
        if (QWidget* under = fields_.underVerse()) {
            scroll->setWidget(under);
            under->setAutoFillBackground(false);
        }
        column->addWidget(scroll);
    }

    using Action = std::function<void()> VerseServicesFields::*;
    // Takes a pointer to the field, not the callback itself. The click handler follows it into
    // fields_ as it stands at that moment, so callbacks replaced by setFields work without a
    // rebuild.
    auto button = [this](ButtonKind kind, const char* key, const char* icon, const QString& label, int minHeight,
                         Action action) {
        auto* b = new KitButton(kind, label);
        b->setObjectName(QString::fromLatin1(key));
        b->setIconName(QString::fromLatin1(icon));
        // Ignoring the label's own width lets the two buttons of a pair come out equal and keeps a
        // long label from widening the panel.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFixedHeight(minHeight);
        // An empty callback gives a disabled button, not a missing one; leaving rows out is
        // decided separately, by `optional` below.
        b->setEnabled(bool(fields_.*action));
        connect(b, &QAbstractButton::clicked, this, [this, action] {
            if (const auto& run = fields_.*action) run();
        });
        return b;
    };
    // Equal stretch shares what is left after the gap: in a column 300 wide each button gets (300
    // - 8) / 2 = 146.
    auto pair = [](QWidget* a, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        return row;
    };
    const NumberFormatter numbers = l10n.numbers();
    auto counted = [&](const BilingualText& text, qint64 count) {
        // Only the closing bracket is added here, so the opening one has to come from the text
        // itself.
        return l10n.pick(text) + numbers(count) + QStringLiteral(")");
    };
    using K = ButtonKind;

    column->addSpacing(10);
    column->addLayout(pair(button(K::filled, "verse-listen", "play_arrow", l10n.pick(verse_services_texts::listen), 48,
                                  &VerseServicesFields::onListen),
                           button(K::filled, "verse-tafsir", "menu_book_outlined",
                                  l10n.pick(verse_services_texts::tafsir), 48, &VerseServicesFields::onTafsir)));
    column->addSpacing(8);
    column->addWidget(button(K::outlined, "verse-repeat", "repeat", l10n.pick(verse_services_texts::repeat), 48,
                             &VerseServicesFields::onRepeat));
    column->addSpacing(8);
    // A Word study without its action stays in its place, disabled.
    column->addLayout(
        pair(button(K::outlined, "verse-word-study", "touch_app_outlined", l10n.pick(verse_services_texts::wordStudy),
                    48, &VerseServicesFields::onWordStudy),
             button(K::outlined, "verse-word-meanings", "notes", l10n.pick(verse_services_texts::wordMeanings), 48,
                    &VerseServicesFields::onWordMeanings)));
    auto optional = [&](bool shown, QWidget* make) {
        // The button is already made when this is called, because arguments are evaluated first.
        // One that is not shown has no parent or layout to free it, so it is deleted here.
        if (!shown) {
            delete make;
            return;
        }
        column->addSpacing(8);
        column->addWidget(make);
    };
    optional(bool(fields_.onListenTafsir),
             button(K::outlined, "verse-listen-tafsir", "headphones_outlined",
                    l10n.pick(verse_services_texts::listenTafsir), 44, &VerseServicesFields::onListenTafsir));
    // The count alone decides whether this row appears. A count above 0 with an empty callback
    // gives a visible but disabled button; connections and similar passages work the same way.
    optional(fields_.occasionsCount > 0, button(K::outlined, "verse-occasions", "history_edu_outlined",
                                                counted(verse_services_texts::occasions, fields_.occasionsCount), 44,
                                                &VerseServicesFields::onOccasions));
    optional(fields_.connectionsCount > 0, button(K::outlined, "verse-connections", "link",
                                                  counted(verse_services_texts::connections, fields_.connectionsCount),
                                                  44, &VerseServicesFields::onConnections));
    optional(bool(fields_.onMemorize),
             button(K::outlined, "verse-memorize", "psychology_outlined", l10n.pick(verse_services_texts::memorize), 44,
                    &VerseServicesFields::onMemorize));
    optional(fields_.similarCount > 0,
             button(K::outlined, "verse-similar", "compare_arrows",
                    counted(verse_services_texts::similar, fields_.similarCount), 44, &VerseServicesFields::onSimilar));

    // The four fixed marks, equal widths, 3 of room on each side of each.
    column->addSpacing(10);
    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(3, 0, 3, 0);
    marks->setSpacing(6);
    // The order of this list is the order on screen. In a column 300 wide the margins take 6 and
    // the three gaps 18, so each tile gets (300 - 24) / 4 = 69.
    for (MarkKind kind : {MarkKind::reading, MarkKind::review, MarkKind::hifz, MarkKind::tadabbur}) {
        auto* mark = new VerseMarkButton(kind, l10n.pick(markKindLabel(kind)));
        mark->setObjectName(QStringLiteral("verse-mark-") + toName(kind));
        // The kind is captured by value, as the loop variable is gone by the time of a click.
        connect(mark, &QAbstractButton::clicked, this, [this, kind] {
            if (fields_.onMark) fields_.onMark(kind);
        });
        marks->addWidget(mark, 1);
    }
    column->addLayout(marks);

    column->addSpacing(8);
    column->addLayout(
        pair(button(K::outlined, "verse-select-several", "format_line_spacing",
                    l10n.pick(verse_services_texts::selectSeveral), 48, &VerseServicesFields::onSelectSeveral),
             button(K::outlined, "verse-reflection-note", "edit_note_outlined",
                    l10n.pick(verse_services_texts::reflectionNote), 48, &VerseServicesFields::onReflectionNote)));

    column->addSpacing(8);
    auto* share = new QHBoxLayout;
    share->setSpacing(8);
    // Unlike the buttons made by `button`, these are not disabled for an empty callback; a click
    // then does nothing.
    auto shareButton = [&](const char* key, const char* icon, const BilingualText& label, Action action) {
        auto* b = new VerseShareButton(QString::fromLatin1(icon), l10n.pick(label));
        b->setObjectName(QString::fromLatin1(key));
        connect(b, &QAbstractButton::clicked, this, [this, action] {
            if (const auto& run = fields_.*action) run();
        });
        share->addWidget(b, 1);
    };
    // Copy and share text are left out when absent, while the image button is always added, so the
    // row is never empty. The buttons present share the width equally: at 300, two get 146 each
    // and one alone gets all of it.
    if (fields_.onCopy)
        shareButton("verse-copy", "content_copy_outlined", verse_services_texts::copy, &VerseServicesFields::onCopy);
    if (fields_.onShareText)
        shareButton("verse-share-text", "ios_share", verse_services_texts::shareText,
                    &VerseServicesFields::onShareText);
    shareButton("verse-share-image", "image_outlined", verse_services_texts::shareImage,
                &VerseServicesFields::onShareImage);
    column->addLayout(share);

    column->addSpacing(8);
    column->addWidget(button(K::outlined, "verse-share-video", "movie_outlined",
                             l10n.pick(verse_services_texts::shareVideo), 44, &VerseServicesFields::onShareVideo));
    column->addSpacing(8);
    column->addWidget(button(K::filled, "verse-save-bookmark", "bookmark_add_outlined",
                             l10n.pick(verse_services_texts::saveToBookmark), 48,
                             &VerseServicesFields::onSaveToBookmark));
    // A rebuild can run while the panel is on screen, and a child added to a visible widget stays
    // hidden until it is shown.
    column_->show();
    // The rows may now need another height, so the layout around the panel is told to ask for it
    // again.
    updateGeometry();
}

int VerseServicesPanel::heightForWidth(int width) const {
    // The rows' own layout is measured, not the scroll area, whose size hint is capped and would
    // not tell the full height. For a sheet 400 wide the rows are measured at 400 - 32 = 368, and
    // the result is 24 + their height + 12.
    const QLayout* outer = layout();
    const QLayout* rows = column_ ? column_->layout() : nullptr;
    if (!outer || !rows) return QWidget::heightForWidth(width);
    const QMargins m = outer->contentsMargins();
    const int inner = width - m.left() - m.right();
    const int h = rows->hasHeightForWidth() ? rows->totalHeightForWidth(inner) : rows->totalSizeHint().height();
    return m.top() + h + m.bottom();
}

QSize VerseServicesPanel::sizeHint() const {
    // The height is worked out for the very width returned with it, so wrapped labels are counted
    // in.
    const int width = layout() ? layout()->totalSizeHint().width() : QWidget::sizeHint().width();
    return {width, heightForWidth(width)};
}

void VerseServicesPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int grown = height() - event->oldSize().height();
    // The sheet's shape follows a change of its height over 200 ms: grown, its top rises from
    // where it was; the rows are already in place.
    if (fields_.embedded || !isVisible() || reduceMotion(this) || event->oldSize().height() <= 0 || grown <= 0) {
        // Without an animation the surface fills its place at once. One already running is left to
        // finish, as its steps bring the offset back to 0 by themselves.
        if (surface_->state() != QAbstractAnimation::Running) surfaceTop_ = 0;
        return;
    }
    surface_->stop();
    // The offset starts at the height gained. A sheet growing from 400 to 460 with its bottom edge
    // in place starts with 60, which paints its top where it stood before, and then runs to 0.
    surface_->setStartValue(double(grown));
    surface_->setEndValue(0.0);
    // Set directly as well, so that a paint at the very start already shows the old top.
    surfaceTop_ = grown;
    surface_->start();
}

void VerseServicesPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Labels and digits are written into the widgets when they are built, so another language
    // needs new rows. The check on column_ skips a change that comes before the first build.
    if (event->type() == QEvent::LocaleChange && column_) {
        build();
        updateHeader();
    }
}

void VerseServicesPanel::paintEvent(QPaintEvent*) {
    // Embedded, the panel draws nothing and the host's surface shows behind the rows.
    if (fields_.embedded) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The raised surface: top corners 24, bottom corners square, in "paper", with the elevation
    // shadow of 12 in the look's shadow colour at half opacity.
    const QRectF box(0, kShadowRoom + std::max(-double(kShadowRoom), surfaceTop_), width(),
                     height() - kShadowRoom - std::max(-double(kShadowRoom), surfaceTop_));
    // The offset moves only the top of the box; its bottom stays on the widget's lower edge. With
    // a height of 500 and an offset of 60 the box starts at 74 and is 426 high. Holding the offset
    // at -14 or more keeps the top from leaving the widget.
    QPainterPath path;
    const double r = kSheetRadius;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + r);
    // Angles run anticlockwise from the right, so a sweep of -90 from 180 goes from the left edge
    // up to the top. The second arc goes on from 90 down to 0, the right edge; each arc's square
    // is 48 wide, twice the radius.
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom());
    path.closeSubpath();
    const Theme& theme = ThemeScope::of(this);
    // The shadow comes first, so that the surface covers whatever part of it falls inside the
    // outline.
    paintElevationShadow(p, path, withOpacity(theme.scheme.shadow, 0.5), 12);
    p.setPen(Qt::NoPen);
    p.setBrush(tokensAt(this).paper);
    p.drawPath(path);
}

// ----- the mark tile ------------------------------------------------------------------------------

VerseTileButton::VerseTileButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Tiles take their width from the row and not from their label, which is what makes equal
    // stretch give equal tiles. Their height then follows from that width through heightForWidth.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

VerseMarkButton::VerseMarkButton(MarkKind kind, const QString& label, QWidget* parent)
    : VerseTileButton(label, parent), kind_(kind) {}

QColor VerseMarkButton::colour() const {
    return markColour(kind_);
}

int VerseMarkButton::heightForWidth(int width) const {
    // The wrapping width and the limit of 2 lines must match those in paintEvent, or the label
    // would be painted with more or fewer lines than there is room for.
    const int lines = int(wrappedLines(text(), smallFont(this), width - 8, 2).size());
    // Padding, icon, gap, text and padding: one line gives 8 + 26 + 4 + 18 + 8 = 64, two give 82.
    return std::max(64, int(std::ceil(8 + 26 + 4 + lines * kSmallText * kServicesLineHeight + 8)));
}

QSize VerseMarkButton::sizeHint() const {
    return {72, heightForWidth(72)};
}

void VerseMarkButton::paintEvent(QPaintEvent*) {
    const ModeTokens& tokens = tokensAt(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(tokens.bg);
    p.drawRoundedRect(box, 14, 14);
    // Hover, keyboard focus and press share one tint laid over the ground, twice as strong while
    // pressed.
    if (isDown() || underMouse() || hasFocus()) {
        p.setBrush(withOpacity(tokens.ink, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(box, 14, 14);
    }
    const QFont font = smallFont(this);
    const QStringList lines = wrappedLines(text(), font, width() - 8, 2);
    const double content = 26 + 4 + lines.size() * kSmallText * kServicesLineHeight;
    // Icon and label are centred as one block, because the row can make a tile taller than it
    // asked for. A one-line tile stretched to 82 has 48 of content and starts it at 17; a two-line
    // one has 66 and starts at 8.
    const double top = (height() - content) / 2;
    paintIcon(p, QRectF(width() / 2.0 - 13, top, 26, 26), QStringLiteral("bookmark"), colour());
    // The text starts 30 below the icon's top: 26 of icon and a gap of 4.
    drawCentredLines(p, lines, font, tokens.ink, top + 30, width(), isRtl(this));
}

// ----- the share button ---------------------------------------------------------------------------

VerseShareButton::VerseShareButton(const QString& icon, const QString& label, QWidget* parent)
    : VerseTileButton(label, parent), icon_(icon) {}

int VerseShareButton::heightForWidth(int width) const {
    const int lines = int(wrappedLines(text(), smallFont(this), width - 8, 4).size());
    // One line gives 8 + 20 + 4 + 18 + 8 = 58 and four give 112. The 8 taken from the width and
    // the limit of 4 lines are the same as in paintEvent.
    return std::max(56, int(std::ceil(8 + 20 + 4 + lines * kSmallText * kServicesLineHeight + 8)));
}

QSize VerseShareButton::sizeHint() const {
    return {96, heightForWidth(96)};
}

void VerseShareButton::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    // Colour, edge and corner follow the theme's outlined buttons, so these tiles match the other
    // outlined rows; each value the theme leaves open has its own fallback.
    const QColor fg = theme.outlinedButton.foreground.value_or(theme.scheme.primary);
    const QColor edge = theme.outlinedButton.edge ? theme.outlinedButton.edge->colour : theme.scheme.outline;
    const double radius = theme.outlinedButton.radius.value_or(12);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path, so the box is drawn in by half a unit to keep the whole
    // ring inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The tint goes under the edge, which is drawn afterwards and keeps its full colour.
    if (isDown() || underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(fg, isDown() ? 0.14 : 0.08));
        p.drawRoundedRect(box, radius, radius);
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, radius, radius);
    const QFont font = smallFont(this);
    const QStringList lines = wrappedLines(text(), font, width() - 8, 4);
    const double content = 20 + 4 + lines.size() * kSmallText * kServicesLineHeight;
    // Centred as one block, as in the mark tile: two lines make 60 of content, so in a height of
    // 76 the icon starts at 8 and the text at 8 + 24 = 32.
    const double top = (height() - content) / 2;
    paintIcon(p, QRectF(width() / 2.0 - 10, top, 20, 20), icon_, fg);
    drawCentredLines(p, lines, font, fg, top + 24, width(), isRtl(this));
}

}  // namespace norvex
