// Fixture pieces of the game-manager tests: a scripted network of fake sockets (per-host connect
// results, everything sent recorded per socket, bytes injected into a host's socket), a recording
// hall-event listener, a configuration with servers and regions, and a fixture that owns a game
// manager wired to them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameConfig.h"
#include "Core/IGameEvent.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "Classes/Table.h"
#include "Core/game/GameManager.h"
#include "Core/net/MsgHead.h"
#include "Core/net/TcpSocket.h"

namespace gmtest {

// One frame as a socket saw it.
struct Frame {
    uint32_t cmd = 0;
    uint32_t param = 0;
    uint8_t msgType = 0;
    std::string body;
};

inline std::vector<Frame> splitFrames(const std::string& bytes) {
    std::vector<Frame> frames;
    size_t pos = 0;
    while (bytes.size() - pos >= static_cast<size_t>(MsgHead::kSize)) {
        MsgHead head;
        head.decodeHead(bytes.data() + pos);
        if (head.totalLen < static_cast<uint32_t>(MsgHead::kSize) || pos + head.totalLen > bytes.size())
            break;
        Frame f;
        f.cmd = head.cmdId;
        f.param = head.param;
        f.msgType = head.msgType;
        f.body = bytes.substr(pos + MsgHead::kSize, head.totalLen - MsgHead::kSize);
        frames.push_back(f);
        pos += head.totalLen;
    }
    return frames;
}

inline std::string frame(uint32_t cmd, const std::string& body, uint8_t msgType = 2, uint32_t param = 0) {
    MsgHead head;
    head.totalLen = static_cast<uint32_t>(MsgHead::kSize + body.size());
    head.msgType = msgType;
    head.bodyFormat = body.empty() ? 1 : 2;
    head.cmdId = cmd;
    head.param = param;
    char out[MsgHead::kSize];
    head.encodeHead(out);
    return std::string(out, MsgHead::kSize) + body;
}

// Protocol-buffer wire bytes written by hand, so that injected replies do not come from the code
// under test.
struct Wire {
    std::string bytes;
    Wire& i(int field, int64_t value) {
        varint(static_cast<uint64_t>(field) << 3);
        varint(static_cast<uint64_t>(value));
        return *this;
    }
    Wire& s(int field, const std::string& text) {
        varint(static_cast<uint64_t>(field) << 3 | 2);
        varint(text.size());
        bytes += text;
        return *this;
    }
    operator std::string() const { return bytes; }

private:
    void varint(uint64_t v) {
        while (v >= 0x80) {
            bytes += static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        bytes += static_cast<char>(v);
    }
};

// The scripted network shared by every socket its factory makes.
class FakeNetwork {
public:
    struct Socket {
        std::string host;
        int port = 0;
        bool open = false;
        bool dropped = false;
        std::string sent;
        std::deque<std::string> inbound;
    };

    void refuse(const std::string& host) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_refused[host] = true;
    }
    // Every connect attempt as "host:port", in order.
    std::vector<std::string> attempts() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_attempts;
    }
    // The command ids sent to a host, over all its sockets, in order; heartbeats (105) left out.
    std::vector<uint32_t> commands(const std::string& host) {
        std::vector<uint32_t> ids;
        for (const Frame& f : frames(host))
            if (f.cmd != 105) ids.push_back(f.cmd);
        return ids;
    }
    std::vector<Frame> frames(const std::string& host) {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<Frame> all;
        for (const auto& s : m_sockets) {
            if (s->host != host) continue;
            std::vector<Frame> part = splitFrames(s->sent);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }
    // Bytes the newest open socket of the host receives next.
    void inject(const std::string& host, const std::string& bytes) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (Socket* s = newestOpen(host)) s->inbound.push_back(bytes);
    }
    // The peer of the newest open socket of the host closes the connection.
    void drop(const std::string& host) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (Socket* s = newestOpen(host)) s->dropped = true;
    }

    SocketFactory factory();

private:
    friend class FakeSocket;
    Socket* newestOpen(const std::string& host) {
        for (auto it = m_sockets.rbegin(); it != m_sockets.rend(); ++it)
            if ((*it)->host == host && (*it)->open) return it->get();
        return nullptr;
    }

    std::mutex m_mutex;
    std::map<std::string, bool> m_refused;
    std::vector<std::string> m_attempts;
    std::vector<std::shared_ptr<Socket>> m_sockets;
};

class FakeSocket : public ISocket {
public:
    explicit FakeSocket(FakeNetwork* net) : m_net(net) {}
    bool connect(const std::string& host, int port, int, const std::atomic<bool>&) override {
        std::lock_guard<std::mutex> guard(m_net->m_mutex);
        m_net->m_attempts.push_back(host + ":" + std::to_string(port));
        if (m_net->m_refused.count(host) != 0 || port < 1 || port > 65535) return false;
        m_state = std::make_shared<FakeNetwork::Socket>();
        m_state->host = host;
        m_state->port = port;
        m_state->open = true;
        m_net->m_sockets.push_back(m_state);
        return true;
    }
    int send(const char* data, int length) override {
        std::lock_guard<std::mutex> guard(m_net->m_mutex);
        if (!m_state || !m_state->open || length <= 0) return 0;
        m_state->sent.append(data, static_cast<size_t>(length));
        return length;
    }
    int recv(char* buffer, int capacity) override {
        std::lock_guard<std::mutex> guard(m_net->m_mutex);
        if (!m_state || !m_state->open) return 0;
        if (m_state->dropped) return -1;
        if (m_state->inbound.empty()) return 0;
        std::string& next = m_state->inbound.front();
        int n = static_cast<int>(next.size()) < capacity ? static_cast<int>(next.size()) : capacity;
        next.copy(buffer, static_cast<size_t>(n));
        next.erase(0, static_cast<size_t>(n));
        if (next.empty()) m_state->inbound.pop_front();
        return n;
    }
    void close() override {
        std::lock_guard<std::mutex> guard(m_net->m_mutex);
        if (m_state) m_state->open = false;
    }

private:
    FakeNetwork* m_net;
    std::shared_ptr<FakeNetwork::Socket> m_state;
};

inline SocketFactory FakeNetwork::factory() {
    return [this] { return std::unique_ptr<ISocket>(new FakeSocket(this)); };
}

// Records every hall event. Texts are copied (kind-2 payloads live only during the call).
class RecordingListener : public IGameEvent {
public:
    struct Event {
        int source = 0;
        int id = 0;
        void* data = nullptr;
        std::string text;
    };
    void onGameEvent(int source, int id, void* data) override {
        Event e{source, id, data, std::string()};
        if (textIds.count(id) != 0 && data != nullptr) e.text = static_cast<const char*>(data);
        if (hook) hook(e);
        events.push_back(e);
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Event& e : events) out.push_back(e.id);
        return out;
    }
    int count(int id) const {
        int n = 0;
        for (const Event& e : events) n += e.id == id ? 1 : 0;
        return n;
    }
    const Event* last(int id) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }

    std::vector<Event> events;
    std::map<int, bool> textIds{{204, true}, {205, true}};
    std::function<void(const Event&)> hook;
};

// The packaged configuration (web addresses, game id 106, configuration version 5).
inline const char* packagedConfig() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
    <game gameid="106" confversion="5"/>
    <webs>
        <web webkey="recommondurl" weburl="http://127.0.0.1:18080/recommond"/>
        <web webkey="gameconfigurl" weburl="http://127.0.0.1:18080/config/"/>
        <web webkey="modifyurl" weburl="http://127.0.0.1:18080/modify"/>
        <web webkey="activeconfurl" weburl="http://127.0.0.1:18080/active"/>
        <web webkey="switchurl" weburl="http://127.0.0.1:18080/switch"/>
    </webs>
</config>)";
}

// A downloaded configuration with servers 1, 2, 3, 7, 8 (host 127.0.0.<id>, port 4000 + id; no 9)
// and three regions (scenes 10, 20, 30).
inline std::string serverConfig() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<gameconfig>
    <regions>
        <region senceid="10" normalpic="r.png" touchpic="r_t.png" spacey="10" sencetype="1" name="A" desc="d"/>
        <region senceid="20" normalpic="r.png" touchpic="r_t.png" spacey="10" sencetype="1" name="B" desc="d"/>
        <region senceid="30" normalpic="r.png" touchpic="r_t.png" spacey="10" sencetype="3" name="C" desc="d"/>
    </regions>
    <servers>
        <server serverid="1" servername="one" serverip="127.0.0.1" serverport="4001"/>
        <server serverid="2" servername="two" serverip="127.0.0.2" serverport="4002"/>
        <server serverid="3" servername="three" serverip="127.0.0.3" serverport="4003"/>
        <server serverid="7" servername="seven" serverip="127.0.0.7" serverport="4007"/>
        <server serverid="8" servername="eight" serverip="127.0.0.8" serverport="4008"/>
    </servers>
</gameconfig>)";
}

inline std::string hostOf(int serverId) {
    return "127.0.0." + std::to_string(serverId);
}

// A game manager over the fake network, with a fresh configuration and settings store.
class GameManagerTest : public ::testing::Test {
protected:
    static constexpr int kGameId = 1001;
    static constexpr int kUserId = 4242;

    void SetUp() override {
        engine::markEngineThread();
        engine::test::clearLog();
        dir = std::filesystem::temp_directory_path() /
              ("hall-gm-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        engine::Settings::instance().restart();

        config = std::make_unique<GameConfig>();
        std::string packaged = packagedConfig();
        config->parseConfig(packaged.data(), static_cast<unsigned long>(packaged.size()));
        std::string servers = serverConfig();
        config->parseGameConfig(servers.data(), static_cast<unsigned long>(servers.size()));
        g_pGameConfig = config.get();

        user.userId = kUserId;
        user.accountName = "Nick";
        user.icon = 3;
        user.key = "SECRET-CERT-9f8e7d";

        makeManager();
    }
    void TearDown() override {
        gm.reset();
        g_pGameConfig = nullptr;
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(dir);
    }

    void makeManager() {
        gm.reset();
        gm = std::make_unique<GameManager>(std::make_unique<Table>());
        gm->serverManager().setSocketFactory(net.factory());
        gm->addListener(&listener);
    }

    // Steps frames (the pump, then the posted tasks) until pred holds; false after the time-out.
    bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 3000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            engine::runPostedTasks();
            gm->onGameUpdate();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    // Steps frames for a while, for checks that something does not happen.
    void pumpFor(int ms) {
        pumpUntil([] { return false; }, ms);
    }
    bool sentTo(int serverId, uint32_t cmd) {
        for (uint32_t c : net.commands(hostOf(serverId)))
            if (c == cmd) return true;
        return false;
    }
    // init, a recommendation answered with the list, then the connection logged in with code 0
    // through the wire.
    void logIn(const std::vector<SenceServer>& recommendation, int serverId) {
        gm->init(kGameId, &user);
        gm->onRecommondServer(true, recommendation);
        ASSERT_TRUE(pumpUntil([&] { return sentTo(serverId, 100); })) << "no log-in sent to " << serverId;
        answerLogin(serverId, 0);
        ASSERT_TRUE(pumpUntil([&] { return gm->getLoginRet().retMsg == "welcome"; }));
    }
    void answerLogin(int serverId, int code) {
        net.inject(hostOf(serverId), frame(100, Wire().i(1, code).s(2, "welcome").i(3, 1234)));
    }

    std::filesystem::path dir;
    std::unique_ptr<GameConfig> config;
    PlatUserInfo user;
    FakeNetwork net;
    RecordingListener listener;
    // Every web request of a test goes here; tests answer it or leave it unanswered.
    engine::test::HttpRecorder http;
    std::unique_ptr<GameManager> gm;
};

}  // namespace gmtest
