/*
 * Converts the header field by field instead of copying the struct, so the wire bytes of the
 * numbers do not depend on the host's byte order. Encoding and decoding use the same offsets and
 * have to change together. The caller provides MsgHead::kSize bytes in both directions.
 */
#include "Core/net/MsgHead.h"

#include <cstring>

namespace {

// Highest byte first: a totalLen of 300 (0x12C) is written as 00 00 01 2C.
void putBig32(unsigned char* out, uint32_t value) {
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

uint32_t getBig32(const unsigned char* in) {
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
           (static_cast<uint32_t>(in[2]) << 8) | static_cast<uint32_t>(in[3]);
}

}  // namespace

bool MsgHead::encodeHead(char* out) const {
    if (out == nullptr) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    putBig32(bytes, totalLen);
    bytes[4] = msgType;
    bytes[5] = bodyFormat;
    std::memcpy(bytes + 6, &reserved, 2);  // copied as it stands, never swapped
    putBig32(bytes + 8, cmdId);
    putBig32(bytes + 12, param);
    return true;
}

bool MsgHead::decodeHead(const char* in) {
    if (in == nullptr) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    totalLen = getBig32(bytes);
    msgType = bytes[4];
    bodyFormat = bytes[5];
    std::memcpy(&reserved, bytes + 6, 2);
    cmdId = getBig32(bytes + 8);
    param = getBig32(bytes + 12);
    return true;
}
