#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace backend::validate {

// Checks that throw ApiError 400 naming the field that is wrong.

/// The body as a JSON object.
nlohmann::json Object(std::string_view body);
/// A string member, required unless `fallback` is given.
std::string String(const nlohmann::json& obj, const char* field, size_t minLen, size_t maxLen);
bool Bool(const nlohmann::json& obj, const char* field, bool fallback);
/// 1-64 characters of letters, digits, '_', '-', '.'.
bool IsKey(std::string_view s);
std::string Key(const nlohmann::json& value, const char* field);
/// Valid UTF-8 without control characters, `minChars` to `maxChars` characters.
bool IsPrintable(std::string_view s, size_t minChars, size_t maxChars);
std::string DisplayName(const nlohmann::json& obj);
/// A comma-separated list of keys from a query parameter (empty: none given).
std::vector<std::string> KeyList(const std::string& text, const char* field, size_t maxItems);

}  // namespace backend::validate
