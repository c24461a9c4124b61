/*
 * Checks the reciter avatar from its parts to its pixels: which picture an id leads to, which
 * initials a name gives, and whether their colour can be read on the accent disc. The last two
 * tests grab a real widget over a temporary asset folder, one empty and one holding a picture
 * drawn by the test, and probe single pixels of the result.
 */
#include "features/audio/presentation/widgets/reciter_avatar.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/norvex_tokens.h"

#include <QAccessible>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(ReciterAvatar, SharedPicturesFollowTheIdMap) {
    // Several ids can share one picture: 101, 111 and 121 all lead to that of 2, while 2 and 7
    // lead to their own.
    const std::pair<qint64, const char*> cases[] = {
        {101, "assets/reciters/2.webp"}, {111, "assets/reciters/2.webp"},   {121, "assets/reciters/2.webp"},
        {106, "assets/reciters/3.webp"}, {131, "assets/reciters/112.webp"}, {2, "assets/reciters/2.webp"},
        {7, "assets/reciters/7.webp"},
    };
    for (const auto& [id, asset] : cases) EXPECT_EQ(reciterAvatarAsset(id), asset) << id;
}

TEST(ReciterAvatar, InitialsAreTheFirstCharactersOfTheFirstTwoWords) {
    // The name is cut at any run of white space, so extra blanks, tabs and line ends add no empty
    // words. Taking single QChars would break the later rows: the waving hand with its skin tone
    // is four UTF-16 units.
    const std::pair<QString, QString> cases[] = {
        {"Hamza", "H"},
        {"Hamza Khalil", "HK"},
        {"Hamza Khalil Nasser Omar", "HK"},
        {"  Hamza   Khalil  ", "HK"},
        {"\tHamza\nKhalil", "HK"},
        {"", ""},
        {"   ", ""},
        // A letter with a combining mark, an emoji with a skin-tone modifier: whole characters.
        {QString::fromUtf8("e\u0301lan Noor"), QString::fromUtf8("e\u0301N")},
        {QString::fromUtf8("\U0001F44B\U0001F3FD Wave"), QString::fromUtf8("\U0001F44B\U0001F3FD") + "W"},
        {QString::fromUtf8("\u0639\u064F\u0645\u0631 \u0633\u0627\u0644\u0645"),
         QString::fromUtf8("\u0639\u064F\u0633")},
    };
    for (const auto& [name, initials] : cases) EXPECT_EQ(reciterInitials(name), initials) << name.toStdString();
}

// Compares channel by channel and ignores alpha, so a transparent pixel can match as well.
// Antialiased text and lossy pictures need a wider tolerance than a flat fill.
bool nearReciterAvatar(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(ReciterAvatar, TheInitialsReadOnTheDiscInEveryMode) {
    for (const ThemeModeId mode : allValues<ThemeModeId>()) {
        auto window = test::kitWindow({.mode = mode});
        const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(window.get())).tokens;
        const QColor ink = reciterInitialsColour(tokens);
        EXPECT_GE(contrastRatio(ink, tokens.accent), 3.0) << toName(mode).toStdString();
        // Where the muted colour already reads, it is used as it is.
        if (contrastRatio(tokens.muted, tokens.accent) >= 3.0) {
            // A contrast of 2.9 calls for another ink, one of 3.0 keeps the muted colour.
            EXPECT_EQ(ink, tokens.muted);
        }
    }
}

TEST(ReciterAvatar, AMissingPictureGivesTheInitialsDisc) {
    // The folder stays empty, so no asset can be found under it.
    QTemporaryDir assets;
    auto window = test::kitWindow();
    auto* avatar = new ReciterAvatar(5, QStringLiteral("Hamza Khalil"), 56, window.get(),
                                     std::make_shared<AssetBundle>(assets.path()));
    window->show();
    EXPECT_FALSE(avatar->hasPicture());
    EXPECT_EQ(avatar->size(), QSize(56, 56));
    const QImage image = avatar->grab().toImage();
    const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(avatar)).tokens;
    // Outside the circle nothing is drawn; inside, away from the letters, the accent fill.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    // The disc has its centre at (28, 28) and a radius of 28; this point lies 22 above the centre,
    // inside the disc but over the letters.
    EXPECT_TRUE(nearReciterAvatar(image.pixelColor(28, 6), tokens.accent))
        << image.pixelColor(28, 6).name().toStdString();
    int inked = 0;
    // The middle 36 by 20 pixels hold the letters.
    for (int y = 18; y < 38; ++y)
        for (int x = 10; x < 46; ++x)
            inked += nearReciterAvatar(image.pixelColor(x, y), reciterInitialsColour(tokens), 40) ? 1 : 0;
    EXPECT_GT(inked, 20);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(avatar);
    ASSERT_NE(accessible, nullptr);
    // The window is already shown, so this state is the avatar's own and not that of a hidden
    // widget.
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
}

TEST(ReciterAvatar, APictureIsDecodedAtDisplaySizeAndCoversTheSquare) {
    QTemporaryDir assets;
    ASSERT_TRUE(QDir(assets.path()).mkpath("assets/reciters"));
    // Wider than high, red in the middle third and blue at the sides: covering shows the middle.
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Scaled to a height of 40 the picture is 120 wide, and the middle 40 columns are source
    // columns 100 to 199, exactly the red third.
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) picture.setPixelColor(x, y, Qt::red);
    QImageWriter writer(assets.filePath("assets/reciters/2.webp"), "webp");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(picture)) << writer.errorString().toStdString();

    auto window = test::kitWindow();
    auto* avatar = new ReciterAvatar(111, QStringLiteral("Hamza Khalil"), 40, window.get(),
                                     std::make_shared<AssetBundle>(assets.path()));
    window->show();
    EXPECT_TRUE(avatar->hasPicture());
    const QImage image = avatar->grab().toImage();
    EXPECT_TRUE(nearReciterAvatar(image.pixelColor(20, 20), QColor(Qt::red), 30))
        << image.pixelColor(20, 20).name().toStdString();
    // Near the left edge but still inside the circle. A picture fitted by its width would show
    // blue in this column.
    EXPECT_TRUE(nearReciterAvatar(image.pixelColor(3, 20), QColor(Qt::red), 30))
        << image.pixelColor(3, 20).name().toStdString();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

}  // namespace
}  // namespace norvex
