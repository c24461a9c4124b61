#pragma once

// One-line credits of the data sources this build carries, by source key (the `key` column of
// content.db's `source` table). The about screen, the player and the commentary screens print
// them. Only sources whose facts this build knows have an entry; any other key is shown as
// itself rather than credited with a guess.

#include <QString>
#include <QStringView>

#include <optional>

namespace norvex {

struct SourceCredit {
    QString credit;  // the one-line credit
    QString license;
    QString publisher;
    QString title;
    bool operator==(const SourceCredit&) const = default;
};

// The Arabic table when `language` is "ar", else the English one; none for an unknown key.
std::optional<SourceCredit> sourceEntry(QStringView key, QStringView language);

// The entry's credit (the key itself without an entry), followed by " · version " + version
// (" · الإصدار " in Arabic) when a version is given that the text does not already hold.
QString sourceCreditLine(QStringView key, QStringView language, const std::optional<QString>& version = std::nullopt);

}  // namespace norvex
