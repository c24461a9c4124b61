#pragma once

// The list tile of one place on the tajweed rule page: the words of the verse the rule touches,
// set in the mushaf face with the rule's letters in its colour, over the line "surah ayah ·
// page N". The words flow right to left whatever the interface language.

#include "core/settings/settings_enums.h"
#include "features/mushaf/data/tajweed/tajweed_places.h"
#include "features/share_image/domain/share_text_runs.h"

#include "core/ui/kit/look_cards.h"

#include <QColor>
#include <QList>
#include <QString>

namespace norvex {

class AppLocalizations;
class KitLabel;

// One token of the verse text that holds a coloured letter.
struct PlaceToken {
    QString text;
    bool verseEnd = false;  // the verse's last token
    qint64 firstWord = 1;   // the verse word number the token starts at
    bool operator==(const PlaceToken&) const = default;
};

// The tokens (the text split at single blanks, words numbered from 1 with countWords) that hold
// at least one of the letters' words. Rub el hizb signs and the end marker take no word number.
QList<PlaceToken> shownPlaceTokens(const QString& text, const QList<TajweedLetterMark>& letters);

// The place's letters in `colour`, mark-only letters kept as such.
QList<ShareTajweedLetter> placeLetters(const TajweedPlace& place, const QColor& colour);

// The place's page in the edition: madina1405 and shamarly have their own, every other edition
// shows the madina1441 page.
qint64 placePage(const TajweedPlace& place, MushafEdition edition);

// surah name + " " + ayah + " · page " + page, numbers in the interface's digits.
QString placeLine(const AppLocalizations& l10n, const QString& surahName, qint64 ayah, qint64 page);

// A card: a tap or Enter clicks it (the screen opens the verse).
class PlaceTile : public LookCard {
    Q_OBJECT
public:
    static constexpr double kFontSize = 24;
    static constexpr double kLineHeight = 1.8;
    static constexpr int kTokenSpacing = 14;
    static constexpr int kLineSpacing = 2;

    // `colour` is the rule's colour (the caller gives the mode's ink for a rule without one);
    // `ink` colours the rest of the words and mark-only letters, `marker` the verse-number glyph.
    PlaceTile(const TajweedPlace& place, const QColor& colour, const QColor& ink, const QColor& marker,
              const QString& line, QWidget* parent = nullptr);

    const TajweedPlace& place() const { return place_; }
    // The runs of each shown token, in text order.
    const QList<QList<TextRun>>& tokenRuns() const { return runs_; }
    QString line() const;
    void setLine(const QString& line);

    // The words wrap, so the card's height follows its width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    TajweedPlace place_;
    QList<QList<TextRun>> runs_;
    QWidget* content_ = nullptr;
    KitLabel* line_ = nullptr;
};

}  // namespace norvex
