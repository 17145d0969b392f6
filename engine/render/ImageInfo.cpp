/*
 * Works out an image's size from the first 8 KB of its file. NaturalSize tells the formats apart
 * by content, not by extension: a PNG signature leads to the header fields, anything else is
 * searched for an svg tag. There the width and height attributes win, and the viewBox is used when
 * either gives no usable number.
 */
#include "engine/render/ImageInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace engine {
namespace {

// A numeric attribute of the tag, e.g. width="60" or width='60px'.
std::optional<float> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Whole attribute names only ("width" must not match "stroke-width").
        char before = at > 0 ? tag[at - 1] : ' ';
        if (!(before == ' ' || before == '\n' || before == '\t' || before == '\r')) continue;
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        // A longer name that merely starts with the wanted one fails here, and the search goes on.
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        std::string value(tag.substr(p + 1, tag.find(tag[p], p + 1) - p - 1));
        // A percentage is relative to the container, so "100%" counts as no size and SvgSize falls
        // back to the viewBox.
        if (value.empty() || value.find('%') != std::string::npos) return std::nullopt;
        char* end = nullptr;
        // strtof stops at the first character that cannot belong to the number, so "60px" gives
        // 60.
        float v = std::strtof(value.c_str(), &end);
        if (end == value.c_str() || v <= 0) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::optional<Vec2> SvgSize(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    size_t end = text.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    std::string_view tag(text.data() + start + 4, end - start - 4);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w && h) return Vec2{*w, *h};
    size_t vb = tag.find("viewBox");
    if (vb == std::string_view::npos) return std::nullopt;
    size_t q = tag.find_first_of("\"'", vb);
    if (q == std::string_view::npos) return std::nullopt;
    std::string box(tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1));
    // The numbers are min-x, min-y, width and height: "0 0 60 40" gives 60 x 40. Fewer than four
    // give no size.
    float v[4];
    const char* s = box.c_str();
    for (float& f : v) {
        char* e = nullptr;
        f = std::strtof(s, &e);
        if (e == s) return std::nullopt;
        s = e;
        while (*s == ',' || *s == ' ') ++s;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return Vec2{v[2], v[3]};
}

}  // namespace

bool ImageInfo::IsSvg(const std::string& path) {
    return path.size() >= 4 &&
           (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

std::optional<Vec2> ImageInfo::NaturalSize(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    // The size sits in the first bytes of both formats; the svg tag may follow a long comment.
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the first chunk's 4-byte length and 4-byte type, then
    // the width at 16 and the height at 20.
    if (head.size() >= 24 &&
        std::equal(kPng, kPng + 8, reinterpret_cast<const unsigned char*>(head.data()))) {
        auto be32 = [&](size_t o) {
            auto b = reinterpret_cast<const unsigned char*>(head.data()) + o;
            // Big-endian: the bytes 0, 0, 1, 44 give 256 + 44 = 300.
            return static_cast<float>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) |
                                      (uint32_t(b[2]) << 8) | b[3]);
        };
        return Vec2{be32(16), be32(20)};
    }
    return SvgSize(head);
}

}  // namespace engine
