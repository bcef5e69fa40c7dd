// Typed access to the hall events' payloads: each kind reads back what its producer put in the data
// word, and an event that carries nothing (or an id the table lacks) has no payload to read.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Core/GameEventData.h"
#include "Core/GameEventProducer.h"
#include "Core/IGameEvent.h"
#include "Core/game/PushMsg.h"
#include "Core/plat/PlatRecords.h"

namespace {

// Tells at compile time whether EventPayload<Id> names a payload type. This general form answers
// false. Its second parameter defaults to void, which is what the specialization below has to
// produce to be chosen.
template <int Id, class = void>
struct Readable : std::false_type {};
// void_t yields void only if EventPayload<Id>::type exists. If it does not, substitution fails
// quietly and the general form stays, so an id without a payload gives false instead of a compile
// error.
template <int Id>
struct Readable<Id, std::void_t<typename EventPayload<Id>::type>> : std::true_type {};

static_assert(!Readable<GM_EVT_ENTER_TABLE>::value, "106 carries nothing");
static_assert(!Readable<GM_EVT_NET_CLOSED>::value, "108 carries nothing");
static_assert(!Readable<121>::value, "no event 121");
static_assert(std::is_same<EventPayload<GM_EVT_PUSH_DIALOG>::type, const PushMsg*>::value, "");
static_assert(std::is_same<EventPayload<GM_EVT_LOGIN_RESULT>::type, int>::value, "");
static_assert(std::is_same<EventPayload<GM_EVT_GAME_CONFIG_RESULT>::type, bool>::value, "");
static_assert(std::is_same<EventPayload<PLAT_EVT_OPEN_URL>::type, const char*>::value, "");

// Reads each heard event through its typed accessor.
struct Reader : IGameEvent {
    // The id selects the accessor, because the data word does not say what it holds: for a number
    // or a flag the word is the value itself, for the other kinds it is an address.
    void onGameEvent(int, int id, void* data) override {
        switch (id) {
            case GM_EVT_LOGIN_RESULT:
                heard.push_back(std::to_string(eventData<GM_EVT_LOGIN_RESULT>(data)));
                break;
            case GM_EVT_GAME_CONFIG_RESULT:
                heard.push_back(eventData<GM_EVT_GAME_CONFIG_RESULT>(data) ? "parsed" : "failed");
                break;
            case PLAT_EVT_OPEN_URL: {
                const char* url = eventData<PLAT_EVT_OPEN_URL>(data);
                // A std::string must not be built from a null pointer, so null is turned into a
                // visible mark first.
                heard.push_back(url ? url : "<none>");
                break;
            }
            case GM_EVT_PUSH_DIALOG: {
                const PushMsg* msg = eventData<GM_EVT_PUSH_DIALOG>(data);
                heard.push_back(msg ? msg->text : "<none>");
                break;
            }
            case PLAT_EVT_PERSONAL_PAY: {
                const PlatPersonalPay* offer = eventData<PLAT_EVT_PERSONAL_PAY>(data);
                heard.push_back(offer ? offer->order + "/" + std::to_string(offer->goodsid) : "<none>");
                break;
            }
            default:
                heard.push_back("?");
                break;
        }
    }
    std::vector<std::string> heard;
};

TEST(GameEventData, EachKindReadsBackWhatItsProducerSent) {
    GameEventProducer producer;
    Reader reader;
    producer.addListener(&reader);
    PushMsg msg;
    msg.text = "pushed";
    PlatPersonalPay offer;
    offer.order = "order-7";
    offer.goodsid = 12;
    // A writable array, since the payload parameter is a plain void* and static_cast cannot drop
    // the const of a literal.
    char url[] = "http://127.0.0.1/page";
    producer.fireEvent(0, GM_EVT_LOGIN_RESULT, -101011);
    producer.fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, true);
    producer.fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, false);
    producer.fireEvent(0, PLAT_EVT_OPEN_URL, static_cast<void*>(url));
    producer.fireEvent(0, PLAT_EVT_OPEN_URL, static_cast<void*>(nullptr));
    producer.fireEvent(0, GM_EVT_PUSH_DIALOG, &msg);
    producer.fireEvent(0, GM_EVT_PUSH_DIALOG, static_cast<void*>(nullptr));
    producer.fireEvent(0, PLAT_EVT_PERSONAL_PAY, &offer);
    // The reader is destroyed before the producer, so it leaves the list while both are alive.
    producer.removeListener(&reader);
    EXPECT_EQ(reader.heard, (std::vector<std::string>{"-101011", "parsed", "failed", "http://127.0.0.1/page",
                                                      "<none>", "pushed", "<none>", "order-7/12"}));
}

}  // namespace
