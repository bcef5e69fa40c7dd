// The process's HTTP client: GET requests transferred by libcurl on one worker thread, completions
// delivered on the engine thread.
//
// send() (engine thread) retains the request and its callback target and queues the transfer; the
// worker runs every queued transfer at once (a slow server does not hold up the others), follows at
// most 5 redirects over http or https, and gives up after the connect or total time-out (10 s and
// 30 s unless set otherwise). A reply body longer than the request's maxBodyBytes() ends the transfer
// as it arrives (or at once, when its announced length is already too long) and the request fails
// with the error text "reply body over N bytes". The completion goes through postToEngine: at the start of a later
// frame the target's handler is called once with the response, then the target and the request are
// released. Nothing is retried. No address is logged: addresses may carry signed keys.
//
// Tests replace the transport with test::HttpRecorder, which records each request and lets the test
// answer it.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace test {
class HttpRecorder;
}

// Takes the requests sent while it is set, instead of the network (the tests' recorder is one).
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual void intercept(HttpRequest* request) = 0;
};

class HttpClient {
public:
    static HttpClient& instance();

    // Engine thread. A null request is ignored (logged); a request with no usable address completes
    // with a failure like any other.
    void send(HttpRequest* request);

    // Time-outs of requests sent from now on, in milliseconds.
    void setTimeouts(long connectMillis, long totalMillis);
    static constexpr long kDefaultConnectMillis = 10000;
    static constexpr long kDefaultTotalMillis = 30000;
    static constexpr long kMaxRedirects = 5;

private:
    friend class HttpWorker;
    friend class test::HttpRecorder;

    HttpClient() = default;
    // Engine thread: calls the handler with the response (null for "no response"), then releases the
    // response and what send() retained.
    void deliver(HttpRequest* request, HttpResponse* response);

    static bool isSuccessStatus(int status);
    static std::string statusError(int status);
    static std::string overCapError(size_t maxBodyBytes);

    // What takes requests instead of the network, if set (engine thread).
    static HttpInterceptor* s_recorder;

    std::atomic<long> m_connectMillis{kDefaultConnectMillis};
    std::atomic<long> m_totalMillis{kDefaultTotalMillis};
};

namespace test {

// Defined in the test hooks library (engine/test/), which only tests link.
// While alive, every request sent goes to this recorder instead of the network; the test answers
// the oldest unanswered one with respond (which applies the request's body cap as the network does),
// fail or none. Answers are delivered like real ones, through
// the hand-off: run the posted tasks (or step a frame) to see them. Requests still unanswered when
// the recorder goes are released without a completion. Engine thread only; one recorder at a time.
class HttpRecorder : public HttpInterceptor {
public:
    struct Sent {
        std::string url;
        std::string tag;
        RefCounted* target;  // for identity checks only
    };

    HttpRecorder();
    ~HttpRecorder() override;
    HttpRecorder(const HttpRecorder&) = delete;
    HttpRecorder& operator=(const HttpRecorder&) = delete;

    const std::vector<Sent>& sent() const { return m_sent; }
    size_t pending() const { return m_pending.size(); }

    // Each returns false when no request is waiting.
    bool respond(int status, const std::string& body);
    bool fail(const std::string& error);
    bool none();

private:
    void intercept(HttpRequest* request) override;
    HttpRequest* takeOldest();

    std::vector<Sent> m_sent;
    std::vector<HttpRequest*> m_pending;
};

}  // namespace test

}  // namespace engine
