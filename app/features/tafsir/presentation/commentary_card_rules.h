#pragma once

// The decisions of a commentary card, as plain functions: the style its text is set in, whether
// it is stretched with kashida, its credit line and what it shares.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "core/settings/ui_enums.h"
#include "features/tafsir/data/commentary_providers.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

// The settings a commentary card follows; a change of any redraws the card.
struct CommentaryTextSettings {
    TafsirFont font = TafsirFont::naskh;
    double scale = 1.0;
    bool kashida = false;
    UiFont uiFont = UiFont::changa;
    bool operator==(const CommentaryTextSettings&) const = default;
};

struct CommentaryTextStyle {
    QStringList families{};
    double size = 16;
    double lineHeight = 1.6;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const CommentaryTextStyle&) const = default;
};

CommentaryTextStyle commentaryTextStyle(const CommentaryEditionRow& edition, const CommentaryTextSettings& settings);

// Kashida only for a right-to-left edition with the setting on.
bool usesKashida(const CommentaryEditionRow& edition, const CommentaryTextSettings& settings);

// The attribution, then the copy's date when the source has no version, or the version when the
// attribution does not already name it; none without credits.
std::optional<QString> creditLine(const std::optional<SourceRow>& credits, bool arabic);

// The commentary text, an empty line, the edition's name and the credit line when there is one.
QString commentaryShareText(const QString& text, const QString& editionName, const std::optional<QString>& credit);

}  // namespace norvex
