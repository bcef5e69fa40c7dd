// Request frames as a client writes them, for the tests and benchmarks that drive the dev server
// from outside: any message under a command, the log-in and entering a room's table. Built with the
// server's own frame code; tests of the framing itself write their bytes by hand. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "Game.pb.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "tools/devserver/Frame.h"

namespace devserver_test {

inline std::string frameOf(uint32_t cmd, const google::protobuf::MessageLite& msg) {
    devserver::Frame f;
    f.kind = devserver::kKindRequest;
    f.cmdId = cmd;
    f.body = msg.SerializeAsString();
    return devserver::encodeFrame(f);
}

// A game message in its envelope (command 302).
inline std::string gameFrame(int gameCmd, const google::protobuf::MessageLite& msg) {
    tutorial::Pro_GameMsg env;
    env.set_roomid(0);
    env.set_tableid(0);
    env.set_gamecmdid(gameCmd);
    env.set_parambytes(msg.SerializeAsString());
    return frameOf(302, env);
}

// Log-in of `userId` with a key and the nickname "Bench <id>".
inline std::string loginFrame(int userId) {
    test::Req_Login req;
    req.set_userid(userId);
    req.set_expiretime(1767600000);
    req.set_certstr("bench-key");
    req.set_isnewuser(true);
    req.set_nickname("Bench " + std::to_string(userId));
    req.set_picurl("3");
    req.set_pf("pf");
    req.set_sex(1);
    req.set_gameid(106);
    req.set_imei("0");
    req.set_channel("bench");
    req.set_ver("1");
    req.set_lang("en");
    req.set_network("wifi");
    req.set_carrier(0);
    return frameOf(100, req);
}

// Entering any table of the room with that scene id.
inline std::string enterFrame(int sceneId, bool autoReady) {
    tutorial::Req_EnterTable enter;
    enter.set_roomid(-1);
    enter.set_tableid(-1);
    enter.set_seatid(-1);
    enter.set_secenid(sceneId);
    enter.set_autoready(autoReady ? 1 : 0);
    return frameOf(200, enter);
}

}  // namespace devserver_test
