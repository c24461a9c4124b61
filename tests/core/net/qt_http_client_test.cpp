/*
 * Checks QtHttpClient over real loopback connections: what a request sends, how answers and
 * transport failures are told apart, how a body streams, and when a reply is freed or its
 * connection closed. A test first prepares a path on the server (a file, a responder, a cut or a
 * stall), then sends and waits for the result. get, post and fetch give the complete response,
 * while send gives a reply whose body may still be coming. Server settings carry over to later
 * requests in the same test, so the order of the calls matters.
 */
#include "core/net/qt_http_client.h"

#include "core/net/slow_answer_server.h"
#include "support/await_future.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::CannedResponse;
using testing::HttpTestServer;
using testing::ReceivedRequest;
using testing::SlowAnswerServer;

// The content depends on the position, so a lost, doubled or shifted piece shows up, unless it is
// off by a multiple of 26. Byte 40, for example, is 'o', since 40 % 26 = 14. The same size gives
// the same bytes, so tests call this again for the expected body.
QByteArray sampleQtHttpClient(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// Gives the kind of the HttpError that the request ended with. An answer of any status counts as
// not failing, and other exception types pass through to the test.
HttpFailureKind failureOf(QFuture<HttpResponse> future) {
    try {
        awaitFuture(future);
    } catch (const HttpError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "the request did not fail";
    // The failure is already recorded at this point; the value only lets the function return.
    return HttpFailureKind::invalidRequest;
}

class QtHttpClientTest : public ::testing::Test {
protected:
    // Declared before the client, so it is destroyed after it and the client never outlives its
    // server within a test.
    HttpTestServer server;
    QtHttpClient client;
};

TEST_F(QtHttpClientTest, GetGivesStatusHeadersAndBodyAndSendsTheHeadersAsked) {
    server.setFile("/files/a.bin", sampleQtHttpClient(1000));
    const auto response =
        awaitFuture(client.get(server.url("/files/a.bin?v=2"), {{"X-Probe", "one"}, {"Accept", "*/*"}}));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, sampleQtHttpClient(1000));
    EXPECT_EQ(response.header("content-length"), "1000");
    // The server files the request under its bare path and keeps the query apart.
    const ReceivedRequest seen = server.lastRequest("/files/a.bin");
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.query, "v=2");
    EXPECT_EQ(seen.header("X-Probe"), "one");
}

TEST_F(QtHttpClientTest, PostSendsItsBodyWithoutAnInventedContentType) {
    // Answers with the body, a bar and the content type it received, so "hello|" with nothing
    // after the bar means that no type was sent.
    server.setResponder("/api/echo", [](const ReceivedRequest& r) {
        return CannedResponse{201, r.body + "|" + r.header("content-type"), "text/plain", {}};
    });
    const auto plain = awaitFuture(client.post(server.url("/api/echo"), "hello"));
    EXPECT_EQ(plain.status, 201);
    EXPECT_EQ(plain.body, "hello|");
    const auto typed = awaitFuture(client.post(server.url("/api/echo"), "{}", {{"Content-Type", "application/json"}}));
    EXPECT_EQ(typed.body, "{}|application/json");
}

TEST_F(QtHttpClientTest, ErrorStatusesAreAnswersNotFailures) {
    server.setFile("/f", "ok");
    struct Case {
        int status;
        QByteArray body;
    };
    for (const Case& c :
         {Case{400, "bad"}, Case{404, "missing"}, Case{500, "boom"}, Case{503, "busy"}, Case{403, "no"}}) {
        // One failure is set for each round and used up by the request that follows, so the
        // request after the loop gets the file again.
        server.failNext("/f", c.status, 1, c.body);
        const auto response = awaitFuture(client.get(server.url("/f")));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    EXPECT_EQ(awaitFuture(client.get(server.url("/f"))).status, 200);
    EXPECT_EQ(awaitFuture(client.get(server.url("/nothing-here"))).status, 404);
}

TEST_F(QtHttpClientTest, RangesGivePartialContentAndPastTheEndGives416) {
    server.setFile("/f", sampleQtHttpClient(100));
    // An open range runs to the last byte: offsets 40 to 99 inclusive, 60 of the 100 bytes.
    const auto part = awaitFuture(client.get(server.url("/f"), {{"Range", "bytes=40-"}}));
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.header("Content-Range"), "bytes 40-99/100");
    EXPECT_EQ(part.body, sampleQtHttpClient(100).mid(40));
    // Offset 100 is one past the last byte, so nothing can be given, and the header states only
    // the total length.
    const auto past = awaitFuture(client.get(server.url("/f"), {{"Range", "bytes=100-"}}));
    EXPECT_EQ(past.status, 416);
    EXPECT_EQ(past.header("Content-Range"), "bytes */100");
    // The server now starts 10 bytes too early, 40 - 10 = 30. The client hands the header on
    // unchanged, so comparing it with the range asked for is up to the caller.
    server.setRangeOffsetShift("/f", -10);
    const auto shifted = awaitFuture(client.get(server.url("/f"), {{"Range", "bytes=40-"}}));
    EXPECT_EQ(shifted.header("Content-Range"), "bytes 30-99/100");
    // HTTP lets a server ignore a range and send everything with 200, so a caller that resumes a
    // file has to look at the status.
    server.setIgnoreRange("/f", true);
    EXPECT_EQ(awaitFuture(client.get(server.url("/f"), {{"Range", "bytes=40-"}})).status, 200);
}

TEST_F(QtHttpClientTest, TransportFailuresHaveTheirKinds) {
    const auto refused = client.get(HttpTestServer::refusedUrl("/x"));
    EXPECT_EQ(failureOf(refused), HttpFailureKind::connectionRefused);

    server.setFile("/dropped", sampleQtHttpClient(50000));
    // In pieces of 1000 bytes, part of the body is sent before the connection is cut at 5000 of
    // its 50000 bytes.
    server.setChunking(1000, 0);
    server.setDropAfter("/dropped", 5000);
    EXPECT_EQ(failureOf(client.get(server.url("/dropped"))), HttpFailureKind::brokenResponse);

    server.setFile("/stalled", sampleQtHttpClient(50000));
    server.setStallAfter("/stalled", 2000);
    HttpRequest slow;
    slow.url = server.url("/stalled");
    // The stall is released only after the check, so nothing but this limit can end the request.
    slow.timeoutMs = 300;
    EXPECT_EQ(failureOf(client.fetch(slow)), HttpFailureKind::timeout);
    server.releaseStalls();

    HttpRequest notHttp;
    // A scheme other than HTTP is turned down as an invalid request; the file is not read.
    notHttp.url = QUrl("file:///etc/passwd");
    EXPECT_EQ(failureOf(client.fetch(notHttp)), HttpFailureKind::invalidRequest);
}

TEST(HttpErrorTest, OnlyFailuresBeforeTheServerWasReachedCountAsNeverSent) {
    // Goes through all kinds, so a kind added later has to fit one of the two rules below.
    for (const auto kind : allValues<HttpFailureKind>()) {
        const HttpError error(kind, "x");
        // A TLS handshake comes before the request itself, so when it fails the server has not
        // received the request either.
        const bool never = kind == HttpFailureKind::connectionRefused || kind == HttpFailureKind::hostNotFound ||
                           kind == HttpFailureKind::tls;
        EXPECT_EQ(error.neverReachedServer(), never) << toName(kind).toStdString();
        // This is the wider set: after a time-out or a broken answer another attempt may succeed,
        // although the server may have seen the first. A canceled or invalid request is in neither
        // set.
        EXPECT_EQ(error.isRecoverable(),
                  never || kind == HttpFailureKind::timeout || kind == HttpFailureKind::brokenResponse)
            << toName(kind).toStdString();
    }
}

TEST_F(QtHttpClientTest, ARedirectIsFollowedOrGivenBackAsAsked) {
    server.setFile("/target", "arrived");
    // The location is a bare path, which has to be resolved against the address that was asked.
    server.setResponder("/moved", [](const ReceivedRequest&) {
        return CannedResponse{302, "", "text/plain", {{"Location", "/target"}}};
    });
    EXPECT_EQ(awaitFuture(client.get(server.url("/moved"))).body, "arrived");
    HttpRequest manual;
    manual.url = server.url("/moved");
    // The 302 then comes back as an ordinary answer, not as a failure.
    manual.followRedirects = false;
    EXPECT_EQ(awaitFuture(client.fetch(manual)).status, 302);
}

TEST_F(QtHttpClientTest, TheBodyStreamsThroughTheReply) {
    server.setFile("/big", sampleQtHttpClient(300000));
    // 300000 bytes in pieces of 16384 make 19 pieces, the last one of 5088 bytes, so the body has
    // many chances to arrive in parts.
    server.setChunking(16384, 1);
    HttpRequest request;
    request.url = server.url("/big");
    const auto reply = awaitFuture(client.send(request));
    EXPECT_EQ(reply->status(), 200);
    EXPECT_EQ(reply->contentLength(), 300000);
    QByteArray body;
    int reads = 0;
    QObject::connect(reply.get(), &HttpReply::readyRead, [&] {
        body += reply->read();
        ++reads;
    });
    // Takes the bytes that arrived before the handler was connected, for which it may have seen no
    // signal.
    body += reply->read();
    ASSERT_TRUE(testing::spinUntil([&] { return reply->isFinished(); }));
    // Collects what is left once the reply has finished, so the comparison does not depend on a
    // last signal.
    body += reply->read();
    EXPECT_FALSE(reply->failure().has_value());
    EXPECT_EQ(body, sampleQtHttpClient(300000));
    // More than one read shows that the body was handed over in parts and not kept until complete.
    EXPECT_GT(reads, 1);
}

// Once the answer has begun, a body read as it arrives waits in Qt's buffer only up to the bound,
// however fast the server sends, whether or not the connection stays open, and after a redirect
// too; a reader that comes late, after the buffer filled, still gets every byte and the end. The
// server holds the body until the headers are in: Qt cannot bound bytes that reach its HTTP
// thread before the bound does, and on a starved processor a body sent with its headers can.
TEST_F(QtHttpClientTest, AStreamedBodyWaitsUnreadOnlyUpToTheBound) {
    struct Case {
        const char* name;
        qint64 chunk;
        int delayMs;
        bool persistent;
        const char* path;
    };
    // A piece of 1 << 20 is 1048576 bytes, so the 2000000 bytes go out in two pieces; with pieces
    // of 1000 it takes 2000.
    const Case cases[] = {
        {"all at once, kept open", 1 << 20, 0, true, "/big"},
        {"all at once, closed after", 1 << 20, 0, false, "/big"},
        {"small pieces, closed after", 1000, 0, false, "/big"},
        {"all at once, after a redirect", 1 << 20, 0, true, "/moved"},
    };
    const QByteArray file = sampleQtHttpClient(2'000'000);
    server.setResponder("/moved", [](const ReceivedRequest&) {
        return CannedResponse{302, "", "text/plain", {{"Location", "/big"}}};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setFile("/big", file);
        server.setChunking(c.chunk, c.delayMs);
        // Zero holds back the entire body while the headers go out, so send can complete before
        // the first body byte.
        server.setStallAfter("/big", 0);
        HttpRequest request;
        request.url = server.url(c.path);
        request.readsAsItArrives = true;
        request.persistentConnection = c.persistent;
        const auto reply = awaitFuture(client.send(request));
        // Leaves time for the bound to take effect before the body is let go.
        testing::spinFor(20);
        server.releaseStalls();
        qint64 mostWaiting = 0;
        // Nobody reads during these rounds, so the server can run ahead of the reader. The highest
        // amount seen is compared with the bound, not just the last one.
        for (int i = 0; i < 20; ++i) {
            testing::spinFor(10);
            mostWaiting = std::max(mostWaiting, reply->bytesAvailable());
        }
        EXPECT_LE(mostWaiting, kStreamedReadBufferBytes);
        // A finished reply here would mean that the whole body had been taken in without anyone
        // reading.
        EXPECT_FALSE(reply->isFinished());
        QByteArray body;
        QObject::connect(reply.get(), &HttpReply::readyRead, [&] { body += reply->read(); });
        // The buffer may already be full, and then no new signal comes until something is read.
        // This read makes room and gets the body moving again.
        body += reply->read();
        ASSERT_TRUE(testing::spinUntil([&] { return reply->isFinished(); }));
        body += reply->read();
        EXPECT_FALSE(reply->failure().has_value());
        EXPECT_EQ(body.size(), file.size());
        // Compared as a plain condition, because EXPECT_EQ would print both bodies of two million
        // bytes when they differ.
        EXPECT_TRUE(body == file);
    }
}

// A body that stops short of its Content-Length is a broken answer, however the connection
// happened to close: whether Qt noticed it itself depends on when the close is seen, so each
// case is asked several times.
TEST_F(QtHttpClientTest, ABodyCutShortOfItsLengthIsBroken) {
    struct Case {
        const char* name;
        qint64 dropAfter;
        QByteArray range;
        qint64 chunk;
    };
    // In the first row the headers arrive and no body follows. The range in the last row promises
    // 32767 - 0 + 1 = 32768 bytes, so its 100 bytes fall short of the range and not merely of the
    // file.
    const Case cases[] = {
        {"no body byte", 0, {}, 64 * 1024},
        {"a first chunk of the whole file", 100, {}, 64 * 1024},
        {"a few chunks of the whole file", 5000, {}, 1000},
        {"part of a range", 100, "bytes=0-32767", 64 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setFile("/cut", sampleQtHttpClient(50000));
        server.setDropAfter("/cut", c.dropAfter);
        server.setChunking(c.chunk, 0);
        HttpRequest request;
        request.url = server.url("/cut");
        if (!c.range.isEmpty()) request.setHeader("Range", c.range);
        for (int attempt = 0; attempt < 5; ++attempt)
            EXPECT_EQ(failureOf(client.fetch(request)), HttpFailureKind::brokenResponse);
    }
}

// A reply lives exactly as long as someone holds it: the finished body, an error status, a
// reply dropped while its body is still coming, and one answered through `get`.
TEST_F(QtHttpClientTest, AReplyIsFreedOnceItsHolderDropsIt) {
    server.setFile("/whole", sampleQtHttpClient(20000));
    server.setFile("/stalled", sampleQtHttpClient(50000));
    server.setStallAfter("/stalled", 2000);
    // Weak pointers watch the replies without keeping them alive.
    std::vector<std::weak_ptr<HttpReply>> replies;
    for (const char* path : {"/whole", "/missing", "/stalled"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.url = server.url(path);
        // The test's only strong pointer, which ends with each round. For /stalled that happens
        // while the server is still holding back the rest of the body, so this round is not made
        // to wait for the end.
        std::shared_ptr<HttpReply> reply = awaitFuture(client.send(request));
        if (QByteArray(path) != "/stalled") {
            ASSERT_TRUE(testing::spinUntil([&] { return reply->isFinished(); }));
        }
        replies.push_back(reply);
    }
    EXPECT_EQ(awaitFuture(client.get(server.url("/whole"))).body, sampleQtHttpClient(20000));
    // Comes after the stalled reply has been dropped, so that reply could not have finished
    // normally first.
    server.releaseStalls();
    const auto alive = [&] {
        return std::count_if(replies.begin(), replies.end(), [](const auto& r) { return !r.expired(); });
    };
    // Polled, since a reply may be freed somewhat later than its last holder lets go.
    EXPECT_TRUE(testing::spinUntil([&] { return alive() == 0; })) << alive() << " replies still alive";
}

// An answer whose body is still coming stops as soon as nobody wants it, whatever its status:
// when its last holder drops it, when it is aborted, when its client is closed under it. The
// server sees the connection closed long before its body would have ended (over a minute), and
// the reply is gone once dropped.
TEST(QtHttpClientStopTest, AnAnswerStillComingStopsWhenDroppedAbortedOrClosed) {
    enum class Ending { dropped, aborted, clientClosed };
    struct Case {
        const char* name;
        int status;
        bool streamed;
        Ending ending;
    };
    const Case cases[] = {
        {"503 dropped", 503, false, Ending::dropped},
        {"503 read as it arrives, dropped", 503, true, Ending::dropped},
        {"503 aborted", 503, false, Ending::aborted},
        {"503, client closed", 503, false, Ending::clientClosed},
        {"503 read as it arrives, client closed", 503, true, Ending::clientClosed},
        {"404 read as it arrives, aborted", 404, true, Ending::aborted},
        {"200 dropped", 200, false, Ending::dropped},
        {"200 read as it arrives, client closed", 200, true, Ending::clientClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and client for each case keep the counts below at one connection, and
        // closing a client cannot affect the next case.
        SlowAnswerServer server(c.status);
        QtHttpClient client;
        HttpRequest request;
        request.url = server.url("/slow");
        request.readsAsItArrives = c.streamed;
        std::shared_ptr<HttpReply> reply = awaitFuture(client.send(request));
        EXPECT_EQ(reply->status(), c.status);
        EXPECT_EQ(reply->contentLength(), SlowAnswerServer::kBodyBytes);
        // Waits for the first body bytes, so that the ending strikes an answer that is really
        // under way.
        ASSERT_TRUE(testing::spinUntil([&] { return reply->bytesAvailable() > 0; }));
        const std::weak_ptr<HttpReply> watched = reply;
        // A dropped case does nothing at this point; its ending is the reset further down.
        if (c.ending == Ending::aborted) reply->abort();
        if (c.ending == Ending::clientClosed) client.close();
        if (c.ending != Ending::dropped) {
            // No waiting here: abort and close must leave the reply finished by the time they
            // return, with the failure marked as canceled.
            EXPECT_TRUE(reply->isFinished());
            ASSERT_TRUE(reply->failure().has_value());
            EXPECT_EQ(reply->failure()->kind(), HttpFailureKind::canceled);
        }
        // Releases the last strong pointer. The next check does not wait, so nothing else may be
        // holding the reply, not even the client.
        reply.reset();
        EXPECT_TRUE(watched.expired());
        // The server learns of the close through its own end of the connection, so this has to be
        // waited for.
        EXPECT_TRUE(testing::spinUntil([&] { return server.closedByClient() == 1; }, 30000));
        // Stopping an answer must not make the client ask again.
        EXPECT_EQ(server.answered(), 1);
    }
}

TEST_F(QtHttpClientTest, AClosedClientSendsNothing) {
    server.setFile("/f", "x");
    client.close();
    // Reported like a malformed request, as a failure of the future and not as an exception from
    // get itself.
    EXPECT_EQ(failureOf(client.get(server.url("/f"))), HttpFailureKind::invalidRequest);
    // Shows that the request was turned down before anything reached the server.
    EXPECT_EQ(server.totalRequestCount(), 0);
}

}  // namespace
}  // namespace norvex
