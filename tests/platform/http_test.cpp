// Real libcurl against the loopback server: what succeeds, every way a download fails and the limits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Http.h"
#include "platform/object/MainThread.h"
#include "support/LoopbackHttpServer.h"
#include "support/Pump.h"

namespace vorn::platform {
namespace {

using testing::HttpReply;
using testing::LoopbackHttpServer;
using testing::PumpUntil;

class HttpThreads : public ::testing::Test {
protected:
    // Runs before the server member is destroyed and clears the main-thread state, so nothing
    // queued by one test runs in the next.
    ~HttpThreads() override { MainThread::Reset(); }

    // Makes the asynchronous Get look like a plain call: the completion runs inside PumpUntil, on
    // the calling thread, and fills the local result. If none arrives in time, the test is marked
    // as failed and an empty result is returned.
    HttpResult Fetch(Http& http, const std::string& url, HttpBody kind = HttpBody::Text, Http::Process process = {}) {
        std::optional<HttpResult> result;
        http.Get(url, kind, [&](HttpResult&& r) { result = std::move(r); }, std::move(process));
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << url;
        return result.value_or(HttpResult{});
    }

    LoopbackHttpServer server;
};

TEST_F(HttpThreads, ASuccessfulGetHandsTheBodyToTheMainThread) {
    server.Script("/v.txt", HttpReply(200, "text/plain", "true;3\n"));
    Http http;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::optional<HttpResult> result;
    http.Get(server.Url("/v.txt?x=1"), HttpBody::Text, [&](HttpResult&& r) {
        ranOn = std::this_thread::get_id();
        result = std::move(r);
    });
    // Nothing has been pumped yet, so the completion cannot have run and the request still counts,
    // even if its transfer is already over.
    EXPECT_EQ(http.pending(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "true;3\n");
    EXPECT_EQ(http.pending(), 0u);
    // The reply is scripted for the path alone, while the recorded request shows that the query
    // string was sent too.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/v.txt?x=1"});
}

TEST_F(HttpThreads, FailuresCarryTheirReason) {
    // 65537 bytes, one more than a text body may have. The same reply succeeds when fetched as a
    // picture, where the limit is 8 MiB.
    const std::string big(64 * 1024 + 1, 'x');
    server.Script("/missing", HttpReply(404, "application/json", R"({"error":"no such file"})"));
    // Announces 10000 bytes but sends 5000, so the transfer breaks off after a good status.
    server.Script("/cut", HttpReply(200, "image/png", std::string(5000, 'p')).Claiming(10000));
    server.Script("/big", HttpReply(200, "text/plain", big));
    server.Script("/huge", HttpReply(200, "image/png", std::string(8 * 1024 * 1024 + 1, 'p')));
    server.Script("/stall", HttpReply(200, "text/plain", "late").Stalling(3.0));
    // From /r1 it takes four redirects to reach /ok, from /r2 three. Three is the most that is
    // followed, so the two starting points lie on either side of the limit.
    server.Script("/r1", HttpReply::Redirect("/r2"));
    server.Script("/r2", HttpReply::Redirect("/r3"));
    server.Script("/r3", HttpReply::Redirect("/r4"));
    server.Script("/r4", HttpReply::Redirect("/ok"));
    server.Script("/ok", HttpReply(200, "text/plain", "fine"));
    server.Script("/to-file", HttpReply::Redirect("file:///etc/passwd"));
    // One second is well under the three seconds that /stall waits, which keeps that case quick
    // and certain to time out.
    Http http(HttpOptions{.connectTimeoutMs = 1000, .totalTimeoutMs = 1000});

    struct Case {
        std::string url;
        HttpBody kind;
        // The last status received before the failure: 302 when a redirect is refused, 0 when no
        // response arrived at all.
        long status;
        std::string reason;  // empty: succeeds
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), HttpBody::Text, 404, "status 404"},
        {server.Url("/cut"), HttpBody::Picture, 200, "partial body"},
        {server.Url("/big"), HttpBody::Text, 200, "body over 65536 bytes"},
        {server.Url("/big"), HttpBody::Picture, 200, ""},
        {server.Url("/huge"), HttpBody::Picture, 200, "body over 8388608 bytes"},
        {server.Url("/stall"), HttpBody::Text, 0, "time-out"},
        {server.Url("/r2"), HttpBody::Text, 200, ""},  // three redirects
        {server.Url("/r1"), HttpBody::Text, 302, "too many redirects"},
        {server.Url("/to-file"), HttpBody::Text, 302, "only http and https are allowed"},
        {"file:///etc/passwd", HttpBody::Text, 0, "only http and https are allowed"},
    };
    for (const auto& c : cases) {
        const HttpResult r = Fetch(http, c.url, c.kind);
        EXPECT_EQ(r.ok, c.reason.empty()) << c.url << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.url;
        // Only the start of the error is compared, since more detail may follow. For an empty
        // reason this holds for any text, so success is judged by the ok check above.
        EXPECT_EQ(r.error.substr(0, c.reason.size()), c.reason) << c.url << ": " << r.error;
        if (!r.ok) {
            // Even bytes that did arrive are dropped on failure, such as the JSON of the 404 or
            // the first half of /cut.
            EXPECT_TRUE(r.body.empty()) << c.url;
        }
    }
}

TEST_F(HttpThreads, TheWorkerStepMayTransformOrFailAResult) {
    server.Script("/a", HttpReply(200, "text/plain", "abc"));
    Http http;
    const auto mainThread = std::this_thread::get_id();
    bool onWorker = false;
    const HttpResult upper = Fetch(http, server.Url("/a"), HttpBody::Text, [&](HttpResult& r) {
        onWorker = std::this_thread::get_id() != mainThread;
        r.body = "ABC";
    });
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(upper.body, "ABC");
    // An exception from the worker step does not escape the worker thread: it turns a good
    // transfer into a failed result with the exception's text as its error.
    const HttpResult refused =
        Fetch(http, server.Url("/a"), HttpBody::Text, [](HttpResult&) { throw std::runtime_error("not a picture"); });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "not a picture");
}

TEST_F(HttpThreads, AtMostFourTransfersRunAtOnceAndCancelledOnesNeverComplete) {
    server.Script("/slow", HttpReply(200, "text/plain", "s").Stalling(0.4));
    Http http;
    int done = 0;
    // Completions run on this thread while it pumps, so done needs no lock. It grows by one for
    // each success, so six means that all of them worked.
    for (int i = 0; i < 6; ++i) http.Get(server.Url("/slow"), HttpBody::Text, [&](HttpResult&& r) { done += r.ok; });
    bool cancelledRan = false;
    const Http::Id cancelled =
        http.Get(server.Url("/slow"), HttpBody::Text, [&](HttpResult&&) { cancelledRan = true; });
    http.Cancel(cancelled);
    ASSERT_TRUE(PumpUntil([&] { return done == 6; }));
    // Exactly four: fewer would mean that waiting requests leave free places unused.
    EXPECT_EQ(server.MostAtOnce(), 4);
    // The condition never holds, so this simply pumps for 0.6 seconds. That is longer than the 0.4
    // second stall, which gives the cancelled request time to complete if it were still alive.
    PumpUntil([] { return false; }, 0.6);
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpThreads, DestroyingTheClientDropsWhatIsStillRunning) {
    server.Script("/slow", HttpReply(200, "text/plain", "s").Stalling(5.0));
    bool ran = false;
    {
        Http http;
        http.Get(server.Url("/slow"), HttpBody::Text, [&](HttpResult&&) { ran = true; });
        // Waits until the server has the request, so that the client is destroyed in the middle of
        // a transfer and not before it began.
        PumpUntil([&] { return server.Hits("/slow") == 1; });
    }
    // Runs whatever the client may have left queued for the main thread; without this a leftover
    // completion would go unnoticed.
    MainThread::Drain();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace vorn::platform
