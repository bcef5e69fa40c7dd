// Fuzz target over the game envelope: arbitrary game command ids and payloads go through the table
// model into the game logic's queue and dispatch, with player events and chat lines of arbitrary
// seats and texts in between, driving a table scene that ignores everything.
//
// Input: a sequence of records. Each starts with a selector byte s:
//   s < 0xC0  a game message: id = a known game command (s % count) when s < 0x80, otherwise the next
//             4 bytes as a raw id; then a length byte and that many payload bytes
//   s >= 0xC0 a player event or chat line: kind = s & 7, then a user byte, a seat byte and, for chat,
//             a length byte and the text
// One frame of the game logic runs after each record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/classes/FakeGameManager.h"
#include "Classes/CGameLogic.h"
#include "Game.pb.h"
#include "Classes/GameInter.h"
#include "Core/LangUtil.h"
#include "Classes/Table.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

#include <google/protobuf/stubs/logging.h>
#include <unistd.h>

namespace {

const int kIds[] = {300,  1201, 1206, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218,
                    1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1301, 1302,
                    1303, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 2000, 2001};

class SilentScene : public GameInter {};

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

struct World {
    World() {
        engine::test::setLogEcho(false);
        // Malformed bodies are the point here: keep the runtime's parse complaints quiet.
        google::protobuf::SetLogHandler(
            [](google::protobuf::LogLevel, const char*, int, const std::string&) {});
        // The daily hand counter writes the settings store: keep it in memory-backed scratch space.
        const std::string dir = "/dev/shm/hall-game-fuzz-" + std::to_string(::getpid()) + "/";
        engine::FileUtils::makeDirectories(dir);
        engine::FileUtils::instance().setWritablePath(dir);
        static const char kTips[] =
            "<tips><tipstr id=\"STR_CHAT_FACE\" str=\"#F#\"/><tipstr id=\"STR_CHAT_CUSTOM\" str=\"#Q#\"/>"
            "<tipstr id=\"STR_CHAT_EXPRESS\" str=\"#E#\"/></tips>";
        if (!g_pLangUtil) {
            g_pLangUtil = new LangUtil(std::string("no-such-tips.xml"));
            g_pLangUtil->addData(kTips, sizeof kTips - 1);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    SilentScene scene;
    gametest::FixedGameManager manager;
    Table table;
    table.setUserId(7);
    auto* logic = new CGameLogic;
    logic->setGameManager(&manager);
    table.regGame(logic);
    logic->m_pGameInter = &scene;
    logic->SetLoop(true);

    EnterTable entered;
    PlayerInfo me;
    me.userID = 7;
    me.seatID = 2;
    entered.players.push_back(me);
    table.onEnterTable(0, &entered);

    Reader in{data, size};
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
            tutorial::Pro_GameMsg envelope;
            envelope.set_gamecmdid(id);
            envelope.set_parambytes(in.bytes(len));
            if (id == 300)
                table.onGameStart(0);
            else
                table.onGameMessage(0, &envelope);
        } else {
            uint8_t user = 0, seatByte = 0;
            in.byte(user);
            in.byte(seatByte);
            PlayerInfo p;
            p.userID = user % 16;
            p.seatID = static_cast<int8_t>(seatByte);
            switch (s & 7) {
                case 0:
                    table.onPlayerEnter(0, &p);
                    break;
                case 1:
                    table.onPlayerLeave(0, p.userID);
                    break;
                case 2:
                    table.onPlayerSitDown(0, p.userID, p.seatID);
                    break;
                case 3:
                    table.onPlayerStandUp(0, p.userID);
                    break;
                case 4:
                    table.onPlayerUpdate(0, &p);
                    break;
                default: {
                    uint8_t len = 0;
                    in.byte(len);
                    GsChatMsg chat;
                    chat.fromUserId = p.userID;
                    chat.msg = in.bytes(len);
                    if (s & 1) chat.toUserIds = {p.seatID & 15, 7};
                    chat.chatCoin = seatByte;
                    table.onPlayerChat(0, chat);
                    break;
                }
            }
        }
        logic->update(0);
    }
    for (int i = 0; i < 4; ++i) logic->update(0);

    logic->m_pGameInter = nullptr;
    logic->SetLoop(false);
    logic->release();
    engine::test::clearLog();
    return 0;
}
