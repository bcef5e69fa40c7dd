// The receiver of the web requests' results (implemented by the game manager). Every operation has an
// empty default. Called on the engine thread, from the HTTP client's completion.
#pragma once

#include <string>
#include <vector>

#include "Core/web/WebRecords.h"

class IWeb {
public:
    virtual void onModifyRet(int, const std::string&) {}
    virtual void onGameConfigFailed() {}
    virtual void onGameConfig(const std::string&) {}
    virtual void onRecommondServer(bool, const std::vector<SenceServer>&) {}
    virtual void onActiveConfigFailed() {}
    virtual void onActiveConfig(const ActiveConfigList&) {}
    virtual void onReqSwitchRet(int, const Switch&) {}

protected:
    ~IWeb() = default;
};
