#pragma once
#include <string>
#include <string_view>

namespace backend::crypto {

/// `bytes` random bytes from the system's generator, as lower-case hex.
std::string RandomHex(size_t bytes);
/// HMAC-SHA256 of `message` under `key`, lower-case hex.
std::string HmacSha256Hex(std::string_view key, std::string_view message);
/// SHA-256 of `data`, lower-case hex.
std::string Sha256Hex(std::string_view data);

}  // namespace backend::crypto
