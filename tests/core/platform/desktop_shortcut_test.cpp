/*
 * Checks how a DesktopShortcut turns the replies on its platform channel into a plain bool, and
 * which defaults its providers give in this build. The handler stands in for the host: it records
 * the arguments and answers with whatever the test last put in a shared variable, so one shortcut
 * object can be driven through several replies.
 */
#include "core/platform/desktop_shortcut.h"
#include "core/async/future_utils.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Runs the event loop by hand until the future has finished, so a reply delivered through queued
// events can arrive while the test waits on this same thread.
bool created(const DesktopShortcut& shortcut, const QString& name) {
    QFuture<bool> f = shortcut.create(name);
    while (!f.isFinished()) QCoreApplication::processEvents();
    return f.result();
}

TEST(DesktopShortcut, AnswersOfTheHostBecomeYesOrNo) {
    MethodChannelMessenger messenger;
    QVariant answer;
    QVariantMap seen;
    // Captured by reference: assigning to answer before a call decides the reply to it, and the
    // text bad-args selects a failed future.
    messenger.setHandler(kDesktopShortcutChannel, [&](const QString& method, const QVariant& args) {
        EXPECT_EQ(method, QStringLiteral("create"));
        seen = args.toMap();
        if (answer.toString() == u"bad-args")
            return failedFuture<QVariant>(
                PlatformError(QStringLiteral("bad-args"), QStringLiteral("a name is needed")));
        return readyFuture(answer);
    });
    const DesktopShortcut shortcut(&messenger);
    answer = true;
    EXPECT_TRUE(created(shortcut, QStringLiteral("Norvex")));
    EXPECT_EQ(seen, (QVariantMap{{QStringLiteral("name"), QStringLiteral("Norvex")}}));
    answer = false;
    EXPECT_FALSE(created(shortcut, QStringLiteral("Norvex")));
    // An invalid QVariant stands for a reply without a value and has to count as no.
    answer = QVariant();
    EXPECT_FALSE(created(shortcut, QStringLiteral("Norvex")));
    answer = QStringLiteral("bad-args");
    EXPECT_FALSE(created(shortcut, QString()));
}

TEST(DesktopShortcut, NoHostHandlerOrNoMessengerGivesNo) {
    MethodChannelMessenger messenger;
    EXPECT_FALSE(created(DesktopShortcut(&messenger), QStringLiteral("Norvex")));
    EXPECT_FALSE(created(DesktopShortcut(nullptr), QStringLiteral("Norvex")));
}

TEST(DesktopShortcut, ProvidersOfThisBuild) {
    ProviderContainer container;
    EXPECT_TRUE(container.read(desktopShortcutSupportedProvider));
    EXPECT_FALSE(container.read(desktopShortcutAtFirstRunProvider));
    DesktopShortcutWanted& wanted = container.read(desktopShortcutWantedProvider);
    EXPECT_TRUE(wanted.state());
    wanted.set(false);
    EXPECT_FALSE(wanted.state());
    // Clearing the stored choice brings back true, so an unset value differs from a stored false.
    wanted.set(std::nullopt);
    EXPECT_TRUE(wanted.state());
    EXPECT_EQ(DesktopShortcut::productName(true), QStringLiteral("Norvex"));
    EXPECT_EQ(DesktopShortcut::productName(false), QStringLiteral("نورفكس"));
}

}  // namespace
}  // namespace norvex
