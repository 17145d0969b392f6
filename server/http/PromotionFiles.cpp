/*
 * Reads promotion lists and icons from a folder and returns them as text or bytes. Both go through
 * one capped read, where an unset folder, a file that can't be opened and an oversized one all
 * come back as nullopt; List then parses the text and completes its relative links. Paths are
 * joined to the folder as given, so callers must pass names already limited to plain ones.
 */
#include "server/http/PromotionFiles.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace backend {
namespace {

// A Host header is echoed into links only when it looks like one.
bool IsHostHeader(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
    return true;
}

}  // namespace

std::optional<std::string> PromotionFiles::Read(const std::string& path, size_t maxBytes) const {
    if (m_Dir.empty()) return std::nullopt;
    std::ifstream in(m_Dir + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    // Asks for one byte more than the cap, so a file of exactly maxBytes passes and a larger one
    // is noticed without being read whole.
    std::string bytes(maxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
        std::cerr << "pitchside-backend: promotion file " << path << " is larger than " << maxBytes
                  << " bytes; not served" << std::endl;
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> PromotionFiles::List(const std::string& list, const std::string& id,
                                                const std::string& origin) const {
    // "007" and "7" are one list.
    size_t first = id.find_first_not_of('0');
    // An id made only of zeros has no other digit to start from and becomes "0".
    std::string number = first == std::string::npos ? "0" : id.substr(first);
    auto text = Read(list + "/" + number + ".json", MAX_LIST_BYTES);
    if (!text) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::cerr << "pitchside-backend: promotion list " << list << "/" << number << " is not a JSON object"
                  << std::endl;
        return std::nullopt;
    }
    std::string scheme = origin.substr(0, origin.find("://") + 3);
    std::string host = origin.substr(scheme.size());
    if (IsHostHeader(host) && doc.contains("data") && doc["data"].is_array()) {
        for (auto& entry : doc["data"]) {
            if (!entry.is_object()) continue;
            for (const char* field : {"application_link", "icon_link", "banner"}) {
                auto it = entry.find(field);
                if (it != entry.end() && it->is_string()) {
                    const std::string& link = it->get_ref<const std::string&>();
                    // Only a single leading slash marks a link to complete: "/a.png" gains scheme
                    // and host, while "/" and "//x/a.png" stay as written.
                    if (link.size() > 1 && link[0] == '/' && link[1] != '/') *it = scheme + host + link;
                }
            }
        }
    }
    return doc.dump();
}

std::optional<std::string> PromotionFiles::Icon(const std::string& fileName) const {
    return Read("icons/" + fileName, MAX_ICON_BYTES);
}

}  // namespace backend
