// Fuzz target: arbitrary byte streams through the frame splitter, and arbitrary bodies through the
// parse of every registered reply type, then through the reply handlers.
//
// Input: byte 0 chooses the mode.
//   even: byte 1 seeds the chunk sizes; the rest is a raw received stream, fed in chunks.
//   odd:  byte 1 picks a registered command (modulo their count); the rest is the body of one
//         well-formed frame of that command, so every reply type's parse is reached.
// One connection over a scripted socket serves every input; before each input it is reconnected,
// which drops any pending bytes of the previous one, and a table with nobody at it is entered, which
// empties the player cache, so that every input starts from the same state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tests/net/FakeSocket.h"
#include "tests/net/NetTestUtil.h"
#include "engine/base/Log.h"
#include "Core/net/GameServer.h"

namespace {

struct Harness {
    FakeNet net;
    IGameServerEvent game;
    ITableEvent table;
    std::unique_ptr<GameServer> server;
    std::vector<int> commands = GameServer::registeredCommands();

    Harness() {
        engine::test::setLogEcho(false);
        server = std::make_unique<GameServer>(7, 1001, "10.0.0.1", 4000, true, &game, net.factory());
        while (!server->client()->isConnected() || server->client()->IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server->registGameTableEvent(&table);
    }
};

Harness& harness() {
    static Harness* h = new Harness;  // kept for the whole run
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = harness();
    // A fresh connection for each input: a synchronous attempt over the scripted socket.
    h.server->client()->close(true);
    h.server->client()->Run();
    {
        std::lock_guard<std::mutex> guard(h.net.mutex);
        h.net.recvs.clear();
        h.net.sent.clear();
        h.net.sendCalls.clear();
        h.net.recvOrder.clear();
    }
    static const std::string emptyTable =
        nettest::frame(200, std::string("\x08\x01\x10\x02\x18\x03\x20\x04\x2a\x00\x30\x06", 12));
    h.net.pushBytes(emptyTable);
    h.server->parseBufferMessage();
    while (h.server->queuedMessages() > 0) h.server->onServerUpdate();
    if (size < 2) return 0;
    const bool oneFrame = (data[0] & 1) != 0;
    const uint8_t seed = data[1];
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);

    if (oneFrame) {
        int cmd = h.commands[seed % h.commands.size()];
        h.net.pushBytes(nettest::frame(static_cast<uint32_t>(cmd), rest, 2, 9));
        h.server->parseBufferMessage();
    } else {
        // Chunk sizes from the seed: 1 to 64 bytes, varying, so frames split everywhere.
        size_t offset = 0;
        unsigned step = seed;
        while (offset < rest.size()) {
            step = step * 33u + 7u;
            size_t n = 1 + (step % 64u);
            if (n > rest.size() - offset) n = rest.size() - offset;
            h.net.pushBytes(rest.substr(offset, n));
            offset += n;
            h.server->parseBufferMessage();
        }
    }
    // Every queued message is handled; the queue can only hold what this input produced.
    for (size_t left = h.server->queuedMessages(); left > 0; --left) h.server->onServerUpdate();
    h.server->sendBufferMessage();
    engine::test::clearLog();
    return 0;
}
