// The HTTP client against a server of the test's own on 127.0.0.1, and the recording transport.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// Sends real requests through the HTTP client and checks what comes back. sendGet builds a request
// whose callback is a Receiver, pumpUntil runs the posted tasks on the test's own thread until the
// awaited calls have come, and the test then compares the values the Receiver copied. The fixture
// answers from an httplib server on a second thread, which shares the m_release flag with the
// test. The last test uses no server: a recorder collects the requests and the test answers them
// by hand through the same task queue.
struct Receiver : engine::RefCounted {
    explicit Receiver(bool* freed = nullptr) : m_freed(freed) {}
    ~Receiver() override {
        // The flag is written from the destructor, so a test that passes one must keep it alive
        // longer than the receiver.
        if (m_freed) *m_freed = true;
    }
    void onDone(engine::HttpClient*, engine::HttpResponse* response) {
        // Counted before the null check, so a completion without a response still ends a wait on
        // `calls`.
        ++calls;
        onEngineThread = engine::isEngineThread();
        gotResponse = response != nullptr;
        if (!response) return;
        succeeded = response->succeeded();
        status = response->status();
        // The strings are copied because the receiver takes no reference on the response, and the
        // tests read them after the handler has returned.
        body = response->body();
        error = response->error();
        requestUrl = response->request() ? response->request()->url() : "";
    }
    int calls = 0;
    bool onEngineThread = false;
    bool gotResponse = false;
    bool succeeded = false;
    // Differs from 0, the status of a response that never got an HTTP reply, so a handler that did
    // not run cannot pass for a failed connection.
    int status = -1;
    std::string body, error, requestUrl;
    bool* m_freed;
};

// The request comes from create() held by the autorelease pool, so nothing is released here. The
// caller keeps its own RefPtr to `target` if it wants to read the results after the completion.
void sendGet(const std::string& url, Receiver* target, const std::string& tag = "key",
             size_t maxBodyBytes = engine::HttpRequest::kDefaultMaxBodyBytes) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setMaxBodyBytes(maxBodyBytes);
    request->setCallback(target, ENGINE_HTTP_HANDLER(Receiver::onDone));
    engine::HttpClient::instance().send(request);
}

// Runs the engine's posted tasks until `done` holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested ahead of the deadline, so a result that arrives in the last round
    // still counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::runPostedTasks();
        // Plays the end of a frame: autoreleased objects lose the pool's reference here, so
        // whatever a test wants to keep across the pump needs a RefPtr.
        engine::AutoreleasePool::drain();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Pumps a little longer so a second completion, if any, would have arrived.
void pumpFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    // There is no early exit, since a missing second call can only be shown by waiting the whole
    // time out.
    while (std::chrono::steady_clock::now() < end) {
        engine::runPostedTasks();
        std::this_thread::sleep_for(2ms);
    }
}

// Gives each test a fresh server on a port picked by the system. The listening thread and the
// /slow handler use this object, so TearDown has to join the thread before the members are
// destroyed.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pump runs on the test's thread, so that thread has to be the engine thread for the
        // onEngineThread checks to hold.
        engine::markEngineThread();
        // One request per connection, so stopping the server does not wait out idle keep-alives.
        m_server.set_keep_alive_max_count(1);
        m_server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        m_server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            // /hop/N takes N + 1 redirects to reach /ok: /hop/4 goes to 3, 2, 1, 0 and then /ok,
            // which makes 5.
            res.set_redirect(left > 0 ? "/hop/" + std::to_string(left - 1) : "/ok");
        });
        // N bytes with their length announced, or sent in chunks of 1000 without it.
        m_server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 's'), "text/plain");
        });
        m_server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            // `total` is captured by value because the provider is called after this handler has
            // returned.
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // /chunked/5001 goes out as five parts of 1000 bytes and one of 1; at offset 5001
                // the branch above ends the body.
                const std::string part(std::min<size_t>(1000, total - offset), 'c');
                return sink.write(part.data(), part.size());
            });
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits at most 500 x 10 ms = 5 s, and less once TearDown sets m_release.
            for (int i = 0; i < 500 && !m_release; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so url() has its port and a failed bind ends
        // SetUp with no thread to stop.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Allows about a second (500 x 2 ms) for the other thread to start listening before the
        // first request is sent.
        for (int i = 0; i < 500 && !m_server.is_running(); ++i) std::this_thread::sleep_for(2ms);
        ASSERT_TRUE(m_server.is_running());
    }
    void TearDown() override {
        // Set before the join, which would otherwise wait for a /slow handler to sleep out its 5
        // s.
        m_release = true;
        m_server.stop();
        // TearDown also runs after an ASSERT in SetUp has failed, when the thread may never have
        // been started.
        if (m_thread.joinable()) m_thread.join();
        // The client is one instance shared by the tests, so time-outs changed in one of them
        // would carry over into the next.
        engine::HttpClient::instance().setTimeouts(engine::HttpClient::kDefaultConnectMillis,
                                                   engine::HttpClient::kDefaultTotalMillis);
        // Runs completions that are already posted, so they do not turn up in the next test's
        // pump.
        engine::runPostedTasks();
        engine::AutoreleasePool::drain();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the test's thread writes it while a server thread polls it.
    std::atomic<bool> m_release{false};
};

TEST_F(HttpClientTest, EachOutcomeArrivesOnceOnTheEngineThread) {
    struct Case {
        const char* path;
        bool succeeded;
        int status;
        const char* body;
        const char* errorPart;  // "" means no error text
    };
    const Case cases[] = {
        {"/ok", true, 200, "hello", ""},
        {"/missing", false, 404, "not here", "HTTP status 404"},
        {"/hop/4", true, 200, "hello", ""},      // 5 redirects: the most followed
        {"/hop/5", false, 302, "", "edirects"},  // 6 redirects: curl's "Maximum (5) redirects followed"
    };
    std::vector<engine::RefPtr<Receiver>> receivers;
    for (const Case& c : cases) {
        receivers.emplace_back(engine::makeAutoreleased<Receiver>());
        // The five requests are under way together and may finish in any order; results are
        // matched by receiver index, not by arrival.
        sendGet(url(c.path), receivers.back().get());
    }
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& r : receivers)
            if (r->calls == 0) return false;
        return true;
    }));
    pumpFor(50ms);
    for (size_t i = 0; i < receivers.size(); ++i) {
        const Case& c = cases[i];
        Receiver& r = *receivers[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(r.calls, 1);
        EXPECT_TRUE(r.onEngineThread);
        ASSERT_TRUE(r.gotResponse);
        EXPECT_EQ(r.succeeded, c.succeeded);
        EXPECT_EQ(r.status, c.status);
        // The body of the 302 that ends /hop/5 is left unchecked.
        if (c.succeeded || c.status == 404) {
            EXPECT_EQ(r.body, c.body);
        }
        if (*c.errorPart) {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        } else {
            EXPECT_EQ(r.error, "");
        }
        // The request keeps the URL it was given: after /hop/4 this is still /hop/4, not the /ok
        // that answered.
        EXPECT_EQ(r.requestUrl, url(c.path));
    }
}

TEST_F(HttpClientTest, RequestsSentWhileOthersCompleteEachCompleteOnce) {
    // A hundred requests, four in flight at a time, each new one sent as an earlier one completes:
    // hand-over to the worker and completions interleave all the way. (The test server accepts only
    // a short queue of connections, so more at once would measure its back-log, not the client.)
    constexpr int kTotal = 100, kInFlight = 4;
    std::vector<engine::RefPtr<Receiver>> receivers;
    auto sendNext = [&] {
        int i = static_cast<int>(receivers.size());
        // The vector may move its RefPtrs when it grows, but the receivers stay where they are, so
        // the raw pointer given to the request remains valid.
        receivers.emplace_back(engine::makeAutoreleased<Receiver>());
        sendGet(url(i % 2 ? "/missing" : "/ok"), receivers.back().get());
    };
    for (int i = 0; i < kInFlight; ++i) sendNext();
    // The condition also does the sending: on each round it counts the completed receivers and
    // tops up the rest. With 10 sent and 7 done, 3 are in flight and one more goes out.
    ASSERT_TRUE(pumpUntil([&] {
        int done = 0;
        for (auto& r : receivers) done += r->calls > 0;
        while (static_cast<int>(receivers.size()) < kTotal &&
               static_cast<int>(receivers.size()) - done < kInFlight)
            sendNext();
        return done == kTotal;
    }));
    pumpFor(50ms);
    for (size_t i = 0; i < receivers.size(); ++i) {
        EXPECT_EQ(receivers[i]->calls, 1) << i;
        // Same parity rule as in sendNext: odd indexes asked for /missing.
        EXPECT_EQ(receivers[i]->status, i % 2 ? 404 : 200) << i;
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithCurlsText) {
    // A port that was free a moment ago and has no listener.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in `addr` is still 0, which asks the system for a free one; getsockname then tells
    // which it was.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    int port = ntohs(addr.sin_port);
    ::close(fd);

    engine::RefPtr<Receiver> r(engine::makeAutoreleased<Receiver>());
    sendGet("http://127.0.0.1:" + std::to_string(port) + "/ok", r.get());
    ASSERT_TRUE(pumpUntil([&] { return r->calls > 0; }));
    pumpFor(50ms);
    EXPECT_EQ(r->calls, 1);
    EXPECT_TRUE(r->onEngineThread);
    EXPECT_FALSE(r->succeeded);
    // No reply came, so there is no HTTP status, and the error text must come from the connection
    // rather than from a status.
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->error.find("HTTP status"), std::string::npos);
}

TEST_F(HttpClientTest, SlowServerTimesOutWithoutHoldingUpOtherRequests) {
    // Time-outs are taken when a request is sent: the slow one gets a short one, the quick one the
    // defaults, so only the slow one can time out even on a loaded machine.
    engine::RefPtr<Receiver> slow(engine::makeAutoreleased<Receiver>());
    engine::RefPtr<Receiver> quick(engine::makeAutoreleased<Receiver>());
    auto start = std::chrono::steady_clock::now();
    // The second value, 1000 ms, limits the whole request and is the one /slow runs into; the
    // connection itself is made quickly.
    engine::HttpClient::instance().setTimeouts(2000, 1000);
    sendGet(url("/slow"), slow.get());
    engine::HttpClient::instance().setTimeouts(engine::HttpClient::kDefaultConnectMillis,
                                               engine::HttpClient::kDefaultTotalMillis);
    sendGet(url("/ok"), quick.get());
    ASSERT_TRUE(pumpUntil([&] { return quick->calls > 0; }));
    // The quick request was sent second and finished first, so the slow one did not block it.
    EXPECT_EQ(slow->calls, 0);
    EXPECT_TRUE(quick->succeeded);
    ASSERT_TRUE(pumpUntil([&] { return slow->calls > 0; }));
    auto took = std::chrono::steady_clock::now() - start;
    pumpFor(50ms);
    EXPECT_EQ(slow->calls, 1);
    EXPECT_TRUE(slow->onEngineThread);
    EXPECT_FALSE(slow->succeeded);
    EXPECT_NE(slow->error.find("timed out"), std::string::npos) << slow->error;
    // The clock was started before the send, so the 1000 ms limit has to show here, less 100 ms of
    // tolerance.
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 4s);  // the server would have answered after 5 s
}

TEST_F(HttpClientTest, RequestAndTargetLiveUntilTheCompletionHasRun) {
    bool freed = false;
    // Created with plain new, so the test owns one reference and the pool has none; after the
    // release below, `target` must not be used.
    auto* target = new Receiver(&freed);
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url("/ok"));
    request->setCallback(target, ENGINE_HTTP_HANDLER(Receiver::onDone));
    // Keeps the request alive beyond the client's use of it, so that both reference counts can be
    // read.
    engine::RefPtr<engine::HttpRequest> watch(request);
    engine::HttpClient::instance().send(request);
    target->release();                 // the sender lets go at once
    engine::AutoreleasePool::drain();  // and so does the frame's pool
    EXPECT_FALSE(freed);
    EXPECT_EQ(request->refCount(), 2);  // ours and the client's
    // The receiver goes while `watch` still holds the request, so the hold on the target ends with
    // the completion and not with the request.
    ASSERT_TRUE(pumpUntil([&] { return freed; }));
    EXPECT_EQ(request->refCount(), 1);  // only ours is left
}

// A reply body longer than the request's cap fails the request, whether its length is announced or
// it arrives in chunks; one at the cap arrives whole; the next request is not disturbed.
TEST_F(HttpClientTest, ReplyBodiesOverTheirCapFail) {
    constexpr size_t kCap = 5000;
    const size_t kDefault = engine::HttpRequest::kDefaultMaxBodyBytes;
    struct Case {
        std::string path;
        size_t cap;
        bool succeeded;
    };
    // The pairs sit on both sides of the limit: 5000 bytes fit a cap of 5000 and 5001 do not. The
    // last two do the same at the default cap.
    const Case cases[] = {
        {"/sized/5000", kCap, true},
        {"/sized/5001", kCap, false},
        {"/chunked/5000", kCap, true},
        {"/chunked/5001", kCap, false},
        {"/chunked/" + std::to_string(kDefault), kDefault, true},
        {"/chunked/" + std::to_string(kDefault + 1), kDefault, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, the log check of one failing case could be met by the line an earlier case
        // left.
        engine::test::clearLog();
        engine::RefPtr<Receiver> big(engine::makeAutoreleased<Receiver>());
        sendGet(url(c.path), big.get(), "key", c.cap);
        ASSERT_TRUE(pumpUntil([&] { return big->calls > 0; }));
        EXPECT_EQ(big->succeeded, c.succeeded);
        if (c.succeeded) {
            EXPECT_EQ(big->body.size(), c.cap);
            EXPECT_EQ(big->error, "");
        } else {
            // A reply over the cap gives no body at all, not its first `cap` bytes.
            EXPECT_EQ(big->body, "");
            EXPECT_EQ(big->error, "reply body over " + std::to_string(c.cap) + " bytes");
            EXPECT_TRUE(engine::test::logContains("http: request failed: reply body over"));
        }
        engine::RefPtr<Receiver> next(engine::makeAutoreleased<Receiver>());
        sendGet(url("/ok"), next.get());
        ASSERT_TRUE(pumpUntil([&] { return next->calls > 0; }));
        EXPECT_TRUE(next->succeeded);
        EXPECT_EQ(next->body, "hello");
    }
}

TEST(HttpRecorder, RecordsRequestsAndDeliversEachAnswerThroughTheHandOff) {
    // This test has no fixture, so it marks the engine thread itself.
    engine::markEngineThread();
    // While it exists, requests are recorded here instead of going out, so the host "svc" need not
    // exist.
    engine::test::HttpRecorder recorder;
    engine::RefPtr<Receiver> a(engine::makeAutoreleased<Receiver>());
    engine::RefPtr<Receiver> b(engine::makeAutoreleased<Receiver>());
    engine::RefPtr<Receiver> c(engine::makeAutoreleased<Receiver>());
    engine::RefPtr<Receiver> d(engine::makeAutoreleased<Receiver>());
    engine::AutoreleasePool::drain();  // each receiver is now held by its RefPtr alone
    sendGet("http://svc/a", a.get(), "k1");
    sendGet("http://svc/b", b.get(), "k2");
    sendGet("http://svc/c", c.get(), "k3");
    sendGet("http://svc/d", d.get(), "k4");
    ASSERT_EQ(recorder.sent().size(), 4u);
    EXPECT_EQ(recorder.sent()[1].url, "http://svc/b");
    EXPECT_EQ(recorder.sent()[1].tag, "k2");
    EXPECT_EQ(recorder.sent()[1].target, b.get());

    // Answers go to the oldest request still waiting: 200 to a, 500 to b, the failure to c and
    // none() to d. A fifth finds nothing to answer and returns false.
    EXPECT_TRUE(recorder.respond(200, "{}"));
    EXPECT_TRUE(recorder.respond(500, "oops"));
    EXPECT_TRUE(recorder.fail("Connection refused"));
    EXPECT_TRUE(recorder.none());
    EXPECT_FALSE(recorder.none());
    EXPECT_EQ(a->calls, 0);  // nothing before the next frame
    engine::runPostedTasks();

    EXPECT_TRUE(a->succeeded);
    EXPECT_EQ(a->body, "{}");
    EXPECT_FALSE(b->succeeded);
    EXPECT_EQ(b->status, 500);
    EXPECT_EQ(b->error, "HTTP status 500");
    EXPECT_FALSE(c->succeeded);
    EXPECT_EQ(c->error, "Connection refused");
    EXPECT_EQ(d->calls, 1);
    // none() still runs the handler, but with a null response.
    EXPECT_FALSE(d->gotResponse);
    // The pool has not been drained since the sends, yet the receivers are back to one reference:
    // the completion itself lets go of the target.
    for (auto* r : {a.get(), b.get(), c.get(), d.get()}) EXPECT_EQ(r->refCount(), 1);

    // The recorder applies the body cap as the network does.
    engine::RefPtr<Receiver> e(engine::makeAutoreleased<Receiver>());
    // The cap is 2 bytes and "{ }" has 3, so the request fails in spite of its status 200; "{}"
    // would have fitted.
    sendGet("http://svc/e", e.get(), "k5", 2);
    EXPECT_TRUE(recorder.respond(200, "{ }"));
    engine::runPostedTasks();
    EXPECT_FALSE(e->succeeded);
    EXPECT_EQ(e->body, "");
    EXPECT_EQ(e->error, "reply body over 2 bytes");
}

}  // namespace
