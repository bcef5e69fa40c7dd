// The MD5 message digest (RFC 1321), used to sign web addresses and the profile-change request.
//
// CMD5 is one digest context: MD5Init, any number of MD5Update calls, then MD5Final, which writes
// the 16-byte digest, wipes the context and initialises it again, so one context digests several
// texts in turn. CMD5Encrypt::EncryptData gives the digest of a C string as 32 lower-case hex
// characters. Plain values; any thread, one context per thread.
#pragma once

#include <cstdint>
#include <string>

class CMD5 {
public:
    CMD5() { MD5Init(); }

    void MD5Init();
    void MD5Update(const unsigned char* input, unsigned length);
    void MD5Final(unsigned char digest[16]);

private:
    void MD5Transform(uint32_t state[4], const unsigned char block[64]);
    static void Encode(unsigned char* output, const uint32_t* input, unsigned length);
    static void Decode(uint32_t* output, const unsigned char* input, unsigned length);
    static void MD5_memcpy(unsigned char* output, const unsigned char* input, unsigned length);
    static void MD5_memset(unsigned char* output, int value, unsigned length);

    uint32_t m_state[4];
    uint32_t m_count[2];  // number of bits, modulo 2^64 (low word first)
    unsigned char m_buffer[64];
};

class CMD5Encrypt {
public:
    // The digest of text up to its terminating zero; a null text digests the empty text.
    static std::string EncryptData(const unsigned char* text);
};
