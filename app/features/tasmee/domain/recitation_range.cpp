/*
 * Checks recitation ranges and selects the verses they cover. Each operation visits the variant
 * with one lambda per kind of range. validate() looks at the fields alone, contains() tests a
 * single verse without validating, and versesIn() runs both over the index and then makes sure
 * that the end points of a verse range really exist.
 */
#include "features/tasmee/domain/recitation_range.h"

#include <initializer_list>

namespace norvex {

namespace {

// Joins several lambdas into one visitor. std::visit needs a handler for each alternative, so a
// new kind of range does not compile until every visitor here handles it.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Both bounds are allowed values. The lower one may come from another field: a range from surah 5
// to surah 2 reports toSurah with the bounds 5..114.
void checkBounds(const char* field, qint64 value, qint64 min, qint64 max) {
    if (value >= min && value <= max) return;
    const QString name = QString::fromLatin1(field);
    throw TasmeeRangeError(
        QStringLiteral("Invalid value: %1 must be in %2..%3, not %4").arg(name).arg(min).arg(max).arg(value), name, min,
        max);
}

// Orders verses by surah and then by number, provided numbers stay below 1000: 2:286 gives 2286,
// which comes before 3:1 with 3001.
qint64 verseKey(qint64 surah, qint64 ayah) {
    return surah * 1000 + ayah;
}

std::size_t mix(std::size_t seed, qint64 value) {
    return seed ^ (std::hash<qint64>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashOf(std::size_t kind, std::initializer_list<qint64> fields) {
    // Starting from the kind keeps ranges with equal numbers, such as juz 1 and surah 1, from
    // sharing a hash by design.
    std::size_t h = std::hash<std::size_t>{}(kind);
    for (const qint64 f : fields) h = mix(h, f);
    return h;
}

}  // namespace

HizbPartRange HizbPartRange::half(qint64 hizb, qint64 half) {
    return half == 2 ? HizbPartRange{hizb, 3, 4} : HizbPartRange{hizb, 1, 2};
}

HizbPartRange HizbPartRange::quarter(qint64 n) {
    // Quarter 7 gives q = 6 % 4 + 1 = 3 in hizb 6 / 4 + 1 = 2. Numbers outside 1..240 are not
    // refused here but give fields that validate() rejects: 241 gives hizb 61.
    const qint64 q = (n - 1) % 4 + 1;
    return HizbPartRange{(n - 1) / 4 + 1, q, q};
}

void RecitationRange::validate() const {
    std::visit(Overloaded{
                   [](const VerseRange& r) {
                       checkBounds("fromSurah", r.fromSurah, 1, 114);
                       // The start is checked before it serves as the lower bound of the end.
                       checkBounds("toSurah", r.toSurah, r.fromSurah, 114);
                       // 286 is the length of the longest surah. A number too high for its own
                       // surah passes here and is caught in versesIn().
                       checkBounds("fromAyah", r.fromAyah, 1, 286);
                       checkBounds("toAyah", r.toAyah, 1, 286);
                       // Since toSurah is at least fromSurah by now, this can only fail within one
                       // surah, as for 2:5..2:1.
                       if (verseKey(r.toSurah, r.toAyah) < verseKey(r.fromSurah, r.fromAyah))
                           throw TasmeeRangeError(QStringLiteral("The range ends before it starts"));
                   },
                   [](const PageRange& r) {
                       checkBounds("from", r.from, 1, 604);
                       checkBounds("to", r.to, r.from, 604);
                   },
                   [](const HizbPartRange& r) {
                       checkBounds("hizb", r.hizb, 1, 60);
                       checkBounds("fromQuarter", r.fromQuarter, 1, 4);
                       checkBounds("toQuarter", r.toQuarter, r.fromQuarter, 4);
                   },
                   [](const JuzRange& r) { checkBounds("juz", r.juz, 1, 30); },
                   [](const SurahRange& r) { checkBounds("surah", r.surah, 1, 114); },
               },
               kind_);
}

// The page case is deliberately wide: for pages 5..6 it also takes a verse that starts and ends on
// page 4, and buildExpectedWords then drops all its words.
bool RecitationRange::contains(const VerseIndexEntry& e) const {
    return std::visit(Overloaded{
                          [&](const VerseRange& r) {
                              const qint64 key = verseKey(e.surah, e.number);
                              return verseKey(r.fromSurah, r.fromAyah) <= key && key <= verseKey(r.toSurah, r.toAyah);
                          },
                          // The verse that starts on the page before `from` may end on `from`;
                          // its words are filtered by their own pages.
                          [&](const PageRange& r) { return r.from - 1 <= e.page && e.page <= r.to; },
                          [&](const HizbPartRange& r) {
                              // Turns a quarter within its hizb into one of the whole mushaf: hizb
                              // 7 has base 24, so its quarters 3..4 are 27..28.
                              const qint64 base = (r.hizb - 1) * 4;
                              return base + r.fromQuarter <= e.hizbQuarter && e.hizbQuarter <= base + r.toQuarter;
                          },
                          [&](const JuzRange& r) { return e.juz == r.juz; },
                          [&](const SurahRange& r) { return e.surah == r.surah; },
                      },
                      kind_);
}

QList<VerseIndexEntry> RecitationRange::versesIn(const QList<VerseIndexEntry>& index) const {
    validate();
    QList<VerseIndexEntry> entries;
    for (const VerseIndexEntry& e : index)
        if (contains(e)) entries.append(e);
    // The range 1:5..1:9 passes validate(), but surah 1 has seven verses, so its last verse is
    // never found. Without this check the range would be cut short silently.
    if (const auto* r = as<VerseRange>()) {
        bool first = false;
        bool last = false;
        for (const VerseIndexEntry& e : entries) {
            first = first || (e.surah == r->fromSurah && e.number == r->fromAyah);
            last = last || (e.surah == r->toSurah && e.number == r->toAyah);
        }
        if (!first || !last) throw TasmeeRangeError(QStringLiteral("No such verse: ") + text());
    }
    return entries;
}

QString RecitationRange::text() const {
    return std::visit(
        Overloaded{
            [](const VerseRange& r) {
                return QStringLiteral("VerseRange(%1:%2..%3:%4)")
                    .arg(r.fromSurah)
                    .arg(r.fromAyah)
                    .arg(r.toSurah)
                    .arg(r.toAyah);
            },
            [](const PageRange& r) { return QStringLiteral("PageRange(%1..%2)").arg(r.from).arg(r.to); },
            [](const HizbPartRange& r) {
                return QStringLiteral("HizbPartRange(%1, %2..%3)").arg(r.hizb).arg(r.fromQuarter).arg(r.toQuarter);
            },
            [](const JuzRange& r) { return QStringLiteral("JuzRange(%1)").arg(r.juz); },
            [](const SurahRange& r) { return QStringLiteral("SurahRange(%1)").arg(r.surah); },
        },
        kind_);
}

std::size_t RecitationRange::hash() const {
    // The variant's index stands for the kind, so reordering the alternatives of Kind changes the
    // hashes.
    const std::size_t kind = kind_.index();
    return std::visit(Overloaded{
                          [&](const VerseRange& r) {
                              return hashOf(kind, {r.fromSurah, r.fromAyah, r.toSurah, r.toAyah});
                          },
                          [&](const PageRange& r) {
                              return hashOf(kind, {r.from, r.to});
                          },
                          [&](const HizbPartRange& r) {
                              return hashOf(kind, {r.hizb, r.fromQuarter, r.toQuarter});
                          },
                          [&](const JuzRange& r) { return hashOf(kind, {r.juz}); },
                          [&](const SurahRange& r) { return hashOf(kind, {r.surah}); },
                      },
                      kind_);
}

}  // namespace norvex
