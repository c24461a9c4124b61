/*
 * Registers one opener under a name and drives it through ScreenOpeners, checking that the
 * context, the container and the argument string reach the callback and that its result comes
 * back. A name that was not registered is reported as absent and opens to nullptr.
 */
#include "core/router/screen_openers.h"

#include "core/providers/provider_container.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(ScreenOpeners, AnOpenerIsCalledByItsNameWithItsArguments) {
    ProviderContainer container;
    QWidget context;
    QWidget opened;
    QString seen;
    ScreenOpeners::add(QStringLiteral("test.opener"), [&](QWidget* at, ProviderContainer& c, const QString& args) {
        EXPECT_EQ(at, &context);
        EXPECT_EQ(&c, &container);
        seen = args;
        return args == u"bad" ? nullptr : &opened;
    });
    EXPECT_TRUE(ScreenOpeners::has(QStringLiteral("test.opener")));
    EXPECT_TRUE(ScreenOpeners::names().contains(QStringLiteral("test.opener")));
    EXPECT_EQ(ScreenOpeners::open(QStringLiteral("test.opener"), &context, container, QStringLiteral("madd_6")),
              &opened);
    EXPECT_EQ(seen, u"madd_6");
    // A registered opener may itself return nullptr, so a null result does not tell a refusal from
    // an unknown name; has() does.
    EXPECT_EQ(ScreenOpeners::open(QStringLiteral("test.opener"), &context, container, QStringLiteral("bad")), nullptr);
    EXPECT_FALSE(ScreenOpeners::has(QStringLiteral("test.unknown")));
    EXPECT_EQ(ScreenOpeners::open(QStringLiteral("test.unknown"), &context, container, {}), nullptr);
}

}  // namespace
}  // namespace norvex
