#pragma once

// Arabic city names from ICU's time-zone names: a zone's exemplar city (the city a zone is named
// after, as CLDR spells it in each language).

#include <QString>

#include <memory>

namespace norvex::cities {

class IcuExemplars {
public:
    IcuExemplars();
    ~IcuExemplars();

    // The Arabic exemplar city of `zone` (after ICU's canonical id) when `latinName` is the
    // English exemplar city of that zone and the Arabic one holds an Arabic letter (format
    // characters removed, white space collapsed); else empty.
    QString arabicFor(const QString& latinName, const QString& zone) const;

    // "ICU 72.1 (CLDR 42)".
    static QString versionText();

private:
    struct Names;
    std::unique_ptr<Names> names_;
};

}  // namespace norvex::cities
