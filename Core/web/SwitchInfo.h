// SwitchInfo: the feature-switch request.
//
// reqSwitchInfo sends "<base>?gameId=..&channel=..&gameversion=..&apkversion=..&userId=.." (cut to
// 255 characters); a reply that is a JSON object gives onReqSwitchRet(1, its four bools, absent ones
// false); a body that is not, no response or an unsuccessful one give onReqSwitchRet(-1, all false).
// Without a receiver a reply is dropped. Engine thread.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "Core/web/CustomWebBase.h"
#include "Core/web/IWeb.h"

class SwitchInfo : public engine::RefCounted, public CustomWebBase {
public:
    void setWebCallBack(IWeb* receiver) { m_pWeb = receiver; }
    void reqSwitchInfo(int gameId, const std::string& channel, int gameversion, int apkversion, int userId);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    IWeb* m_pWeb = nullptr;
};
