// Fixture pieces of the server-connection tests: an independent wire encoder for expected bodies
// and a connection connected over the scripted socket.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/net/FakeSocket.h"
#include "tests/net/NetTestUtil.h"
#include "tests/net/RecordingReceivers.h"
#include "Core/net/GameServer.h"

namespace nettest {

// Protocol-buffer wire bytes written by hand, field by field, so expected bodies do not come from
// the generated code under test.
struct Wire {
    std::string bytes;
    Wire& i(int field, int64_t value) {
        tag(field, 0);
        varint(static_cast<uint64_t>(value));  // a negative int32 is sign-extended: ten bytes
        return *this;
    }
    Wire& s(int field, const std::string& text) {
        tag(field, 2);
        varint(text.size());
        bytes += text;
        return *this;
    }
    Wire& m(int field, const Wire& inner) { return s(field, inner.bytes); }
    operator std::string() const { return bytes; }

private:
    void tag(int field, int type) { varint(static_cast<uint64_t>(field) << 3 | static_cast<uint64_t>(type)); }
    void varint(uint64_t v) {
        while (v >= 0x80) {
            bytes += static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        bytes += static_cast<char>(v);
    }
};

constexpr int kServerId = 7;
constexpr int kGameId = 1001;

class ConnectedServer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::clearLog();
        server = std::make_unique<GameServer>(kServerId, kGameId, "10.0.0.1", 4000, true, &game, net.factory());
        ASSERT_TRUE(game.waitFor("onConnect 7 true"));
        waitAttemptDone();
        game.take();
        server->registGameTableEvent(&table);
    }
    void TearDown() override { server.reset(); }

    void waitAttemptDone() {
        for (int i = 0; i < 1000 && server->client()->IsRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One received frame, a network pass, then every queued message delivered.
    void receive(uint32_t cmd, const std::string& body, uint32_t param = 0, uint8_t msgType = 2) {
        net.pushBytes(frame(cmd, body, msgType, param));
        server->parseBufferMessage();
        while (server->queuedMessages() > 0) server->onServerUpdate();
    }
    void receive(uint32_t cmd, const google::protobuf::MessageLite& message, uint32_t param = 0) {
        receive(cmd, serialized(message), param);
    }
    std::vector<SentFrame> sentFrames() {
        server->sendBufferMessage();
        return splitFrames(net.takeSent());
    }

    FakeNet net;
    RecordingGameEvent game;
    RecordingTableEvent table;
    std::unique_ptr<GameServer> server;
};

}  // namespace nettest
