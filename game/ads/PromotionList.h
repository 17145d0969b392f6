#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"
#include "game/ads/AppData.h"

// What the promotion components share: where the lists live, how a reply is read, how an icon is
// fetched and which links may be opened. Everything that comes from the server is untrusted: the
// list and the icons are bounded in size and time, and a link opens only as a web address.
class PromotionList {
  public:
    static constexpr size_t MAX_LIST_BYTES = 256 * 1024;
    static constexpr size_t MAX_ICON_BYTES = 2 * 1024 * 1024;
    static constexpr long CONNECT_TIMEOUT_MS = 5000;
    static constexpr long LIST_TIMEOUT_MS = 10000;
    static constexpr long ICON_TIMEOUT_MS = 15000;

    /// The server address under `settingKey`; the backend's address when that is empty.
    static std::string Host(std::string_view settingKey);
    /// host + path + id, with "https://" added to a bare host; empty when there is no host.
    static std::string Url(const std::string& host, std::string_view path, int id);

    /// Reads a list reply. Empty when the reply is not a JSON object with a "data" member (logged);
    /// an entry with a missing or mistyped field is skipped with a log line.
    static std::optional<AppData1> Parse(const std::string& body);

    /// Only web addresses leave the game.
    static bool IsOpenableLink(std::string_view url);
    /// Opens the link in the browser or store when it is a web address; else logs and ignores it.
    static void OpenLink(const std::string& url);

    /// The outcome of one list request.
    struct Reply {
        bool done = false;
        engine::HttpResponse response;
    };
    /// Requests the list at `url` into `result` (filled in a later frame; an empty url fails).
    static void RequestList(const std::string& url, std::shared_ptr<Reply> result);

    /// The outcome of one icon download.
    struct Icon {
        bool done = false;
        engine::SpriteRef sprite;  // set when the picture decoded
        std::string error;         // why there is no sprite
    };
    /// Downloads and decodes the picture at `url` into `result` (filled in a later frame).
    static void LoadIcon(const std::string& url, std::shared_ptr<Icon> result);
};
