#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"
#include "game/ads/AppData.h"

// How much a promotion server may send and how long it may take (tests shorten them).
struct PromotionLimits {
    size_t maxListBytes = 256 * 1024;
    size_t maxIconBytes = 2 * 1024 * 1024;
    long connectTimeoutMs = 5000;
    long listTimeoutMs = 10000;
    long iconTimeoutMs = 15000;
};

// What the promotion components share: where the lists live, how a reply is read, how an icon is
// fetched and which links may be opened. Everything that comes from the server is untrusted: the
// list and the icons are bounded in size and time, and a link opens only as a web address.
class PromotionList {
  public:
    static inline PromotionLimits limits;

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
    /// Requests the list at host + path + id; null when there is no server (logged as information).
    static std::shared_ptr<Reply> FetchList(const std::string& host, std::string_view path, int id);
    /// The list of a finished reply; empty when the request failed or the reply is no list (logged).
    static std::optional<AppData1> ReadList(const Reply& reply);

    /// The outcome of one icon download.
    struct Icon {
        bool done = false;
        engine::SpriteRef sprite;  // set when the picture decoded
        std::string error;         // why there is no sprite
    };
    /// Downloads and decodes the picture at `url` into `result` (filled in a later frame).
    static void LoadIcon(const std::string& url, std::shared_ptr<Icon> result);

  private:
    static engine::HttpRequest LimitedGet(const std::string& url, size_t maxBytes, long totalTimeoutMs);
};
