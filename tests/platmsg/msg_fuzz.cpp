// Arbitrary bytes as the body of every protocol message: the first two bytes (big-endian) pick the
// message type, there being more types than one byte can name; the rest is the body. Every parse must end
// cleanly, whatever the bytes; what parses must write back and read again unchanged; a failed merge must
// leave the held record as it was; and a game envelope's payload goes on to its game command's type, and a
// player change's bytes into a cached player.
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game.pb.h"
#include "tests/platmsg/MessageRegistry.h"
#include "Table.pb.h"
#include "Core/platmsg/GameCmdTable.h"
#include "Core/platmsg/MsgWire.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void mergeKeepsHeldOnFailure(google::protobuf::MessageLite& held, const std::string& bytes) {
    const std::string before = held.SerializePartialAsString();
    if (!platmsg::mergePartialInto(held, bytes)) check(held.SerializePartialAsString() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const google::protobuf::LogSilencer quiet;
    if (size < 2) return 0;
    std::size_t count = 0;
    const msgtest::MessageFactory* all = msgtest::allMessages(&count);
    const msgtest::MessageFactory& type = all[(std::size_t{data[0]} << 8 | data[1]) % count];
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);

    auto msg = type.create();
    const bool full = platmsg::parseMessage(*msg, body);
    if (full) {
        const std::string written = platmsg::serializeRequest(*msg);
        auto again = type.create();
        check(platmsg::parseMessage(*again, written));
        check(platmsg::serializeRequest(*again) == written);
    }

    auto partial = type.create();
    const bool partialOk = platmsg::parsePartialFromString(*partial, body, true);
    check(!full || partialOk);
    if (partialOk) mergeKeepsHeldOnFailure(*partial, body);

    if (!full) return 0;
    if (const auto* envelope = dynamic_cast<const tutorial::Pro_GameMsg*>(msg.get())) {
        auto game = platmsg::newGameMessage(envelope->gamecmdid(), platmsg::GameCmdDirection::ToClient);
        if (game) platmsg::parseMessage(*game, envelope->parambytes());
    } else if (const auto* change = dynamic_cast<const tutorial::Ans_Pro_TablePlayerInfoChange*>(msg.get())) {
        tutorial::Ans_TablePlayerInfo player;
        player.set_userid(change->userid());
        player.set_nickname("held");
        mergeKeepsHeldOnFailure(player, change->infos());
    }
    return 0;
}
