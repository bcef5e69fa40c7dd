/*
 * Turns frames into bytes and bytes back into frames. Outgoing data goes from messageFrame, which
 * serializes the message into a Frame, through encodeFrame to one byte string; incoming bytes wait
 * in the reader until next() has a whole frame, whose header decodeHead reads at the offsets
 * encodeFrame wrote. The length field counts the header as well, so a 4-byte body travels as 20.
 */
#include "tools/devserver/Frame.h"

#include <cstring>

namespace devserver {
namespace {

void put32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xFF));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

uint32_t get32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would
    // shift into the sign bit.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

Frame messageFrame(FrameKind kind, uint32_t cmd, uint32_t param, const google::protobuf::MessageLite& msg) {
    Frame f;
    f.kind = kind;
    f.bodyFormat = kProtoBody;
    f.cmdId = cmd;
    f.param = param;
    msg.SerializePartialToString(&f.body);
    return f;
}

std::string encodeFrame(const Frame& frame) {
    std::string out;
    out.reserve(kHeadSize + frame.body.size());
    put32(out, static_cast<uint32_t>(kHeadSize + frame.body.size()));
    out.push_back(static_cast<char>(frame.kind));
    out.push_back(static_cast<char>(frame.bodyFormat));
    char reserved[2];
    std::memcpy(reserved, &frame.reserved, 2);
    out.append(reserved, 2);
    put32(out, frame.cmdId);
    put32(out, frame.param);
    out += frame.body;
    return out;
}

uint32_t decodeHead(const unsigned char* in, Frame& out) {
    uint32_t total = get32(in);
    out.kind = in[4];
    out.bodyFormat = in[5];
    std::memcpy(&out.reserved, in + 6, 2);
    out.cmdId = get32(in + 8);
    out.param = get32(in + 12);
    return total;
}

bool FrameReader::next(Frame& out) {
    if (m_broken || m_pending.size() < kHeadSize) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_pending.data());
    Frame f;
    uint32_t total = decodeHead(p, f);
    // Checked before waiting for the body, and the lower bound keeps total - kHeadSize from
    // wrapping below.
    if (total < kHeadSize || total > kMaxFrame) {
        m_broken = true;
        return false;
    }
    if (m_pending.size() < total) return false;
    f.body.assign(m_pending, kHeadSize, total - kHeadSize);
    m_pending.erase(0, total);
    out = std::move(f);
    return true;
}

}  // namespace devserver
