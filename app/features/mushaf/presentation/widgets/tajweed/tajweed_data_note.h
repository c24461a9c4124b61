#pragma once

// The note on where the tajweed rule data comes from, shared by the colour key, the settings
// card and the rule pages. Only data this build carries is credited: when the content
// database's sources hold the tajweed data set, the note names its title, attribution and
// licence before the data's caveats; without it the note says that no tajweed data is bundled.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/ui/kit/kit_label.h"

#include <QList>

#include <optional>

namespace norvex {

class AppLocalizations;

// The source row of the tajweed data set: the first row whose key names tajweed.
std::optional<SourceRow> tajweedSourceOf(const QList<SourceRow>& sources);

QString tajweedDataNote(const AppLocalizations& l10n, const std::optional<SourceRow>& source);

// A label showing the note for the content database's sources: empty until they are read, the
// note without a credit when they cannot be read.
class TajweedDataNote : public KitLabel {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "tajweed-data-note";

    TajweedDataNote(ProviderContainer& container, const AppLocalizations& l10n,
                    std::function<TextStyle(const Theme&)> style, QWidget* parent = nullptr);
};

}  // namespace norvex
