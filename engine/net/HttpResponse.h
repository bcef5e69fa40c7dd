// The outcome of one HttpRequest, handed to its completion callback on the engine thread.
//
// succeeded() is true only for a finished transfer with a status of 200-299; a transport failure
// (refused, time-out, too many redirects) has status 0 or the last status seen and curl's error
// text; an HTTP error status is a failure with the error text "HTTP status %d" and its body kept.
// bodyForLog() is what a log line shows of the body: a short prefix and the full length.
// The response retains its request; the client releases the response after the callback returns,
// so a callback that wants to keep it retains it.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public RefCounted {
public:
    HttpResponse(HttpRequest* request, bool succeeded, int status, std::string body, std::string error);
    ~HttpResponse() override;

    HttpRequest* request() const { return m_request; }
    bool succeeded() const { return m_succeeded; }
    int status() const { return m_status; }
    const std::string& body() const { return m_body; }
    // The body whole when it has at most kLogBodyBytes bytes, otherwise its first kLogBodyBytes
    // bytes and "... (N bytes)": a reply long enough to flood the log is not logged whole.
    std::string bodyForLog() const;
    static constexpr size_t kLogBodyBytes = 256;
    // Empty on success.
    const std::string& error() const { return m_error; }

private:
    HttpRequest* m_request;
    bool m_succeeded;
    int m_status;
    std::string m_body;
    std::string m_error;
};

}  // namespace engine
