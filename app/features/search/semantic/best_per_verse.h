#pragma once

#include "features/search/semantic/meaning_searcher.h"

#include <QList>

namespace norvex {

// True when score `a` ranks strictly above `b`. A score that is not finite ranks below every
// finite one, so a broken value can neither reach the top nor upset a sort.
bool ranksAbove(double a, double b);

// The best hit of each verse, best first, at most `limit` of them. A later hit of a verse
// replaces the kept one only with a strictly higher score; equal scores keep the order in which
// their verses first appeared, so the same hits always give the same list.
QList<MeaningHit> bestPerVerse(const QList<MeaningHit>& hits, int limit);

}  // namespace norvex
