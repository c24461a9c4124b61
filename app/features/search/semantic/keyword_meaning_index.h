#pragma once

// Search by meaning while no meaning pack can be used: an inverted index over the commentary
// texts, one document per edition and verse, scored with Okapi BM25 (k1 1.2, b 0.75). Query
// words are reduced to a stem by stripping at most one conjunction, one preposition and the
// article, and the stem is matched as a prefix of every form of every indexed word, so a word
// also finds its forms with those prefixes attached. Built once (off the UI thread: it reads
// every text) and only read afterwards, so one index may be searched from any thread.

#include "features/search/semantic/meaning_searcher.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace norvex {

// One text of one edition for one verse.
struct MeaningDocument {
    qint64 ayah = 0;
    qint64 sourceId = 0;
    qint64 surah = 0;
    QString text;
    bool operator==(const MeaningDocument&) const = default;
};

class KeywordMeaningIndex : public MeaningSearcher {
public:
    explicit KeywordMeaningIndex(const QList<MeaningDocument>& documents);

    // Answers at once with hits(query, limit).
    QFuture<QList<MeaningHit>> search(const QString& query, int limit) override;
    // The best document of each verse, best first, at most `limit` (the screens ask for 50).
    QList<MeaningHit> hits(QStringView query, int limit) const;

    // The kept words of a text in text order: lower-cased and normalised, cut at every run of
    // characters that are not letters, without pieces shorter than two characters and stop words.
    static QStringList tokens(QStringView text);
    // The word, then each shorter form after stripping the first fitting prefix of each group in
    // turn (conjunction, preposition, article), leaving at least three characters.
    static QStringList variants(const QString& word);

    qsizetype documentCount() const { return qsizetype(documents_.size()); }
    qsizetype termCount() const { return terms_.size(); }

private:
    struct Posting {
        int document = 0;
        int count = 0;  // occurrences of the term in the document
    };
    struct Place {
        qint64 sourceId = 0;
        qint64 surah = 0;
        qint64 ayah = 0;
    };
    // Every variant of every term with the term's id, sorted by variant text, so the terms one of
    // whose variants begins with a stem form one contiguous run.
    struct VariantEntry {
        QString text;
        int term = 0;
    };

    std::vector<int> termsMatching(const QString& stem) const;

    QHash<QString, int> terms_;
    std::vector<std::vector<Posting>> postings_;
    std::vector<Place> documents_;
    std::vector<int> lengths_;
    qint64 totalLength_ = 0;
    std::vector<VariantEntry> variants_;
};

}  // namespace norvex
