// ReqGameConfig: the server-configuration request.
//
// reqGameConfig sends the given address unchanged; a successful reply's body goes to onGameConfig, no
// response or an unsuccessful one to onGameConfigFailed, and so does a body over kMaxConfigBytes.
// Only a short prefix of the body is logged. Without a receiver a reply is dropped. Engine thread.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "Core/web/CustomWebBase.h"
#include "Core/web/IWeb.h"

class ReqGameConfig : public engine::RefCounted, public CustomWebBase {
public:
    void setWebCallBack(IWeb* receiver) { m_pWeb = receiver; }
    void reqGameConfig(const std::string& url);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The configuration is tens of kilobytes (regions, goods, tables, servers); 4 MiB is far above
    // any, and keeps a hostile reply from taking hundreds of megabytes while it is read and parsed.
    static constexpr size_t kMaxConfigBytes = 4 * 1024 * 1024;

private:
    IWeb* m_pWeb = nullptr;
};
