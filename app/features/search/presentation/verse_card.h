#pragma once

// The card of one found verse, shared by the words and root results and the meaning results: a
// header naming the verse, the verse itself in the mushaf face with its matched words on the
// highlight colour, and, for a meaning result, the text that matched with the name of its
// edition. The whole card is one button that opens the verse.

#include "features/search/presentation/card_button.h"
#include "features/search/presentation/runs_text.h"
#include "features/search/presentation/search_rules.h"

#include <QString>

#include <optional>

namespace norvex {

// The verse's words, one space after each, then its end mark: the text and its runs.
RunsTextSpec verseRuns(const CardWords& words, const QString& marker);
// A whole verse text followed by one space and its end mark, without highlights.
RunsTextSpec plainVerseRuns(const QString& text, const QString& marker);

struct MatchedText {
    QString line;  // "Matched in: " and the edition's name
    QString text;
    bool leftToRight = false;
};

struct VerseCardSpec {
    QString header;       // "Surah <name> | <n>"
    QString headerLabel;  // "Surah <name>, verse <n>"
    std::optional<RunsTextSpec> verse{};
    std::optional<MatchedText> matched{};
};

class VerseCard : public CardButton {
    Q_OBJECT
public:
    explicit VerseCard(const VerseCardSpec& spec, QWidget* parent = nullptr);

    RunsText* header() const { return header_; }
    RunsText* verse() const { return verse_; }
    RunsText* matchedLine() const { return matchedLine_; }
    RunsText* matchedText() const { return matchedText_; }

private:
    RunsText* header_ = nullptr;
    RunsText* verse_ = nullptr;
    RunsText* matchedLine_ = nullptr;
    RunsText* matchedText_ = nullptr;
};

// The header texts of a verse card in the interface language: name may be empty while the
// surah names load.
QString verseCardHeader(bool arabic, const QString& name, const QString& number);
QString verseCardHeaderLabel(bool arabic, const QString& name, const QString& number);

}  // namespace norvex
