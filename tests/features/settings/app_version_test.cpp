/*
 * Checks that the version text joins version and build number, dropping the parentheses when the
 * build is empty, and that the provider delivers the same text for the running package.
 */
#include "features/settings/presentation/app_version.h"

#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex::testing {

TEST(AppVersion, TheBuildNumberFollowsInParenthesesOnlyWhenThereIsOne) {
    struct Case {
        PackageVersion package;
        QString text;
    };
    const Case cases[] = {
        {{"1.0.3", "67"}, "1.0.3 (67)"},
        {{"1.0.3", ""}, "1.0.3"},
        {{"2.10.0", "1204"}, "2.10.0 (1204)"},
    };
    for (const Case& c : cases) EXPECT_EQ(appVersionText(c.package), c.text) << c.text.toStdString();
}

TEST(AppVersion, TheProviderGivesThisBuildsPackagedVersion) {
    ProviderContainer container;
    const QString text = awaitFuture(container.read(appVersionProvider));
    EXPECT_EQ(text, appVersionText(packageVersion()));
    EXPECT_TRUE(text.startsWith(packageVersion().version));
    // Every string starts with an empty one, so the prefix check above proves something only if
    // the version is not empty.
    EXPECT_FALSE(packageVersion().version.isEmpty());
}

}  // namespace norvex::testing
