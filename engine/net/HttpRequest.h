// One HTTP GET: the address, the web key it is sent with, the largest reply body it takes, and who
// hears the completion.
//
// A request is reference counted. create() returns it autoreleased; HttpClient::send retains it and
// its callback target until the completion has run on the engine thread, so neither may vanish
// while the transfer is under way. The web key (tag) is carried with the request and handed back
// unchanged; the client makes no other use of it. Engine thread only.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/RefCounted.h"

namespace engine {

class HttpClient;
class HttpResponse;

// The completion callback form: a member function of the target taking (client, response).
// The response is null only when a test transport answers "no response".
using HttpHandler = void (RefCounted::*)(HttpClient*, HttpResponse*);
#define ENGINE_HTTP_HANDLER(fn) static_cast<engine::HttpHandler>(&fn)

class HttpRequest : public RefCounted {
public:
    static HttpRequest* create();

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& url() const { return m_url; }

    // The request's web key.
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& tag() const { return m_tag; }

    // The largest reply body taken; a longer one fails the request with the error text "reply body
    // over N bytes" and is dropped as it arrives, so memory stays bounded.
    void setMaxBodyBytes(size_t bytes) { m_maxBodyBytes = bytes; }
    size_t maxBodyBytes() const { return m_maxBodyBytes; }
    // The web services' small JSON replies are a few hundred bytes, an activity list a few
    // kilobytes: 256 KiB is far above any of them.
    static constexpr size_t kDefaultMaxBodyBytes = 256 * 1024;

    // The target is not retained here; send() retains it for the time of the transfer.
    void setCallback(RefCounted* target, HttpHandler handler) {
        m_target = target;
        m_handler = handler;
    }
    RefCounted* target() const { return m_target; }
    HttpHandler handler() const { return m_handler; }

private:
    std::string m_url;
    std::string m_tag;
    size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    RefCounted* m_target = nullptr;
    HttpHandler m_handler = nullptr;
};

}  // namespace engine
