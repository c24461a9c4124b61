#pragma once

// The body of the meaning mode: the pack offer while the meaning pack is missing, the notes on
// the searcher's state, the help text for a query too short to search, and the results of the
// current searcher, one card per verse with the text that matched.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/search/semantic/meaning_searcher.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvex {

class LiveLine;
class PackCard;
class ProgressRing;
class ResultList;
class VerseCard;

// At most 50 hits of the current searcher for a trimmed query, best first; discarded once no
// screen watches it.
QFuture<QList<MeaningHit>> meaningResultsOf(Ref& ref, const QString& trimmedQuery);
inline const Family<QFuture<QList<MeaningHit>>, QString> meaningResultsProvider{
    "meaningResultsProvider", &meaningResultsOf, Lifetime::autoDispose};
inline constexpr int kMeaningLimit = 50;

// A short status with its icon, read out when its text changes.
class MeaningNote : public QWidget {
    Q_OBJECT
public:
    MeaningNote(const QString& icon, QWidget* parent = nullptr);
    void setText(const QString& text);
    LiveLine* line() const { return line_; }

private:
    LiveLine* line_;
};

// What a meaning card shows of its hit, as far as it is known.
struct MeaningCardParts {
    QString surahName;                            // empty while the surahs load
    std::optional<AyahRow> verse;                 // none while the verses load
    std::optional<CommentaryEditionRow> edition;  // none when the hit's source is no edition
    std::optional<QString> matchedText;           // none when the verse has no text of that edition
};

class MeaningResultCard : public QWidget {
    Q_OBJECT
public:
    MeaningResultCard(const MeaningHit& hit, const MeaningCardParts& parts, std::function<void()> open,
                      QWidget* parent = nullptr);
    const MeaningHit& hit() const { return hit_; }
    VerseCard* card() const { return card_; }
    // Shows what is known now in place of what was shown.
    void setParts(const MeaningCardParts& parts);

private:
    MeaningHit hit_;
    std::function<void()> open_;
    VerseCard* card_ = nullptr;
};

class MeaningResults : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(qint64 surah, qint64 ayah)>;
    MeaningResults(ProviderContainer& container, Open open, QWidget* parent = nullptr);

    void setQuery(const QString& query);
    const QString& query() const { return query_; }

    PackCard* packCard() const { return packCard_; }
    MeaningNote* couldNotOpen() const { return couldNotOpen_; }
    MeaningNote* preparing() const { return preparing_; }
    QWidget* help() const { return help_; }
    ProgressRing* spinner() const { return spinner_; }
    MeaningNote* error() const { return error_; }
    LiveLine* summary() const { return summary_; }
    // The cards built now (those in view), in list order.
    QList<MeaningResultCard*> cards() const;

private:
    enum class Load { loading, ready, failed };
    void followSearcher();
    void followResults();
    void refresh();
    void showCards();
    MeaningCardParts partsOf(const MeaningHit& hit) const;
    void askCommentary(const MeaningHit& hit);

    ProviderContainer& container_;
    Open open_;
    QString query_;
    QString key_;  // the trimmed query the results are for

    Load searcherLoad_ = Load::loading;
    bool encoder_ = false;
    quint64 searcherTurn_ = 0;
    Load resultsLoad_ = Load::loading;
    QString resultsError_;
    QList<MeaningHit> hits_;
    quint64 resultsTurn_ = 0;

    std::optional<QList<SurahRow>> surahs_;
    std::optional<QHash<VerseKey, AyahRow>> verses_;
    std::optional<QList<CommentaryEditionRow>> editions_;
    QHash<VerseKey, QMap<qint64, CommentaryRow>> commentaries_;

    Subscription installed_;
    Subscription searcher_;
    Subscription results_;

    ResultList* list_ = nullptr;
    QWidget* spinnerBox_ = nullptr;
    PackCard* packCard_ = nullptr;
    MeaningNote* couldNotOpen_ = nullptr;
    MeaningNote* preparing_ = nullptr;
    QWidget* help_ = nullptr;
    ProgressRing* spinner_ = nullptr;
    MeaningNote* error_ = nullptr;
    LiveLine* summary_ = nullptr;
    QList<QPointer<MeaningResultCard>> cards_;
};

}  // namespace norvex
