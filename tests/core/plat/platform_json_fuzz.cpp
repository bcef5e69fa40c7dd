// Fuzz target: every reader of JSON from outside (the Java platform's log-in, pay and event texts, and
// the five web replies). The first byte picks the reader, the rest is the text. No crash, no sanitizer
// report, no exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "Core/plat/GamePlatAndroid.h"
#include "Core/web/ActiveConfig.h"
#include "Core/web/ModifyUserInfo.h"
#include "Core/web/RecommondServer.h"
#include "Core/web/ReqGameConfig.h"
#include "Core/web/SwitchInfo.h"

namespace {

// Answers doAction with the text in answer whatever the action, so no call reaches a real Java
// side and case 5 can pass the fuzz input off as the platform's reply.
struct QuietPlat : GamePlatAndroid {
    std::string doAction(platActionID, const std::string&) override { return answer; }
    std::string answer;
};

struct Sink : IWeb {};

template <class T>
void reply(const std::string& body) {
    // Static, so it outlives the request that is given its address.
    static Sink sink;
    T* request = new T();
    request->setWebCallBack(&sink);
    engine::HttpRequest* http = engine::HttpRequest::create();
    // A successful 200 reply, so that the body alone decides how the request ends.
    engine::HttpResponse* response = new engine::HttpResponse(http, true, 200, body, "");
    request->onHttpRequestCompleted(nullptr, response);
    response->release();
    request->release();
    // Drains the pool after each reply, so autoreleased objects do not pile up over a long run.
    engine::AutoreleasePool::drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::test::setLogEcho(false);
        engine::markEngineThread();
        return true;
    }();
    (void)once;
    // With no first byte there is no reader to pick, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0) return 0;
    static QuietPlat plat;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A first byte of 17 gives 5, the existMoreGame reader; remainder 11 has no case of its own
    // and falls to default, a log-in with code 0.
    switch (data[0] % 12) {
        case 0:
            plat.onLoginBack(1, text);
            break;
        case 1:
            plat.onPayBack(1, text);
            break;
        case 2:
            plat.onEventBack(102, text);
            break;
        case 3:
            plat.onEventBack(105, text);
            break;
        case 4:
            plat.onEventBack(106, text);
            break;
        case 5: {
            plat.answer = text;
            std::string url;
            plat.existMoreGame(url);
            // plat is static, so an answer left here would carry over into the next input.
            plat.answer.clear();
            break;
        }
        case 6:
            reply<ActiveConfig>(text);
            break;
        case 7:
            reply<RecommondServer>(text);
            break;
        case 8:
            reply<SwitchInfo>(text);
            break;
        case 9:
            reply<ModifyUserInfo>(text);
            break;
        case 10:
            reply<ReqGameConfig>(text);
            break;
        default:
            plat.onLoginBack(0, text);
            break;
    }
    while (plat.pendingMessages() > 0) plat.onGamePlatUpdate();
    engine::test::clearLog();
    return 0;
}
