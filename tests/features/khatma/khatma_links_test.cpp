/*
 * Checks how links of the norvex scheme become locations inside the app. The tests create plans,
 * record readings and then ask the service for the route of a link, because a link that continues
 * a plan depends on how far its reading has come. Page numbers may also be converted between
 * editions, for which the index gets a made-up shamarly column. A link whose plan or page is not
 * accepted leads to the /khatma screen instead of an error.
 */
#include "features/khatma/plan_service_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

// The built index with a shamarly column made up for the test: shamarly page k holds madina1441
// pages 2k-1 and 2k.
QuranIndex indexWithShamarly() {
    QList<AyahFacts> facts = testing::builtQuranIndex().verses();
    // Integer division pairs the pages: 19 gives 20 / 2 = 10 and 20 gives 21 / 2 = 10. Start and
    // end are the same, so no verse runs over two shamarly pages.
    for (AyahFacts& f : facts) f.pageShamarly = f.pageShamarlyEnd = (f.page + 1) / 2;
    return QuranIndex::fromFacts(facts);
}

// The location without its "&v=" counter.
QString stable(const QString& location) {
    // The pattern is tied to the end of the text, so just a closing counter is removed.
    static const QRegularExpression counter(QStringLiteral("&v=\\d+$"));
    return QString(location).remove(counter);
}

class PlanLinksTest : public ::testing::Test, protected testing::PlanServiceWorld {
protected:
    // The index is replaced while the world is being built, so the service works with the shamarly
    // column from its first use.
    PlanLinksTest()
        : testing::PlanServiceWorld(
              {overrideValue(quranIndexProvider, QtFuture::makeReadyFuture(indexWithShamarly()))}) {}

    // Without an entry the link itself decides which entry point the location names.
    QString route(const QString& link, std::optional<EntryPoint> entry = std::nullopt) {
        return *awaitFuture(service().routeForLink(QUrl(link), entry));
    }
    // The made-up column leaves the madina1441 pages as they are, so the unchanged index gives the
    // right page.
    int pageOfVerse(int id) { return testing::builtQuranIndex().madina1441().startPageOf(id); }
};

TEST_F(PlanLinksTest, EveryHostOpensItsLocation) {
    const Khatmah primary = plan();
    const Khatmah done = plan(CountingMode::automatic, 1, 7);
    // This reading also covers verses 1 to 7 and so completes `done`, which is why that plan has
    // to be created first.
    read(QStringLiteral("s"), IntervalSet::range(1, 300));  // the primary plan's position is verse 301
    const Khatmah gone = plan();
    awaitFuture(service().deleteKhatmah(gone.uuid));
    const QString position = QString::number(pageOfVerse(301));
    const QString u = primary.uuid;

    struct Case {
        QString link;
        QString location;
    };
    // Verse numbers run from 1 to 6236, so ayah=0 and ayah=6237 fall back to the plan's position.
    // A page given in shamarly opens at the first madina1441 page it holds: 2 * 10 - 1 = 19. With
    // an unknown edition name the page number is taken as it stands.
    const std::vector<Case> cases{
        {"norvex://khatmat", "/khatma"},
        {"norvex://hifz", "/hifz?tab=goals"},
        {"norvex://hifz/goals", "/hifz?tab=goals"},
        {"norvex://khatmah/" + u, "/khatma?plan=" + u},
        {"norvex://khatmah/" + u + "/continue", "/mushaf?page=" + position + "&entry=khatmahContinue"},
        {"norvex://khatmah/" + done.uuid + "/continue", "/khatma"},  // completed
        {"norvex://khatmah/" + gone.uuid + "/continue", "/khatma"},  // deleted
        {"norvex://khatmah/" + u + "/extra", "/khatma"},
        {"norvex://khatmah", "/khatma"},
        {"norvex://reader?plan=" + u, "/mushaf?page=" + position + "&entry=khatmahContinue"},
        {"norvex://reader?ayah=0", "/mushaf?page=" + position + "&entry=khatmahContinue"},
        {"norvex://reader?ayah=6237", "/mushaf?page=" + position + "&entry=khatmahContinue"},
        {"norvex://reader?ayah=300", "/mushaf?page=" + QString::number(pageOfVerse(300)) + "&entry=khatmahContinue"},
        {"norvex://khatma?page=5", "/mushaf?page=5&entry=notification"},
        {"norvex://khatma?page=5&homeWidget=1", "/mushaf?page=5&entry=widget"},
        {"norvex://action/x?page=5", "/mushaf?page=5&entry=widget"},
        {"norvex://khatma?page=10&edition=shamarly", "/mushaf?page=19&entry=notification"},
        {"norvex://khatma?page=10&edition=nowhere", "/mushaf?page=10&entry=notification"},
        {"norvex://khatma", "/khatma"},
        // Forged input.
        {"norvex://khatmah/not-a-uuid/continue", "/khatma"},
        {"norvex://khatmah/..%2F..%2Fsettings", "/khatma"},
        {"norvex://reader?plan=x%26page%3D1", "/khatma"},
        {"norvex://khatma?page=0", "/khatma"},
        {"norvex://khatma?page=605", "/khatma"},
        {"norvex://khatma?page=5%26entry%3Dhome", "/khatma"},
        {"norvex://khatma?page=1e3", "/khatma"},
        {"norvex://khatma?page=99999999999", "/khatma"},
        {"norvex://khatma?page=303&edition=shamarly", "/khatma"},  // shamarly has 302 pages here
    };
    for (const Case& c : cases) EXPECT_EQ(stable(route(c.link)), c.location) << c.link.toStdString();
    // The entry point passed by the caller takes precedence over the one the link implies.
    EXPECT_EQ(stable(route("norvex://khatmah/" + u + "/continue", EntryPoint::home)),
              "/mushaf?page=" + position + "&entry=home");
}

TEST_F(PlanLinksTest, WithoutAPlanOnlyAVerseLeadsToTheReader) {
    // With no plan there is no position to fall back on, so a missing or unreadable verse ends at
    // the plan screen.
    EXPECT_EQ(route("norvex://reader"), QStringLiteral("/khatma"));
    EXPECT_EQ(route("norvex://reader?ayah=abc"), QStringLiteral("/khatma"));
    EXPECT_EQ(stable(route("norvex://reader?ayah=300")),
              "/mushaf?page=" + QString::number(pageOfVerse(300)) + "&entry=khatmahContinue");
}

TEST_F(PlanLinksTest, PagesFollowTheEditionBeingRead) {
    useEdition(MushafEdition::shamarly);
    // The link counts in madina1441 pages while shamarly is being read, so page 19 opens as 10.
    EXPECT_EQ(stable(route("norvex://khatma?page=19")), QStringLiteral("/mushaf?page=10&entry=notification"));
    // The other direction gives two pages, since one shamarly page holds two of madina1441.
    EXPECT_EQ(awaitFuture(service().pagesInEdition(10, MushafEdition::shamarly, MushafEdition::madina1441)),
              (QList<int>{19, 20}));
    // Without a mapping between the editions the list is empty; the same edition on both sides, as
    // in the next check, needs none.
    EXPECT_EQ(awaitFuture(service().pagesInEdition(7, MushafEdition::warsh, MushafEdition::madina1441)), QList<int>());
    EXPECT_EQ(awaitFuture(service().pagesInEdition(7, MushafEdition::warsh, MushafEdition::warsh)), QList<int>{7});
}

TEST_F(PlanLinksTest, TwoContinueLinksOpenAsNewLocations) {
    const Khatmah k = plan();
    const QString link = "norvex://khatmah/" + k.uuid + "/continue";
    const QString first = route(link);
    const QString second = route(link);
    // Just the counter differs. It makes a repeated link a new location although it leads to the
    // same page.
    EXPECT_NE(first, second);
    EXPECT_EQ(stable(first), stable(second));
}

TEST(PlanLinkEntry, TheLinkNamesItsEntryPoint) {
    struct Case {
        const char* link;
        EntryPoint entry;
    };
    // The homeWidget parameter counts even without a value and outweighs the host. A path without
    // the scheme gives `other`, even if it looks like a known screen.
    for (const Case& c : std::vector<Case>{{"norvex://khatmat?homeWidget", EntryPoint::widget},
                                           {"norvex://action/khatma", EntryPoint::widget},
                                           {"norvex://khatmah/x", EntryPoint::khatmahContinue},
                                           {"norvex://reader", EntryPoint::khatmahContinue},
                                           {"norvex://khatma", EntryPoint::notification},
                                           {"norvex://hifz", EntryPoint::other},
                                           {"/khatma?page=2", EntryPoint::other}})
        EXPECT_EQ(entryPointOfLink(QUrl(QString::fromLatin1(c.link))), c.entry) << c.link;
}

}  // namespace
}  // namespace norvex
