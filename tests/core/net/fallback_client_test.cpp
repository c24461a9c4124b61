/*
 * Checks when a request to the primary host is repeated on the second one, and what the repeated
 * request carries. The fixture puts a FallbackClient around a ScriptedClient: a test queues
 * outcomes in the script, sends, and then reads the recorded requests to see how many attempts
 * were made. The scripted futures are already finished, so those tests need no waiting; the last
 * test runs a real QtHttpClient against a loopback server.
 */
#include "core/net/fallback_client.h"

#include "core/async/future_utils.h"
#include "core/net/qt_http_client.h"
#include "support/await_future.h"
#include "support/canned_reply.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::CannedReply;
using testing::HttpTestServer;

// Answers each request with the next scripted outcome and keeps every request it got.
class ScriptedClient final : public HttpClient {
public:
    using Outcome = std::variant<int, HttpFailureKind>;  // a status, or a transport failure
    // The request is recorded before its outcome is chosen, so failed attempts count too. An
    // exhausted script answers 200, which means that an unexpected extra attempt shows in the
    // number of recorded requests.
    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override {
        sent.append(request);
        const Outcome next = script.empty() ? Outcome(200) : script.front();
        if (!script.empty()) script.pop_front();
        if (const auto* kind = std::get_if<HttpFailureKind>(&next))
            return failedFuture<std::shared_ptr<HttpReply>>(HttpError(*kind, toName(*kind)));
        const int status = std::get<int>(next);
        // The body tells which host answered, for example "mirror2.example 200".
        return readyFuture<std::shared_ptr<HttpReply>>(std::make_shared<CannedReply>(
            status, HttpHeaders{}, request.url.host().toUtf8() + " " + QByteArray::number(status)));
    }
    void close() override { closed = true; }

    // Used up from the front, one outcome for each send.
    std::deque<Outcome> script;
    // Grows across sends until a test clears it, so counts are totals unless cleared.
    QList<HttpRequest> sent;
    bool closed = false;
};

// The primary host comes first, then the host that takes its place.
const MirrorHosts hosts{"mirror.example", "mirror2.example"};

class FallbackClientTest : public ::testing::Test {
protected:
    // Must be declared before the client, which is built from it. The test keeps its share of the
    // pointer to script outcomes and read requests behind the client's back.
    std::shared_ptr<ScriptedClient> inner = std::make_shared<ScriptedClient>();
    FallbackClient client{inner, hosts};

    // The Host header names the primary host on purpose, to show that a repeated request does not
    // take it along.
    HttpRequest request(const QByteArray& method, const QString& url) {
        HttpRequest r;
        r.method = method;
        r.url = QUrl(url);
        r.headers = {{"X-Key", "v"}, {"Host", "mirror.example"}};
        r.body = method == "GET" ? QByteArray() : QByteArray("payload");
        return r;
    }
};

TEST_F(FallbackClientTest, MirrorAddressReplacesOnlyTheExactPrimaryHost) {
    // Only the host changes: port, path, query and fragment are carried over.
    EXPECT_EQ(client.mirrorUrlOf(QUrl("https://mirror.example:8443/mirror/packs/a.zip?x=1#f")),
              QUrl("https://mirror2.example:8443/mirror/packs/a.zip?x=1#f"));
    // The whole host is compared. A subdomain ends with the primary name and the last address
    // begins with it, yet neither has a mirror.
    EXPECT_FALSE(client.mirrorUrlOf(QUrl("https://cdn.mirror.example/a")).has_value());
    EXPECT_FALSE(client.mirrorUrlOf(QUrl("https://audio.elsewhere.org/a")).has_value());
    EXPECT_FALSE(client.mirrorUrlOf(QUrl("https://mirror.example.evil.org/a")).has_value());
}

TEST_F(FallbackClientTest, RetryRulesByMethodAndOutcome) {
    using Outcome = ScriptedClient::Outcome;
    struct Case {
        const char* name;
        QByteArray method;
        Outcome first;
        bool retried;
    };
    // The GET rows are repeated after a 5xx status or a transport failure, except a cancellation.
    // A POST is repeated only when the failure shows that no request got through (refused, tls);
    // after a time-out, a broken answer or a 503 the server may already have acted on it, and a
    // second copy could act twice.
    const Case cases[] = {
        {"GET 503", "GET", Outcome(503), true},
        {"GET 500", "GET", Outcome(500), true},
        {"GET 404", "GET", Outcome(404), false},
        {"GET 302", "GET", Outcome(302), false},
        {"GET refused", "GET", Outcome(HttpFailureKind::connectionRefused), true},
        {"GET host not found", "GET", Outcome(HttpFailureKind::hostNotFound), true},
        {"GET time-out", "GET", Outcome(HttpFailureKind::timeout), true},
        {"GET broken", "GET", Outcome(HttpFailureKind::brokenResponse), true},
        {"GET canceled", "GET", Outcome(HttpFailureKind::canceled), false},
        {"POST refused", "POST", Outcome(HttpFailureKind::connectionRefused), true},
        {"POST tls", "POST", Outcome(HttpFailureKind::tls), true},
        {"POST time-out", "POST", Outcome(HttpFailureKind::timeout), false},
        {"POST broken", "POST", Outcome(HttpFailureKind::brokenResponse), false},
        {"POST 503", "POST", Outcome(503), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inner->sent.clear();
        // Assigned anew for each case, because a case without a retry leaves the 200 unused in the
        // script.
        inner->script = {c.first, Outcome(200)};
        const auto result = client.send(request(c.method, "https://mirror.example/api/x?q=1"));
        // Checked before result() is called, since result() would block this thread on an
        // unfinished future.
        ASSERT_TRUE(result.isFinished());
        ASSERT_EQ(inner->sent.size(), c.retried ? 2 : 1);
        if (c.retried) {
            EXPECT_EQ(result.result()->status(), 200);
            const HttpRequest& copy = inner->sent[1];
            EXPECT_EQ(copy.url, QUrl("https://mirror2.example/api/x?q=1"));
            EXPECT_EQ(copy.method, c.method);
            EXPECT_EQ(copy.body, inner->sent[0].body);
            EXPECT_EQ(copy.header("X-Key"), "v");
            // A Host header kept from the first attempt would still name the primary host.
            EXPECT_FALSE(copy.header("Host").size());
        } else if (std::holds_alternative<int>(c.first)) {
            EXPECT_EQ(result.result()->status(), std::get<int>(c.first));
        } else {
            // Without a retry the first failure reaches the caller as it is.
            EXPECT_THROW(result.result(), HttpError);
        }
    }
}

TEST_F(FallbackClientTest, TheSecondAnswerIsFinalEvenWhenItFailsToo) {
    using Outcome = ScriptedClient::Outcome;
    // The caller gets the 502 and not the 503 that led to the second attempt.
    inner->script = {Outcome(503), Outcome(502)};
    EXPECT_EQ(client.send(request("GET", "https://mirror.example/a")).result()->status(), 502);
    inner->script = {Outcome(HttpFailureKind::connectionRefused), Outcome(HttpFailureKind::hostNotFound)};
    try {
        client.send(request("GET", "https://mirror.example/a")).result();
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.kind(), HttpFailureKind::hostNotFound);
    }
    // Two sends with two attempts each make 4; a third attempt in either would raise the count.
    EXPECT_EQ(inner->sent.size(), 4);
}

TEST_F(FallbackClientTest, OtherHostsAndStreamedBodiesAreSentOnce) {
    using Outcome = ScriptedClient::Outcome;
    // A GET answered with 503 would be repeated on the primary host, so here only the foreign host
    // prevents it.
    inner->script = {Outcome(503)};
    EXPECT_EQ(client.send(request("GET", "https://audio.elsewhere.org/001.mp3")).result()->status(), 503);
    HttpRequest upload = request("POST", "https://mirror.example/api/reports");
    // The table above has a refused POST repeated, so the streamed body alone makes the difference
    // here.
    upload.streamedBody = true;
    inner->script = {Outcome(HttpFailureKind::connectionRefused)};
    EXPECT_THROW(client.send(upload).result(), HttpError);
    // One request for each of the two sends.
    EXPECT_EQ(inner->sent.size(), 2);
    client.close();
    EXPECT_TRUE(inner->closed);
}

TEST(FallbackClientOverNetworkTest, A503FromThePrimaryHostIsAnsweredByTheSecondaryOne) {
    HttpTestServer server;
    server.setFile("/mirror/packs/a.zip", "pack");
    // Only one request fails, so the second attempt, which reaches this same server, gets the
    // file.
    server.failNext("/mirror/packs/a.zip", 503, 1, "busy");
    // Both names reach the loopback server, so the Host header tells the two attempts apart.
    FallbackClient client(std::make_shared<QtHttpClient>(), MirrorHosts{"127.0.0.1", "localhost"});
    HttpRequest request;
    request.url = server.url("/mirror/packs/a.zip?v=3");
    request.setHeader("Host", "127.0.0.1");
    const auto response = awaitFuture(client.fetch(request));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "pack");
    const auto seen = server.requests("/mirror/packs/a.zip");
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].query, "v=3");
    EXPECT_EQ(seen[1].header("Host"), QStringLiteral("localhost:%1").arg(server.port()).toUtf8());
}

}  // namespace
}  // namespace norvex
