/*
 * Turns a found verse into styled text and stacks it in a clickable card. `verseRuns` and
 * `plainVerseRuns` build the verse's string together with the positions of its highlights and end
 * mark, and a caller passes that result to `VerseCard` inside a `VerseCardSpec`. The constructor
 * lays out the header, then the optional verse and matched text, and last derives the accessible
 * texts from the same pieces.
 */
#include "features/search/presentation/verse_card.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/search_texts.h"

#include <QVBoxLayout>

namespace norvex {

namespace {

// The fallback list is explicitly empty, so this style names no second family for the verse.
TextStyle mushafStyle() {
    TextStyle style;
    style.size = 20;
    style.family = QString(fontfamily::uthmanicHafs);
    style.fallback = QStringList{};
    return style;
}

}  // namespace

// Ranges are {start, length} in UTF-16 units of the growing string. Words of 3 and 4 units with
// index 1 highlighted give the highlight {4, 4} and a marker starting at 9.
RunsTextSpec verseRuns(const CardWords& words, const QString& marker) {
    RunsTextSpec spec{.text = {}, .style = mushafStyle(), .lineHeight = 1.9, .direction = Qt::RightToLeft};
    for (qsizetype i = 0; i < words.words.size(); ++i) {
        // The start is the text's size before the word is added, so this must come before the
        // append; the following space stays outside the highlight.
        if (words.highlighted.contains(i)) spec.highlighted.append({int(spec.text.size()), int(words.words[i].size())});
        spec.text += words.words[i] + u' ';
    }
    spec.marker = {int(spec.text.size()), int(marker.size())};
    spec.text += marker;
    return spec;
}

RunsTextSpec plainVerseRuns(const QString& text, const QString& marker) {
    RunsTextSpec spec{.text = {}, .style = mushafStyle(), .lineHeight = 1.9, .direction = Qt::RightToLeft};
    spec.text = text + u' ';
    spec.marker = {int(spec.text.size()), int(marker.size())};
    spec.text += marker;
    return spec;
}

QString verseCardHeader(bool arabic, const QString& name, const QString& number) {
    return pickText(search_texts::surahPrefix, arabic) + name + QStringLiteral(" | ") + number;
}

// Spells out "verse" where `verseCardHeader` shows a bar, since this text is meant to be heard.
QString verseCardHeaderLabel(bool arabic, const QString& name, const QString& number) {
    return pickText(search_texts::surahPrefix, arabic) + name + pickText(search_texts::verseSeparator, arabic) + number;
}

VerseCard::VerseCard(const VerseCardSpec& spec, QWidget* parent) : CardButton(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    const Theme& theme = ThemeScope::of(parent ? parent : this);
    // Taken from the parent when there is one; it orients the header, while the verse and the
    // matched text carry directions of their own.
    const Qt::LayoutDirection direction = (parent ? parent : this)->layoutDirection();
    header_ = new RunsText({.text = spec.header,
                            .style = theme.text.labelLarge.withSize(13).withWeight(700),
                            .lineHeight = 1.4,
                            .direction = direction,
                            .colour = RunsColour::goldText,
                            .role = QAccessible::Heading},
                           this);
    header_->setAccessibleName(spec.headerLabel);
    column->addWidget(header_);
    // Without a verse `verse_` stays null, and so does what `verse()` returns.
    if (spec.verse) {
        verse_ = new RunsText(*spec.verse, this);
        column->addWidget(verse_);
    }
    // The edition's line and the matched text are created together or not at all, which is why
    // testing `matchedText_` alone is enough for the description.
    if (spec.matched) {
        column->addSpacing(2);
        column->addWidget(new HairLine(this));
        RunsTextSpec text;
        text.text = spec.matched->text;
        // Face, size, line height and direction follow the matched text's script, not the
        // interface language.
        if (spec.matched->leftToRight) {
            text.style.size = 14;
            text.style.family = QString(fontfamily::ibmPlexSans);
            text.lineHeight = 1.5;
            text.direction = Qt::LeftToRight;
        } else {
            text.style.size = 16;
            text.style.family = QString(fontfamily::mushafNaskh);
            text.lineHeight = 1.8;
            text.direction = Qt::RightToLeft;
        }
        // The line naming the edition runs the way its text does.
        matchedLine_ = new RunsText({.text = spec.matched->line,
                                     .style = theme.text.labelMedium.withSize(12).withWeight(600),
                                     .lineHeight = 1.4,
                                     .direction = text.direction,
                                     .colour = RunsColour::muted},
                                    this);
        column->addWidget(matchedLine_);
        matchedText_ = new RunsText(text, this);
        column->addWidget(matchedText_);
    }
    // One button for assistive technology: the header names it, the texts describe it.
    setAccessibleName(spec.headerLabel);
    // Parts are added in the order they appear on the card, one per line; a card with a header
    // alone gets an empty description.
    QStringList description;
    if (verse_) description << verse_->text();
    if (matchedText_) description << spec.matched->line << matchedText_->text();
    setAccessibleDescription(description.join(u'\n'));
}

}  // namespace norvex
