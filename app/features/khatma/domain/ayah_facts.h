#pragma once

// What the plan arithmetic knows of one verse: where it stands in the mushaf and how long it is.

namespace norvex {

struct AyahFacts {
    int id = 0;  // 1..n in mushaf order
    int surah = 0;
    int ayah = 0;
    int page = 0;             // madina1441
    int page1405 = 0;         // madina1405
    int pageShamarly = 0;     // first page in shamarly
    int pageShamarlyEnd = 0;  // last page in shamarly (a long verse may run over several)
    int juz = 0;
    int hizbQuarter = 0;  // 1..240
    int letters = 0;      // size of the verse for weighting
    bool operator==(const AyahFacts&) const = default;
};

}  // namespace norvex
