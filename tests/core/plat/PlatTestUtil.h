// A platform object whose numbered actions are answered by the test, and a recording listener.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/GameEventIds.h"
#include "Core/IGameEvent.h"
#include "Core/plat/GamePlatAndroid.h"

namespace platformtest {

// GamePlatAndroid with doAction answered from a table and recorded (no Java involved).
class RecordingPlat : public GamePlatAndroid {
public:
    // Records the request before it looks for an answer, so an id missing from the table returns
    // an empty string and still shows up in sentFor. The lock lets several threads call this at
    // once.
    std::string doAction(platActionID id, const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        actions.emplace_back(id, text);
        auto found = answers.find(id);
        return found == answers.end() ? std::string() : found->second;
    }
    // Returns copies of the texts sent under one id, in call order; an id that was not used gives
    // an empty vector.
    std::vector<std::string> sentFor(int id) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& a : actions)
            if (a.first == id) out.push_back(a.second);
        return out;
    }

    // Tests write this map without the lock, so change it only while no other thread can be in
    // doAction.
    std::map<int, std::string> answers;
    std::vector<std::pair<int, std::string>> actions;

private:
    std::mutex m_mutex;
};

// One heard event with its payload decoded by id.
struct Heard {
    int id = 0;
    std::string text;  // text payloads, or a record's summary
    long value = 0;    // int payloads
    // Tells a null payload from an empty text, since both leave text empty. An ENTER_SCENE for
    // scene 0 also sets it, because the number itself is the pointer.
    bool null = false;
};

// Copies what it needs out of each payload during the call and keeps no pointer, so the records
// can be compared after the sender has released its data.
class RecordingListener : public IGameEvent {
public:
    void onGameEvent(int, int id, void* data) override {
        Heard h;
        h.id = id;
        h.null = data == nullptr;
        switch (id) {
            case PLAT_EVT_LOGIN_FAILED:
            case PLAT_EVT_PAY_FAILED:
            case PLAT_EVT_OPEN_URL:
            case PLAT_EVT_CODE_103:
            case PLAT_EVT_CODE_115:
                h.text = data ? static_cast<const char*>(data) : "";
                break;
            case PLAT_EVT_ENTER_SCENE:
                // The scene number travels in the pointer value itself, so it must be converted
                // and not dereferenced.
                h.value = static_cast<long>(reinterpret_cast<intptr_t>(data));
                break;
            case PLAT_EVT_VERIFIED:
                if (data) {
                    const PlatUserInfo* user = static_cast<const PlatUserInfo*>(data);
                    h.text = std::to_string(user->userId) + "|" + user->accountName + "|" + user->key + "|" +
                             std::to_string(user->time) + "|" + (user->gender ? "M" : "F") + "|" +
                             std::to_string(user->icon) + "|" + user->channel + "|" + user->version +
                             (user->isNewUser ? "|new" : "|old");
                }
                break;
            case PLAT_EVT_PAY_OK:
                if (data) {
                    const PlatPayResult* pay = static_cast<const PlatPayResult*>(data);
                    // Fields are joined by bars and empty ones keep their place: goods 12, count
                    // 3, with no name and no pass field, reads "12|3||".
                    h.text = std::to_string(pay->goodsid) + "|" + std::to_string(pay->goodscount) + "|" +
                             pay->goodsname + "|" + pay->passfield;
                }
                break;
            case PLAT_EVT_PERSONAL_PAY:
                if (data) {
                    const PlatPersonalPay* offer = static_cast<const PlatPersonalPay*>(data);
                    h.text = offer->order + "|" + offer->desc + "|" + std::to_string(offer->goodsid);
                }
                break;
            default:
                // Other ids, such as PLAT_EVT_CODE_104, are recorded with their id and null flag
                // only.
                break;
        }
        heard.push_back(h);
    }
    std::vector<Heard> heard;
};

}  // namespace platformtest
