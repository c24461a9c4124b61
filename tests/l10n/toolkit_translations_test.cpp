/*
 * Checks that applying an interface language switches both Qt's default locale and the toolkit's
 * own texts, and that the texts return to English once the ToolkitTranslations object is
 * destroyed.
 */
#include "l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

class ToolkitTranslationsTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(saved_); }
    // Holds the default locale from before the test body; apply() changes it for the whole
    // process, so TearDown puts it back.
    QLocale saved_;
};

QString cancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST_F(ToolkitTranslationsTest, ToolkitTextsFollowTheInterfaceLanguage) {
    if (!QDir(ToolkitTranslations::defaultTranslationsDir()).exists(u"qtbase_ar.qm"_s))
        GTEST_SKIP() << "the toolkit's translations are not installed";
    {
        ToolkitTranslations translations;
        EXPECT_TRUE(translations.apply(AppLocale::ar));
        EXPECT_EQ(QLocale().language(), QLocale::Arabic);
        EXPECT_TRUE(cancel().front().script() == QChar::Script_Arabic) << cancel().toStdString();

        EXPECT_TRUE(translations.apply(AppLocale::en));
        EXPECT_EQ(QLocale().language(), QLocale::English);
        EXPECT_EQ(cancel(), u"Cancel"_s);

        // Leaves Arabic in place, so that the check after the scope can show the destructor
        // removing it.
        translations.apply(AppLocale::ar);
    }
    EXPECT_EQ(cancel(), u"Cancel"_s);  // gone with its owner
}

TEST_F(ToolkitTranslationsTest, MissingTranslationsLeaveTheToolkitInEnglish) {
    ToolkitTranslations translations(u"/nonexistent-translations"_s);
    EXPECT_FALSE(translations.apply(AppLocale::ar));
    // The locale changes even though no text could be loaded.
    EXPECT_EQ(QLocale().language(), QLocale::Arabic);
    EXPECT_EQ(cancel(), u"Cancel"_s);
}

}  // namespace
}  // namespace norvex
