// ReqGameConfig: the server-configuration request.
//
// reqGameConfig sends the given address unchanged; a successful reply's body goes to onGameConfig, no
// response or an unsuccessful one to onGameConfigFailed. Without a receiver a reply is dropped.
// Engine thread.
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

private:
    IWeb* m_pWeb = nullptr;
};
