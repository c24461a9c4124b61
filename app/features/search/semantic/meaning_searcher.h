#pragma once

// What search by meaning answers, whichever engine answers it: the sentence encoder over an
// installed meaning pack, or the keyword index over the commentary texts while there is none.

#include <QFuture>
#include <QList>
#include <QString>

namespace norvex {

// One result: the verse, the commentary edition whose text matched and how well (higher is
// better; a similarity for the encoder, a keyword score for the index).
struct MeaningHit {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 sourceId = 0;
    double score = 0;
    bool operator==(const MeaningHit&) const = default;
};

class MeaningSearcher {
public:
    virtual ~MeaningSearcher() = default;
    // At most `limit` hits, best first, one per verse.
    virtual QFuture<QList<MeaningHit>> search(const QString& query, int limit) = 0;
};

}  // namespace norvex
