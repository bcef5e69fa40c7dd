// Fuzz target over the three table scenes: arbitrary game commands and payloads go through the game
// logic into the real bullfight, hundred-player or athletics scene (opened through the scene registry
// on the screen harness, as a player's table is), with player events, chat lines and the passing of
// time in between, so that results, chips and coin sums play out on screen.
//
// Input: a table byte (0 bullfight, 1 hundred-player, 2 athletics, taken modulo 3), then a sequence
// of records. Each starts with a selector byte s:
//   s < 0xC0  a game message: id = a known game command (s % count) when s < 0x80, otherwise the next
//             4 bytes as a raw id; then a length byte and that many payload bytes (id 300 is the
//             hand start)
//   s >= 0xF8 time passes: the next byte times 50 ms, in frames of a quarter of a second at most
//   else      a player event or chat line: kind = s & 7, then a user byte, a seat byte and, for chat,
//             a length byte and the text
// One frame runs after each record; the scene's timelines are run out at the end. The local player
// and three others sit at the six-seat tables before the input starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/CGameLogic.h"
#include "Core/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/test/TestHooks.h"
#include "lobbylayer/kit/SceneIds.h"
#include "tests/support/TableWidgetHarness.h"

#include <google/protobuf/stubs/logging.h>

namespace {

const int kIds[] = {300,  1201, 1206, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218,
                    1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1301, 1302,
                    1303, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 2000, 2001};

struct Reader {
    const uint8_t* p;
    size_t n;
    bool byte(uint8_t& out) {
        if (!n) return false;
        out = *p++;
        --n;
        return true;
    }
    std::string bytes(size_t len) {
        len = len < n ? len : n;
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

// The screen harness of the table tests, driven by hand: one table scene per input.
class TableDriver : public tablewidgettest::TableWidgetTest {
public:
    // The harness's rooms (1 bullfight, 3 hundred-player, 4 athletics) with the athletics raise chips.
    std::string serverConfig() override {
        std::string text = ScreenHarness::serverConfig();
        const std::string open = "<jj_games>", close = "</jj_games>";
        const size_t begin = text.find(open), end = text.find(close);
        if (begin != std::string::npos && end != std::string::npos)
            text.replace(begin, end + close.size() - begin,
                         "<jj_games><jj_game sceneid=\"4\" takecoins=\"5000\" chipvalue1=\"100\" chipvalue2=\"200\" "
                         "chipvalue3=\"500\" chipvalue4=\"1000\" chipvalue5=\"2000\"/></jj_games>");
        return text;
    }

    void open(int table) {
        SetUp();
        static const int kRooms[] = {1, 3, 4};
        static const int kScenes[] = {SCENE_ID_BULLFIGHT, SCENE_ID_HUNDRED, SCENE_ID_ATHLETICS};
        m_table.info.sceneId = kRooms[table];
        manager->table.sceneId = kRooms[table];
        showScene(kScenes[table]);
        if (table != 1) {
            enter(tablewidgettest::player(tablewidgettest::kOwnUserId, 0, "me", 5000));
            for (int seat = 1; seat <= 3; ++seat) enter(tablewidgettest::player(10 + seat, seat));
        }
        pump();
    }
    void close() {
        TearDown();
        // The configuration store keeps every document it parsed (screens may still read the old
        // one); a fresh store per input keeps a long run's memory flat.
        delete g_pGameConfig;
        g_pGameConfig = nullptr;
    }

    void message(int id, const std::string& body) {
        if (id == 300)
            m_logic->onGameStart();
        else
            m_logic->onGameMessage(0, id, body);
    }
    void playerEvent(int kind, int user, int seat, Reader& in) {
        PlayerInfo p = tablewidgettest::player(user, seat);
        switch (kind) {
            case 0:
                m_logic->onPlayerEnter(true, p);
                break;
            case 1:
                m_logic->onPlayerLeave(user);
                break;
            case 2:
                m_logic->onPlayerSitDown(user, seat);
                break;
            case 3:
                m_logic->onPlayerStandUp(user);
                break;
            case 4:
                m_logic->onPlayerUpdate(&p);
                break;
            default: {
                uint8_t len = 0;
                in.byte(len);
                GsChatMsg chat;
                chat.fromUserId = user;
                chat.msg = in.bytes(len);
                if (kind & 1) chat.toUserIds = {seat & 15, tablewidgettest::kOwnUserId};
                chat.chatCoin = seat;
                m_logic->onPlayerChat(chat);
                break;
            }
        }
    }
    static void pass(int tenthsOf50ms) {
        long long left = tenthsOf50ms * 50000LL;
        while (left > 0) {
            const long long step = left < 250000 ? left : 250000;
            engine::test::stepMicros(step);
            left -= step;
        }
    }

private:
    void TestBody() override {}
};

struct World {
    World() {
        // The sources' folder, for the packaged resources and the harness's fixtures.
        setenv("HALL_SOURCE_DIR", HALL_SOURCE_ROOT, 0);
        // The library's log stays quiet unless HALL_FUZZ_LOG is set (to follow one input).
        engine::test::setLogEcho(std::getenv("HALL_FUZZ_LOG") != nullptr);
        // Malformed bodies are the point here: keep the runtime's parse complaints quiet.
        google::protobuf::SetLogHandler(
            [](google::protobuf::LogLevel, const char*, int, const std::string&) {});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    Reader in{data, size};
    uint8_t table = 0;
    in.byte(table);
    TableDriver driver;
    driver.open(table % 3);

    uint8_t s = 0;
    while (in.byte(s)) {
        if (s < 0xC0) {
            int id = 0;
            if (s < 0x80) {
                id = kIds[s % (sizeof kIds / sizeof kIds[0])];
            } else {
                std::string raw = in.bytes(4);
                raw.resize(4, '\0');
                std::memcpy(&id, raw.data(), 4);
            }
            uint8_t len = 0;
            in.byte(len);
            driver.message(id, in.bytes(len));
        } else if (s >= 0xF8) {
            uint8_t amount = 0;
            in.byte(amount);
            TableDriver::pass(amount);
        } else {
            uint8_t user = 0, seatByte = 0;
            in.byte(user);
            in.byte(seatByte);
            driver.playerEvent(s & 7, user % 16, static_cast<int8_t>(seatByte), in);
        }
        engine::test::stepMicros(0);
    }
    // Every queued message handed over, then the scene's timelines (results, chips) run out.
    for (int i = 0; i < 16; ++i) engine::test::stepMicros(0);
    TableDriver::pass(300);
    driver.close();
    engine::test::clearLog();
    return 0;
}
