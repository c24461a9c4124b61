/*
 * Builds the about screen as plain values: aboutMushafView walks its inputs in a fixed order,
 * hands them to one builder per kind of card and appends what they return. The builders that name
 * a source take its heading from the credits entry when there is one and from the input's own data
 * otherwise. Lines go in through addText and addLabelled, which drop empty values, so builders
 * pass on fields without testing them for emptiness. Nothing is kept between calls; the result
 * depends on the inputs, the localizations and the credits tables.
 */
#include "features/about/presentation/about_mushaf_view.h"

#include "features/about/presentation/about_mushaf_texts.h"
#include "features/mushaf/domain/source_credits.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace norvex {

namespace {

// An empty text adds no line. reciterPhotosCard relies on this when it decides from the lines
// whether there is a card at all.
void addText(AboutCard& card, const QString& text, AboutLineKind kind = AboutLineKind::text) {
    if (!text.isEmpty()) card.lines.append({text, kind});
}

// In Arabic the value is isolated and takes the direction of its first letter (left to right
// without one), so that a version such as "4.1-2" keeps its order after the Arabic label.
void addLabelled(AboutCard& card, const AppLocalizations& l10n, const BilingualText& label, const QString& value) {
    // The label goes together with its value, so a missing licence or version leaves no bare label
    // behind.
    if (value.isEmpty()) return;
    // U+2068 opens the isolate and U+2069 closes it. Both become part of the line's text, so
    // comparing an Arabic line with an expected one has to include them.
    const QString shown = l10n.isArabicLocale() ? QChar(0x2068) + value + QChar(0x2069) : value;
    card.lines.append({l10n.pick(label) + shown, AboutLineKind::text});
}

// The entry's title and publisher, else `title` and `publisher`.
AboutCard headedCard(const QString& id, const std::optional<SourceCredit>& entry, const QString& title,
                     const QString& publisher) {
    AboutCard card;
    card.id = id;
    // Title and publisher fall back separately: an entry with a title but an empty publisher still
    // takes `publisher` from the caller.
    card.title = entry && !entry->title.isEmpty() ? entry->title : title;
    card.subtitle = entry && !entry->publisher.isEmpty() ? entry->publisher : publisher;
    return card;
}

// The name follows the interface language. A matching row whose name in that language is empty
// does not end the search, and without a usable name, or while the reciters are not loaded, the id
// itself is shown as a number.
QString reciterName(const AboutInputs& in, qint64 id, const AppLocalizations& l10n) {
    if (in.reciters)
        for (const ReciterRow& r : *in.reciters) {
            if (r.id != id) continue;
            const QString& name = l10n.isArabicLocale() ? r.nameAr : r.nameEn;
            if (!name.isEmpty()) return name;
        }
    return l10n.numbers()(id);
}

AboutCard digitsCard(const AppLocalizations& l10n) {
    AboutCard card;
    card.id = QStringLiteral("about-digits");
    card.title = l10n.pick(about_texts::digitsTitle);
    addText(card, l10n.pick(about_texts::digitsParagraph));
    return card;
}

}  // namespace

EditionName editionNameOf(const QString& name) {
    // The language is the last pair of parentheses, without nested ones, at the very end. "Name
    // (Jr) (English)" gives "Name (Jr)" and "English", because the first group is greedy. "Name
    // ()" does not match and becomes all translator. The pattern is static so that it is compiled
    // once, not for each row.
    static const QRegularExpression form(QStringLiteral("^(.+\\S)\\s*\\(([^()]+)\\)$"));
    const QRegularExpressionMatch match = form.match(name.trimmed());
    if (!match.hasMatch()) return {name.trimmed(), QString()};
    return {match.captured(1).trimmed(), match.captured(2).trimmed()};
}

AboutCard sourceRowCard(const SourceRow& row, const AppLocalizations& l10n, const CommentaryEditionRow* edition) {
    const std::optional<SourceCredit> entry = sourceEntry(row.key, l10n.localeName());
    QString title = row.title;
    QString author = row.publisher;
    // Only a translation is renamed by its edition; an edition of another kind leaves the row's
    // own title and publisher. These are still just fallbacks, since headedCard prefers the
    // entry's non-empty texts.
    if (edition && edition->kind == u"translation") {
        const EditionName name = editionNameOf(l10n.isArabicLocale() ? edition->nameAr : edition->nameEn);
        if (!name.language.isEmpty()) title = l10n.pick(about_texts::translationInto).arg(name.language);
        if (!name.translator.isEmpty()) author = name.translator;
    }
    AboutCard card = headedCard(QStringLiteral("source-") + row.key, entry, title, author);
    if (row.version) addLabelled(card, l10n, about_texts::version, *row.version);
    // Unlike the title, the licence does not fall back on an empty text: once there is an entry
    // its licence is used, and an empty one drops the line. The credit below follows the same
    // rule.
    addLabelled(card, l10n, about_texts::license, entry ? entry->license : row.license);
    addText(card, row.url, AboutLineKind::address);
    addText(card, entry ? entry->credit : row.attribution);
    if (row.notice) addText(card, *row.notice, AboutLineKind::notice);
    return card;
}

AboutCard installedSourceCard(const InstalledSource& source, bool wholeVersion, const AppLocalizations& l10n) {
    const std::optional<SourceCredit> entry = sourceEntry(source.key, l10n.localeName());
    // Without an entry the source's key serves as the title and the subtitle stays empty.
    AboutCard card = headedCard(QStringLiteral("source-") + source.key, entry, source.key, QString());
    // The caller chooses the form of the version: aboutMushafView asks for the whole one for
    // commentaries and the short one for the extra sources.
    addLabelled(card, l10n, about_texts::version, wholeVersion ? source.version : shortVersion(source.version));
    addLabelled(card, l10n, about_texts::license, entry ? entry->license : source.license);
    addText(card, source.url, AboutLineKind::address);
    if (entry) addText(card, entry->credit);
    return card;
}

AboutCard modelCard(const ModelManifest& manifest, const std::optional<SourceCredit>& entry,
                    const AppLocalizations& l10n) {
    // Version, licence, further credits and attribution come from this combined credit, while the
    // heading and the credit line are taken from the entry directly. Without an entry the
    // manifest's id is the title.
    const ModelSourceCredit credit = modelSourceCredit(manifest, entry, l10n.localeName());
    AboutCard card = headedCard(QStringLiteral("source-recitation-model"), entry, manifest.id, QString());
    addLabelled(card, l10n, about_texts::installedVersion, credit.version);
    addLabelled(card, l10n, about_texts::license, credit.license);
    if (entry) addText(card, entry->credit);
    if (!credit.credits.isEmpty())
        addLabelled(card, l10n, about_texts::alsoCredited, credit.credits.join(l10n.pick(about_texts::listComma)));
    if (credit.attribution) addText(card, *credit.attribution, AboutLineKind::notice);
    return card;
}

std::optional<AboutCard> reciterPhotosCard(const AboutInputs& in, const AppLocalizations& l10n,
                                           const QList<ReciterPhotoCredit>& credits,
                                           const QList<qint64>& creativeCommons) {
    AboutCard card;
    card.id = QStringLiteral("about-photos");
    card.title = l10n.pick(about_texts::photosTitle);
    card.subtitle = l10n.pick(about_texts::photosSubtitle);
    // A shipped photo gives up to three lines in a row: the reciter, then author and licence, then
    // the page address. The lines carry no link to their reciter, so their order is what keeps
    // them together.
    for (const ReciterPhotoCredit& c : credits) {
        if (!in.shippedPhotos.contains(c.reciterId)) continue;
        addText(card, reciterName(in, c.reciterId, l10n));
        // A named author wins over the anonymous flag. With neither, the line holds the licence
        // alone, without a leading comma.
        const std::optional<QString> author = c.author      ? c.author
                                              : c.anonymous ? std::optional(l10n.pick(about_texts::unknownAuthor))
                                                            : std::nullopt;
        addText(card, author ? *author + l10n.pick(about_texts::listComma) + c.license : c.license);
        addText(card, c.pageUrl, AboutLineKind::address);
    }
    // These reciters have no details of their own and share one general text. An id present in
    // both lists would get lines from both loops.
    for (qint64 id : creativeCommons) {
        if (!in.shippedPhotos.contains(id)) continue;
        addText(card, reciterName(in, id, l10n));
        addText(card, l10n.pick(about_texts::creativeCommonsPhotos));
    }
    // The title and subtitle are already set here, so the lines are what tells whether any listed
    // photo ships.
    if (card.lines.isEmpty()) return std::nullopt;
    return card;
}

AboutCard adhkarCard(const QList<DhikrSource>& sources, const AppLocalizations& l10n) {
    AboutCard card;
    card.id = QStringLiteral("about-adhkar");
    card.title = l10n.pick(about_texts::adhkarTitle);
    // The licences are gathered first for the subtitle, in source order, and then repeated below
    // beside the version and address they belong to.
    QStringList licences;
    for (const DhikrSource& s : sources) licences.append(s.license);
    card.subtitle = licences.join(QStringLiteral("، "));
    for (const DhikrSource& s : sources) {
        addLabelled(card, l10n, about_texts::license, s.license);
        addLabelled(card, l10n, about_texts::version, shortVersion(s.commit));
        addText(card, s.url, AboutLineKind::address);
    }
    addText(card, l10n.pick(about_texts::beadClick));
    return card;
}

AboutCard adhanCard(const QList<Muezzin>& muezzins, const AppLocalizations& l10n) {
    AboutCard card;
    card.id = QStringLiteral("about-adhan");
    card.title = l10n.pick(about_texts::adhanTitle);
    card.subtitle = l10n.pick(about_texts::adhanLicence);
    addText(card, l10n.pick(about_texts::adhanParagraph));
    for (const Muezzin& m : muezzins)
        addText(card, m.name(l10n.isArabicLocale()) + QStringLiteral(" · ") + l10n.pick(about_texts::muezzinLicence));
    addText(card, l10n.pick(about_texts::adhanLicenceAddress), AboutLineKind::address);
    return card;
}

AboutCard citiesCard(const CityListSource& source, const AppLocalizations& l10n) {
    AboutCard card;
    card.id = QStringLiteral("about-cities");
    card.title = l10n.pick(about_texts::citiesTitle);
    // The three values are passed in one arg call, which replaces the markers in a single pass, so
    // a value that itself contains "%2" is not filled in again.
    addText(card, l10n.isEnglish()
                      ? QStringLiteral("City names and places from the %1 gazetteer (%2), under a Creative Commons "
                                       "licence, %3.")
                            .arg(source.name, source.domain, source.license)
                      : QStringLiteral("أسماء المدن ومواقعها من معجم %1 الجغرافي (%2)، تحت رخصة المشاع الإبداعي %3.")
                            .arg(source.name, source.domain, source.license));
    return card;
}

AboutView aboutMushafView(const AboutInputs& in, const AppLocalizations& l10n) {
    AboutView view;
    view.intro = l10n.pick(about_texts::intro);
    // A count that is absent, zero or negative leaves the review note unset.
    if (in.reviewCount && *in.reviewCount > 0) view.review = l10n.placesUnderReview(*in.reviewCount);
    if (in.sources)
        for (const SourceRow& row : *in.sources) {
            // The pointer refers into in.editions, which outlives this call's use of it. If
            // several editions share the source id, the last one is taken.
            const CommentaryEditionRow* edition = nullptr;
            if (in.editions)
                for (const CommentaryEditionRow& e : *in.editions)
                    if (e.sourceId == row.id) edition = &e;
            view.cards.append(sourceRowCard(row, l10n, edition));
        }
    // Gives the first installed source with the key, or null when it is not installed, in which
    // case the callers add no card.
    const auto installed = [&in](const QString& key) -> const InstalledSource* {
        for (const InstalledSource& s : in.installed)
            if (s.key == key) return &s;
        return nullptr;
    };
    for (const QString& key : aboutExtraSourceKeys()) {
        // The model's key is answered from in.model alone; an entry under that key in in.installed
        // is not looked at.
        if (key == kRecitationModelSourceKey) {
            if (in.model) view.cards.append(modelCard(*in.model, sourceEntry(key, l10n.localeName()), l10n));
        } else if (const InstalledSource* s = installed(key)) {
            view.cards.append(installedSourceCard(*s, false, l10n));
        }
    }
    for (const QString& key : aboutCommentarySourceKeys())
        if (const InstalledSource* s = installed(key)) view.cards.append(installedSourceCard(*s, true, l10n));
    if (std::optional<AboutCard> photos = reciterPhotosCard(in, l10n)) view.cards.append(std::move(*photos));
    if (in.adhkarSources) view.cards.append(adhkarCard(*in.adhkarSources, l10n));
    if (!in.muezzins.isEmpty()) view.cards.append(adhanCard(in.muezzins, l10n));
    if (in.cities) view.cards.append(citiesCard(*in.cities, l10n));
    // This card depends on no input, so the list holds at least one card even while everything
    // else is loading.
    view.cards.append(digitsCard(l10n));
    return view;
}

}  // namespace norvex
