// The callbacks through which the Java platform answers: log-in, payment, platform events, and the
// verified log-in record.
//
// The one implementation is BaseGamePlat, reachable through g_pIPlat (set by its constructor, cleared
// by its destructor). The first three run on whatever Java thread the SDK calls from; they only queue
// results for the engine thread. onEventBack's text goes back to Java.
#pragma once

#include <atomic>
#include <string>

#include "Core/plat/PlatRecords.h"

class IPlat {
public:
    virtual void onLoginBack(int code, const std::string& text) = 0;
    virtual void onPayBack(int code, const std::string& text) = 0;
    virtual std::string onEventBack(int code, const std::string& text) = 0;
    virtual void onVerifyBack(int code, const PlatUserInfo* info) = 0;

protected:
    ~IPlat() = default;
};

// Read by the native callbacks on Java threads, hence atomic.
extern std::atomic<IPlat*> g_pIPlat;
