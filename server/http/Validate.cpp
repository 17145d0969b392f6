/*
 * Turns untrusted request text into checked values for the handlers. Object parses the body once,
 * and the field readers then take members out of it, each ending in Bad when a value breaks its
 * rule. PrintableLength does the decoding behind both String and IsPrintable, while Key and
 * KeyList share IsKey. Nothing here keeps state, so calls may come from several threads at once.
 */
#include "server/http/Validate.h"

#include "server/api/Service.h"

namespace backend::validate {
namespace {

// Being noreturn, it lets callers dereference an iterator or read a typed value straight after a
// failed check, with no else branch.
[[noreturn]] void Bad(const std::string& message) {
    throw ApiError(400, "bad_request", message);
}

// Code points of valid UTF-8 text, or -1 when invalid or when it holds a control character.
long PrintableLength(std::string_view s) {
    long count = 0;
    // The index advances by whole sequences: the bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 =
    // 0xE9, counted as one.
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c, len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, len = 4;
        } else {
            return -1;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text never indexes past it.
        if (i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
        // decodes to 0, below 0x80, and is refused.
        static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;  // overlong, surrogate
        // Besides C0 and C1 controls, this refuses DEL and the Unicode line and paragraph
        // separators, so accepted text stays on one line.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return -1;
        i += len;
        ++count;
    }
    return count;
}

}  // namespace

nlohmann::json Object(std::string_view body) {
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) Bad("the body is not JSON");
    if (!doc.is_object()) Bad("the body must be a JSON object");
    return doc;
}

std::string String(const nlohmann::json& obj, const char* field, size_t minLen, size_t maxLen) {
    auto it = obj.find(field);
    if (it == obj.end() || !it->is_string()) Bad(std::string(field) + " must be a string");
    const auto& s = it->get_ref<const std::string&>();
    // The limits count bytes, unlike DisplayName, where an accented letter counts once.
    if (s.size() < minLen || s.size() > maxLen)
        Bad(std::string(field) + " must be " + std::to_string(minLen) + " to " + std::to_string(maxLen) +
            " bytes");
    if (PrintableLength(s) < 0) Bad(std::string(field) + " must be printable UTF-8");
    return s;
}

bool Bool(const nlohmann::json& obj, const char* field, bool fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) Bad(std::string(field) + " must be true or false");
    return it->get<bool>();
}

bool IsKey(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

std::string Key(const nlohmann::json& value, const char* field) {
    // The type test must come first, because get_ref throws the JSON library's own exception on a
    // non-string.
    if (!value.is_string() || !IsKey(value.get_ref<const std::string&>()))
        Bad(std::string(field) + " must be 1 to 64 letters, digits, '_', '-' or '.'");
    return value.get<std::string>();
}

bool IsPrintable(std::string_view s, size_t minChars, size_t maxChars) {
    long n = PrintableLength(s);
    return n >= 0 && static_cast<size_t>(n) >= minChars && static_cast<size_t>(n) <= maxChars;
}

std::string DisplayName(const nlohmann::json& obj) {
    auto it = obj.find("displayName");
    if (it == obj.end() || !it->is_string() || !IsPrintable(it->get_ref<const std::string&>(), 3, 25))
        Bad("displayName must be 3 to 25 printable characters");
    return it->get<std::string>();
}

std::vector<std::string> KeyList(const std::string& text, const char* field, size_t maxItems) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Empty items fail IsKey, so "a,,b" and a trailing comma as in "a," are refused; only
        // wholly empty text means no keys.
        if (!IsKey(item)) Bad(std::string(field) + " must list keys of letters, digits, '_', '-' or '.'");
        out.push_back(std::move(item));
        // Tested after each push, so an overlong list stops at item maxItems + 1 instead of being
        // read to its end.
        if (out.size() > maxItems) Bad(std::string(field) + " lists more than " + std::to_string(maxItems));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace backend::validate
