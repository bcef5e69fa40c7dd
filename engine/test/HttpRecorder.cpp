// The HTTP recorder: requests kept for the test to answer instead of going to the network.
#include <string>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace test {

HttpRecorder::HttpRecorder() {
    if (HttpClient::s_recorder) log("http: a second recorder replaces the first");
    HttpClient::s_recorder = this;
}

HttpRecorder::~HttpRecorder() {
    // A recorder that was replaced must not unhook its successor, so the pointer is cleared only
    // while it still names this one.
    if (HttpClient::s_recorder == this) HttpClient::s_recorder = nullptr;
    // Requests left unanswered still carry a reference on themselves and on their target, and both
    // are given up here without a delivery.
    for (HttpRequest* request : m_pending) {
        if (request->target()) request->target()->release();
        request->release();
    }
}

// m_sent is the lasting record and keeps its entry after an answer; m_pending holds just the
// requests still waiting.
void HttpRecorder::intercept(HttpRequest* request) {
    m_sent.push_back(Sent{request->url(), request->tag(), request->target()});
    m_pending.push_back(request);
}

// Answers go out in sending order. Once taken, the request is no longer released by the
// destructor; the delivery has to settle it.
HttpRequest* HttpRecorder::takeOldest() {
    if (m_pending.empty()) return nullptr;
    HttpRequest* request = m_pending.front();
    m_pending.erase(m_pending.begin());
    return request;
}

bool HttpRecorder::respond(int status, const std::string& body) {
    HttpRequest* request = takeOldest();
    if (!request) return false;
    bool ok = HttpClient::isSuccessStatus(status);
    std::string error = ok ? std::string() : HttpClient::statusError(status);
    std::string kept = body;
    // With a cap of 10 bytes, a body of 10 passes and one of 11 turns even a success status into a
    // failure with an empty body. The status itself is kept.
    if (body.size() > request->maxBodyBytes()) {
        ok = false;
        error = HttpClient::overCapError(request->maxBodyBytes());
        kept.clear();
    }
    // The lambda copies its strings because it may run after this call returns. True means that an
    // answer was posted, not that the callback has run.
    postToEngine([request, ok, status, kept, error] {
        HttpClient::instance().deliver(request, new HttpResponse(request, ok, status, kept, error));
    });
    return true;
}

bool HttpRecorder::fail(const std::string& error) {
    HttpRequest* request = takeOldest();
    if (!request) return false;
    postToEngine([request, error] {
        // Status 0 marks a failure without any HTTP status.
        HttpClient::instance().deliver(request, new HttpResponse(request, false, 0, std::string(), error));
    });
    return true;
}

bool HttpRecorder::none() {
    HttpRequest* request = takeOldest();
    if (!request) return false;
    // Here deliver gets a null response, not a failed one.
    postToEngine([request] { HttpClient::instance().deliver(request, nullptr); });
    return true;
}

}  // namespace test

}  // namespace engine
