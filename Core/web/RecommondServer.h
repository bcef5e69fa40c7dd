// RecommondServer: the recommended-servers request.
//
// reqRecommondServer sends "<base>?gameId=<id>"; a reply {"ret":1,"data":[...]} gives
// onRecommondServer(true, one SenceServer per element of "data"); any other "ret", a body that is not
// a JSON object, no response or an unsuccessful one give onRecommondServer(false, empty list).
// Without a receiver a reply is dropped. Engine thread.
#pragma once

#include "engine/base/RefCounted.h"
#include "Core/web/CustomWebBase.h"
#include "Core/web/IWeb.h"

class RecommondServer : public engine::RefCounted, public CustomWebBase {
public:
    void setWebCallBack(IWeb* receiver) { m_pWeb = receiver; }
    void reqRecommondServer(int gameId);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    IWeb* m_pWeb = nullptr;
};
