/*
 * Works out the look of a commentary and the texts that go with it, without widgets or state of
 * its own. The card calls these functions again at each rebuild and share, so they take everything
 * they need as arguments.
 */
#include "features/tafsir/presentation/commentary_card_rules.h"

#include "core/ui/app_theme.h"
#include "core/ui/fonts/font_families.h"
#include "features/tafsir/presentation/commentary_card_texts.h"

namespace norvex {

CommentaryTextStyle commentaryTextStyle(const CommentaryEditionRow& edition, const CommentaryTextSettings& settings) {
    // A left-to-right edition takes only the scale from the settings and ignores both font
    // choices. Scale 1.5 gives size 24 here and 28.5 for a right-to-left edition.
    if (isLeftToRightEdition(edition))
        return {.families = {QString(fontfamily::ibmPlexSans)},
                .size = 16 * settings.scale,
                .lineHeight = 1.6,
                .direction = Qt::LeftToRight};
    const QString family =
        settings.font == TafsirFont::naskh ? QString(fontfamily::mushafNaskh) : uiFontFamily(settings.uiFont);
    return {.families = {family}, .size = 19 * settings.scale, .lineHeight = 1.9, .direction = Qt::RightToLeft};
}

bool usesKashida(const CommentaryEditionRow& edition, const CommentaryTextSettings& settings) {
    return settings.kashida && !isLeftToRightEdition(edition);
}

std::optional<QString> creditLine(const std::optional<SourceRow>& credits, bool arabic) {
    if (!credits) return std::nullopt;
    QStringList parts;
    if (!credits->attribution.isEmpty()) parts << credits->attribution;
    // The attribution is searched for the version as a plain substring: "Atlas v2" with version
    // "v2" stays as it is, while with version "3" it becomes "Atlas v2 · Version 3".
    if (!credits->version)
        parts << pickText(commentary_card_texts::copyOf, arabic) + credits->retrievedAt;
    else if (!credits->attribution.contains(*credits->version))
        parts << pickText(commentary_card_texts::version, arabic) + *credits->version;
    return parts.join(QStringLiteral(" · "));
}

QString commentaryShareText(const QString& text, const QString& editionName, const std::optional<QString>& credit) {
    QStringList lines{text, QString(), editionName};
    if (credit) lines << *credit;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace norvex
