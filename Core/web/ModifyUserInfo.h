// ModifyUserInfo: the signed profile change (nickname, gender, avatar).
//
// reqModifyUserInfo sends "<base>?userID=..&gameID=..&expireTime=..&key=..&modiStr=..": the expiry is
// now + 120 s, the key the MD5 of "userId|expiry|SIGNKEY_MODIFY", modiStr the compact JSON of the
// values that are not empty ("NickName", "Gender", "Icon"; null when all are empty), percent-encoded.
// The logged address shows the key as "***". A reply {"ret":0} reports each changed value
// (onModifyRet: nickname 0, icon 2, gender 1, in that order); any other "ret", or a body that is not
// a JSON object, gives onModifyRet(-1, msg); no response or an unsuccessful one (a redirect loop, a
// body over the cap, a time-out, an error status) gives onModifyRet(-1, "").
// Without a receiver a reply is dropped. Engine thread.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "Core/web/CustomWebBase.h"
#include "Core/web/IWeb.h"

class ModifyUserInfo : public engine::RefCounted, public CustomWebBase {
public:
    void setWebCallBack(IWeb* receiver) { m_pWeb = receiver; }
    void reqModifyUserInfo(int userId, int gameId, const std::string& nickname, const std::string& gender,
                           const std::string& icon);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    IWeb* m_pWeb = nullptr;
    std::string m_nickname;
    std::string m_gender;
    std::string m_icon;
};
