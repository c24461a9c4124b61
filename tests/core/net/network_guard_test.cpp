/*
 * Checks the guard that keeps requests on this machine: which hosts count as loopback, which
 * addresses are refused while it is on, and how QtHttpClient reports a refused one. ScopedGuard
 * switches it through an environment variable, and the client tests count what arrives at a
 * recording proxy to see whether a request was let through. The variable and the application proxy
 * belong to the whole process, so destructors reset them even when an assertion ends a test early.
 */
#include "core/net/network_guard.h"
#include "core/net/qt_http_client.h"

#include "support/await_future.h"
#include "support/http_test_server.h"

#include <QNetworkProxy>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::CannedResponse;
using testing::HttpTestServer;
using testing::ReceivedRequest;

// Sets NORVEX_NETWORK for one test and puts the suite's value back.
class ScopedGuard {
public:
    // The old state is saved in the initializers, before the body changes the variable. Whether it
    // was set is kept separately, because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    explicit ScopedGuard(bool on)
        : saved_(qgetenv(kNetworkGuardVariable)), had_(qEnvironmentVariableIsSet(kNetworkGuardVariable)) {
        if (on)
            qputenv(kNetworkGuardVariable, kLoopbackOnly);
        else
            qunsetenv(kNetworkGuardVariable);
    }
    ~ScopedGuard() {
        // Writing back an empty value would leave a variable set that was not set before.
        if (had_)
            qputenv(kNetworkGuardVariable, saved_);
        else
            qunsetenv(kNetworkGuardVariable);
    }

private:
    QByteArray saved_;
    bool had_;
};

TEST(NetworkGuard, OnlyThisMachineCountsAsLoopback) {
    struct Case {
        const char* host;
        bool loopback;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.254.3.9", true}, Case{"localhost", true},
                          Case{"LocalHost", true}, Case{"::1", true}, Case{"[::1]", true}, Case{"128.0.0.1", false},
                          Case{"10.0.0.1", false}, Case{"0.0.0.0", false}, Case{"::", false},
                          Case{"localhost.example.org", false}, Case{"example.org", false}, Case{"", false}})
        EXPECT_EQ(isLoopbackHost(QString::fromLatin1(c.host)), c.loopback) << c.host;
}

TEST(NetworkGuard, RefusesHostsOffThisMachineOnlyWhileOn) {
    struct Case {
        const char* url;
        bool refusedWhenOn;
    };
    // The last two have no host at all. An empty host is not loopback by the test above, yet these
    // addresses are not refused, since they lead to local files.
    for (const Case& c :
         {Case{"https://example.org/a", true}, Case{"http://203.0.113.5:8080/a", true},
          Case{"http://127.0.0.1:9/a", false}, Case{"http://[::1]:9/a", false}, Case{"http://localhost/a", false},
          Case{"file:///tmp/a.mp3", false}, Case{"/tmp/a.mp3", false}}) {
        const QUrl url(QString::fromLatin1(c.url));
        {
            const ScopedGuard guard(true);
            EXPECT_EQ(networkGuardRefuses(url), c.refusedWhenOn) << c.url;
        }
        // The inner block has ended the first guard, so this one saves the suite's value and not
        // the one set for the check above.
        const ScopedGuard guard(false);
        EXPECT_FALSE(networkGuardRefuses(url)) << c.url;
    }
}

// Every request goes through a loopback proxy that records it: an outside host never gets a name
// lookup here (the proxy would be asked instead), so a request that reaches the proxy is one the
// guard let through, and none leaves the machine either way.
class GuardedClientTest : public ::testing::Test {
protected:
    // The proxy server is a member, so it is already constructed when this body asks for its port.
    GuardedClientTest() {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port()));
    }
    // Without this, clients of later tests would still be sent to a proxy that no longer exists.
    ~GuardedClientTest() override { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }

    HttpTestServer proxy;
};

TEST_F(GuardedClientTest, AnOutsideRequestFailsAsAnUnreachableHostWithoutReachingAnyTransport) {
    struct Case {
        bool guard;
        bool reached;
    };
    const QString outside = QStringLiteral("http://outside.example/file");
    // The second case is the control: the same address does arrive at the proxy with the guard
    // off, so the zero in the first case is the guard's doing.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        const ScopedGuard guard(c.guard);
        proxy.resetRequests();
        QtHttpClient client;
        if (c.guard) {
            try {
                awaitFuture(client.get(QUrl(outside)));
                ADD_FAILURE() << "the outside request was answered";
            } catch (const HttpError& error) {
                EXPECT_EQ(error.kind(), HttpFailureKind::hostNotFound);
                EXPECT_TRUE(error.neverReachedServer());
            }
        } else {
            // The proxy holds nothing under this address. Its 404 is an ordinary answer, which
            // shows that the request went through.
            EXPECT_EQ(awaitFuture(client.get(QUrl(outside))).status, 404);
        }
        EXPECT_EQ(proxy.requestCount(outside), c.reached ? 1 : 0) << "guard " << c.guard;
    }
}

TEST_F(GuardedClientTest, ARedirectToAnOutsideHostFailsTheSameWay) {
    const QString outside = QStringLiteral("http://outside.example/moved-here");
    // The address is captured by copy, so the responder does not depend on the local variable.
    const auto redirect = [outside](const ReceivedRequest&) {
        return CannedResponse{302, "", "text/plain", {{"Location", outside.toUtf8()}}};
    };
    // Asked directly or through the proxy, the loopback server answers the same.
    proxy.setResponder("/moved", redirect);
    // A request made through a proxy names the full address instead of the bare path, hence the
    // second registration.
    proxy.setResponder(proxy.origin() + "/moved", redirect);
    for (const bool on : {true, false}) {
        const ScopedGuard guard(on);
        proxy.resetRequests();
        QtHttpClient client;
        if (on) {
            try {
                awaitFuture(client.get(proxy.url("/moved")));
                ADD_FAILURE() << "the redirect was followed";
            } catch (const HttpError& error) {
                EXPECT_EQ(error.kind(), HttpFailureKind::hostNotFound);
            }
        } else {
            EXPECT_EQ(awaitFuture(client.get(proxy.url("/moved"))).status, 404);
        }
        EXPECT_EQ(proxy.requestCount(outside), on ? 0 : 1) << "guard " << on;
        // The request for /moved is recorded in both cases; with the guard off its target is
        // recorded too, 1 + 1 = 2.
        EXPECT_EQ(proxy.totalRequestCount(), on ? 1 : 2);
    }
}

}  // namespace
}  // namespace norvex
