// Web addresses: percent-encoding of query values and the masking of secrets in logged addresses.
//
// urlEncode keeps the unreserved characters of RFC 3986 (letters, digits, "-", ".", "_", "~") and
// writes every other byte as "%XX" (upper-case hex), so a value can never add or cut a parameter.
// maskSecrets returns the address with the values of its "sign" and "key" query parameters replaced
// by "***"; maskJsonKey returns a JSON text with the value of its "key" member replaced by "***". Both
// are for log lines only: the address or text that is sent stays whole. Any thread.
#pragma once

#include <string>

namespace urlutil {

std::string urlEncode(const std::string& value);
std::string maskSecrets(const std::string& address);
std::string maskJsonKey(const std::string& text);

}  // namespace urlutil
