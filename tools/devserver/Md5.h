// MD5 digest (RFC 1321) as 32 lower-case hexadecimal characters: the dev server checks the
// profile-change sign with it. Pure function; any thread.
#pragma once

#include <string>

namespace devserver {

std::string md5Hex(const std::string& data);

}  // namespace devserver
