// CustomWebBase: the base address and the web key that every web request object holds.
//
// The request classes derive first from engine::RefCounted (they are the targets of the HTTP
// client's completion, which retains them while a request is in flight) and second from this. The
// web key is handed to the HTTP client with every request and used for nothing else. Engine thread.
#pragma once

#include <cstddef>
#include <string>

#include "engine/net/HttpClient.h"

class IWeb;

class CustomWebBase {
public:
    void setWebBase(const std::string& base, const std::string& webKey) {
        m_webBase = base;
        m_webKey = webKey;
    }
    std::string getWebBase() const { return m_webBase; }
    std::string getGameWebKey() const { return m_webKey; }

protected:
    ~CustomWebBase() = default;
    // Sends a GET of url with the web key, completing on target's handler; a reply body longer than
    // maxBodyBytes fails the request.
    void sendGet(const std::string& url, engine::RefCounted* target, engine::HttpHandler handler,
                 size_t maxBodyBytes = engine::HttpRequest::kDefaultMaxBodyBytes) const {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl(url);
        request->setTag(m_webKey);
        request->setMaxBodyBytes(maxBodyBytes);
        request->setCallback(target, handler);
        engine::HttpClient::instance().send(request);
    }

    std::string m_webBase;
    std::string m_webKey;
};
