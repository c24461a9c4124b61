/*
 * Finds the build's outputs from the place of the built content database and lends its text and
 * the font to the page builder's tests. Both are loaded on first use and then kept until the
 * program ends.
 */
#include "tools/page_builder/page_fixture.h"

#include "fixtures/db/real_content.h"

#include <QDir>
#include <QFileInfo>

namespace norvex::testing {

using namespace page_builder;

// Goes through the pages in order, so a range may run across a page break; verses that do not
// exist are simply left out.
QList<PageVerse> PageBuilderFixture::verses(qint64 surah, qint64 from, qint64 to) const {
    QList<PageVerse> out;
    for (const QList<PageVerse>& p : text.pages)
        for (const PageVerse& v : p)
            if (v.surah == surah && v.number >= from && v.number <= to) out.append(v);
    return out;
}

namespace {

// build/tools/content_builder/content.db -> build/
QDir buildDir() {
    QDir dir = QFileInfo(builtContentDatabasePath()).absoluteDir();
    dir.cdUp();
    dir.cdUp();
    return dir;
}

}  // namespace

QString builtPagesDir() {
    return buildDir().filePath(QStringLiteral("bin/assets/pages/hafs-1441"));
}

QString quranFontFile() {
    return buildDir().filePath(QStringLiteral("bin/assets/fonts/amiri/AmiriQuran.ttf"));
}

const PageBuilderFixture& pageBuilderFixture() {
    // Font and text must outlive the fixture, which only refers to them, so they are static too.
    // The font is not const because the fixture hands it out for changing.
    static PageFont font(quranFontFile());
    static const PageText text = [] {
        auto db = sql::SqliteConnection::open(builtContentDatabasePath(), {sql::OpenMode::readOnly, false});
        return readPageText(*db);
    }();
    static const PageBuilderFixture fixture{font, text};
    return fixture;
}

}  // namespace norvex::testing
