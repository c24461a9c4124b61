/*
 * Checks the note that tells readers where the tajweed places come from, or that they are not
 * included. The text is tested first as a function of the language and the source rows, using
 * made-up rows in place of a real database. Then the settings card and the key are opened in one
 * window to see that both read their note from the content database behind the container.
 */
#include "features/mushaf/presentation/widgets/tajweed/tajweed_data_note.h"

#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "features/settings/presentation/tajweed_settings_card.h"
#include "l10n/app_localizations.h"

#include "tajweed_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::settle;

// Everything but the id and the key is the same for each row, so the expected notes can quote the
// title, attribution and licence word for word.
SourceRow source(qint64 id, const QString& key) {
    return SourceRow{.id = id,
                     .key = key,
                     .title = QStringLiteral("Fixture tajweed places"),
                     .publisher = QStringLiteral("Fixture Author"),
                     .version = std::nullopt,
                     .license = QStringLiteral("CC BY 4.0"),
                     .url = QStringLiteral("https://example.invalid/tajweed"),
                     .attribution = QStringLiteral("Tajweed places by Fixture Author"),
                     .notice = std::nullopt,
                     .sha256 = QStringLiteral("00"),
                     .retrievedAt = QStringLiteral("2026-01-01")};
}

SourceRow quranText() {
    // Attribution and licence are those of the tajweed row. A note that credited this row would
    // still look plausible, which is why a list with it alone must give the "not included" text.
    SourceRow row = source(1, QStringLiteral("quran-json"));
    row.title = QStringLiteral("The Quran in Uthmani script");
    return row;
}

struct NoteCase {
    AppLocale language;
    QList<SourceRow> sources;
    QString expected;
};

TEST(TajweedDataNote, CreditsOnlyATajweedSourceRow) {
    // The tajweed row comes second, so taking the first row of the list would fail.
    const QList<SourceRow> withTajweed{quranText(), source(7, QStringLiteral("quran-tajweed"))};
    // Only the sentences around the source's details are translated. The title, attribution and
    // licence appear in the Arabic note exactly as the row has them.
    const NoteCase cases[] = {
        {AppLocale::en, {}, QStringLiteral("Tajweed colours and their places are not included in this version.")},
        {AppLocale::en, {quranText()}, QStringLiteral("Tajweed colours and their places are not included in this version.")},
        {AppLocale::ar, {quranText()}, QStringLiteral("ألوان التجويد ومواضعها غير متوفرة في هذا الإصدار.")},
        {AppLocale::en, withTajweed,
         QStringLiteral("Where each rule applies comes from “Fixture tajweed places”. Tajweed places by Fixture "
                        "Author. Licence: CC BY 4.0. It is machine-generated and not yet reviewed by a qualified "
                        "reader. A letter’s place inside its word is estimated, and in the Shamarly edition some "
                        "word bounds are estimated too.")},
        {AppLocale::ar, withTajweed,
         QStringLiteral("مواضع الأحكام مأخوذة من «Fixture tajweed places». Tajweed places by Fixture Author. "
                        "الرخصة: CC BY 4.0. البيانات مولّدة آليا ولم يراجعها متخصص بعد. وموضع الحرف داخل الكلمة "
                        "تقديري، وفي الشمرلي حدود بعض الكلمات تقديرية أيضا.")},
    };
    for (const NoteCase& c : cases) {
        // The expected text serves as the row's name in a failure message.
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(tajweedDataNote(lookupAppLocalizations(c.language), tajweedSourceOf(c.sources)), c.expected);
    }
}

// The key and the settings card show the note of the content database they are given.
TEST(TajweedDataNote, KeyAndCardFollowTheContentDatabase) {
    // The two runs differ only in the extra source row, so any change in the note comes from the
    // database.
    for (const bool withSource : {false, true}) {
        SCOPED_TRACE(withSource ? "with a tajweed source" : "without");
        QList<SourceRow> sources{quranText()};
        if (withSource) sources.append(source(7, QStringLiteral("quran-tajweed")));
        test::TajweedHarness h(MushafEdition::madina1441, sources);
        (void)h.settings().setTajweedColors(true);
        auto w = test::tajweedWindow(false, ThemeModeId::light);
        auto* card = new TajweedSettings(h.container, w.get());
        w->layout()->addWidget(card);
        w->show();
        (void)showTajweedLegend(w.get(), h.container);
        // The search goes through all descendants of the window, so the key has to open inside it
        // to be found next to the card.
        const QList<TajweedDataNote*> notes = w->findChildren<TajweedDataNote*>();
        ASSERT_EQ(notes.size(), 2);  // one in the card, one in the key
        for (TajweedDataNote* note : notes) {
            // The sources are read asynchronously and a note is empty until they arrive, so its
            // text can't be checked right away.
            ASSERT_TRUE(test::waitFor([&] { return !note->text().isEmpty(); }));
            EXPECT_EQ(note->text().contains(QStringLiteral("Fixture tajweed places")), withSource);
            // The row's key is an internal name and must not appear in what the reader sees, with
            // or without the source.
            EXPECT_EQ(note->text().contains(QStringLiteral("quran-tajweed")), false);
            // Checked in both directions: the "not included" text has to be there without a source
            // and gone with one.
            EXPECT_EQ(note->text() == QStringLiteral("Tajweed colours and their places are not included in this version."), !withSource);
        }
    }
}

}  // namespace
}  // namespace norvex
