// The game-server frames as the dev server reads and writes them: a 16-byte header (total length,
// kind, body format, two reserved bytes, command id, parameter; integers big-endian) and a body.
//
// FrameReader accumulates bytes from one connection and cuts complete frames off the front. A length
// below 16 or above kMaxFrame can never be a frame of this protocol: the reader then reports the
// stream as broken and the connection is closed. One reader per connection, one thread at a time.
//
// messageFrame builds the frame of a message: its body is the message as it stands, also when a
// required field is missing (the client reads bodies the same partial way), so a reply the server
// got wrong reaches the client and is logged instead of ending the server.
#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/message_lite.h>

namespace devserver {

constexpr size_t kHeadSize = 16;
// The client's receive buffer holds 61,440 bytes and never keeps more than 61,439 of them.
constexpr uint32_t kMaxFrame = 61439;

enum FrameKind : uint8_t { kKindRequest = 1, kKindReply = 2, kKindError = 3 };
enum BodyFormat : uint8_t { kNoBody = 1, kProtoBody = 2 };

struct Frame {
    uint8_t kind = kKindReply;
    uint8_t bodyFormat = kProtoBody;
    uint16_t reserved = 0;  // the two bytes as they came, unswapped
    uint32_t cmdId = 0;
    uint32_t param = 0;
    std::string body;
};

// The whole frame: header (totalLen = 16 + body size) and body.
std::string encodeFrame(const Frame& frame);
// A frame of `kind` for command `cmd` with `msg` as its protocol-buffer body; never throws.
Frame messageFrame(FrameKind kind, uint32_t cmd, uint32_t param, const google::protobuf::MessageLite& msg);
// Reads a header from 16 bytes; fills everything but the body and returns the total length.
uint32_t decodeHead(const unsigned char* in, Frame& out);

class FrameReader {
public:
    void append(const char* data, size_t n) { m_pending.append(data, n); }
    // Takes the next complete frame; false when none is complete yet or the stream is broken.
    bool next(Frame& out);
    bool broken() const { return m_broken; }
    size_t pending() const { return m_pending.size(); }

private:
    std::string m_pending;
    bool m_broken = false;
};

}  // namespace devserver
