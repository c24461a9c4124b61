/*
 * Builds a credit from a stored attribution row: ranges that are not a JSON array decode to the
 * empty set, while a malformed day throws FormatError.
 */
#include "features/khatma/domain/credit.h"

namespace norvex {

Credit Credit::fromRow(const SessionAttributionRow& row) {
    return Credit{.sessionUuid = row.sessionUuid,
                  .khatmaUuid = row.khatmaUuid,
                  .ranges = IntervalSet::decode(row.ranges),
                  .newWeight = row.newWeight,
                  .decidedBy = fromName(row.decidedBy, DecidedBy::automatic),
                  .undone = row.undone,
                  .day = Day::parse(row.day),
                  .at = row.at};
}

}  // namespace norvex
