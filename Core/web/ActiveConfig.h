// ActiveConfig: the activity-configuration request.
//
// reqConfig sends "<base>?gameId=..&channel=..&version=..&userId=.." (cut to 255 characters); the
// reply, a JSON array of activity objects, goes to onActiveConfig (an empty array is an empty list);
// no response, an unsuccessful one, or a body that is not a JSON array give onActiveConfigFailed.
// Without a receiver a reply is dropped. Engine thread.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "Core/web/CustomWebBase.h"
#include "Core/web/IWeb.h"

class ActiveConfig : public engine::RefCounted, public CustomWebBase {
public:
    void setWebCallBack(IWeb* receiver) { m_pWeb = receiver; }
    void reqConfig(int gameId, const std::string& channel, int version, int userId);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    IWeb* m_pWeb = nullptr;
};
