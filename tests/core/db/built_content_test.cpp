// The content database the build ships, read the way the program reads it.

#include "core/db/content/content_queries.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(BuiltContentDatabase, HoldsTheWholeMushaf) {
    const auto db = testing::openBuiltContentDatabase();
    const QList<SurahRow> surahList = testing::await(content::surahs(*db));
    const QList<AyahRow> verses = testing::await(content::allVerses(*db));
    ASSERT_EQ(surahList.size(), 114);
    ASSERT_EQ(verses.size(), 6236);
    EXPECT_EQ(verses.front().page, 1);
    EXPECT_EQ(verses.back().page, 604);
}

}  // namespace
}  // namespace norvex
