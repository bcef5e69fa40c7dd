// Helpers of the connection tests: frame building and a listener that records what it hears.
#pragma once

#include <google/protobuf/message_lite.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "Core/net/ISvrNetEvent.h"
#include "Core/net/MsgHead.h"

namespace nettest {

// A frame as the server sends it: header with the given totalLen (default: 16 + body), then body.
inline std::string frame(uint32_t cmdId, const std::string& body, uint8_t msgType = 2, uint32_t param = 0,
                         int64_t totalLen = -1) {
    MsgHead head;
    // Any negative totalLen means "compute it": a 5-byte body gives 21. The parameter is 64 bits
    // wide so that every 32-bit length, 0 included, can still be passed explicitly to build a
    // header that disagrees with its body.
    head.totalLen = totalLen < 0 ? static_cast<uint32_t>(body.size() + MsgHead::kSize)
                                 : static_cast<uint32_t>(totalLen);
    head.msgType = msgType;
    head.bodyFormat = body.empty() ? 1 : 2;
    head.cmdId = cmdId;
    head.param = param;
    char bytes[MsgHead::kSize];
    head.encodeHead(bytes);
    // The length is passed because the header contains zero bytes, which would end a C string
    // early.
    return std::string(bytes, MsgHead::kSize) + body;
}

// The partial form also serializes a message whose required fields are not all set, so tests can
// build incomplete bodies.
inline std::string serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    message.SerializePartialToString(&out);
    return out;
}

// Splits a byte stream into frames: (header, body) pairs; stops at an incomplete tail.
struct SentFrame {
    MsgHead head;
    std::string body;
};
inline std::vector<SentFrame> splitFrames(const std::string& bytes) {
    std::vector<SentFrame> out;
    size_t offset = 0;
    // offset never exceeds bytes.size(), so the unsigned subtraction cannot wrap.
    while (bytes.size() - offset >= static_cast<size_t>(MsgHead::kSize)) {
        SentFrame f;
        f.head.decodeHead(bytes.data() + offset);
        // A length below 16 would make the body size wrap, and 0 would keep the loop on the same
        // spot. A length past the end is an incomplete tail: in 40 bytes holding a frame of 20 and
        // the start of one of 30, only the first is returned.
        if (f.head.totalLen < static_cast<uint32_t>(MsgHead::kSize) || offset + f.head.totalLen > bytes.size())
            break;
        f.body = bytes.substr(offset + MsgHead::kSize, f.head.totalLen - MsgHead::kSize);
        out.push_back(f);
        offset += f.head.totalLen;
    }
    return out;
}

// Records every ISvrNetEvent call as a line; a describe function turns a parsed message into text.
class RecordingNetListener : public ISvrNetEvent {
public:
    using Describe = std::string (*)(const google::protobuf::MessageLite&);
    explicit RecordingNetListener(Describe describe = nullptr) : m_describe(describe) {}

    void onGameserverMsg(MsgHead head, google::protobuf::MessageLite* message) override {
        std::string line = engine::format("msg %u p%u", head.cmdId, head.param);
        // The message is turned into text during the call, so no pointer to it is kept.
        if (m_describe) line += " " + m_describe(*message);
        add(line);
    }
    void onDecodeError(MsgHead head) override { add(engine::format("decode %u", head.cmdId)); }
    void onNetConnect(bool ok) override { add(ok ? "connect ok" : "connect failed"); }
    void onNetClose() override { add("close"); }
    void onError(MsgHead head, const char* body, int length) override {
        // The body comes with its length and need not be zero-terminated, so it is first copied
        // into a string of that length.
        add(engine::format("error %u [%s]", head.cmdId, std::string(body, static_cast<size_t>(length)).c_str()));
    }
    void onHeartReq() override { add("heartreq"); }

    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_lines;
    }
    // Swapping under the lock means a line added meanwhile lands either in this result or in the
    // next one, never in both.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<std::string> out;
        out.swap(m_lines);
        return out;
    }
    bool waitFor(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> guard(m_mutex);
        // The condition is tested before the first wait, so a line recorded earlier counts at
        // once. One already removed by take() does not, and the wait then runs to its time-out and
        // returns false.
        return m_changed.wait_for(guard, timeout, [&] {
            for (const auto& l : m_lines)
                if (l == line) return true;
            return false;
        });
    }

private:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(line);
        m_changed.notify_all();
    }
    Describe m_describe;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

}  // namespace nettest
