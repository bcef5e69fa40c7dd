// MsgHead: the 16-byte header in front of every frame exchanged with a game server.
//
// Wire layout: totalLen (u32, big-endian, header included), msgType (u8: 1 on requests; 3 marks an
// error reply), bodyFormat (u8: 2 serialized message, 1 no body), reserved (2 bytes, copied
// unchanged), cmdId (u32, big-endian), param (u32, big-endian, echoed by the server). In memory the
// fields are in host byte order. Plain value type; any thread.
#pragma once

#include <cstdint>

struct MsgHead {
    static constexpr int kSize = 16;
    // The largest frame a client can hold while splitting (one less than its pending buffer).
    static constexpr uint32_t kMaxFrame = 61439;

    uint32_t totalLen = 0;
    uint8_t msgType = 0;
    uint8_t bodyFormat = 0;
    uint16_t reserved = 0;
    uint32_t cmdId = 0;
    uint32_t param = 0;

    // Writes the 16 header bytes to out. False (nothing written) when out is null.
    bool encodeHead(char* out) const;
    // Fills the header from 16 bytes. False (nothing changed) when in is null.
    bool decodeHead(const char* in);

    // Body length the header announces; 0 for a header shorter than itself.
    uint32_t bodyLen() const { return totalLen >= kSize ? totalLen - kSize : 0; }
};
