/*
 * Fetches promotion lists and icons from a web server and turns them into data the game can show.
 * FetchList builds the address and starts a request, handing back a shared reply that the caller
 * watches until done is set. ReadList then parses the body, and LoadIcon fetches a picture in the
 * same shared-result way. Everything received is checked first: replies are limited in size and
 * time, entries are validated and links must be web addresses.
 */
#include "game/ads/PromotionList.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/DecodedImages.h"
#include "engine/store/Settings.h"

namespace {

std::string Trimmed(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

// The named setting wins; "backend" is used only when it is empty. The result is empty if both
// are.
std::string PromotionList::Host(std::string_view settingKey) {
    const engine::Settings& s = engine::Settings::Get();
    std::string host = s.String(settingKey);
    if (host.empty()) host = s.String("backend");
    return host;
}

// Adds the https scheme only when the host names none. Trailing slashes are cut and none is added,
// so path must bring its own: "shop/" with "/list/" and 7 ends in "shop/list/7".
std::string PromotionList::Url(const std::string& host, std::string_view path, int id) {
    if (host.empty()) return {};
    std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
    return Trimmed(base) + std::string(path) + std::to_string(id);
}

// No value means the reply is unusable as a whole. An empty "data" list is valid and gives an
// empty result, and one bad entry costs only itself.
std::optional<AppData1> PromotionList::Parse(const std::string& body) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested on
    // the next line.
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("data")) {
        engine::Log::Warning("Promotion list: the reply has no \"data\"; nothing to show");
        return std::nullopt;
    }
    const nlohmann::json& data = doc["data"];
    if (!data.is_array()) {
        engine::Log::Warning("Promotion list: \"data\" is not a list; nothing to show");
        return std::nullopt;
    }
    // Ties a JSON key to the member it fills, so a single loop reads them all.
    struct Field {
        const char* name;
        std::string AppData::*member;
        bool required;
    };
    static const std::array<Field, 7> fields{{
        {"app_id", &AppData::app_id, false},
        {"application_name", &AppData::application_name, true},
        {"application_link", &AppData::application_link, true},
        {"banner", &AppData::banner, false},
        {"icon_link", &AppData::icon_link, true},
        {"desc", &AppData::desc, false},
        {"status", &AppData::status, false},
    }};
    AppData1 list;
    for (size_t i = 0; i < data.size(); ++i) {
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) {
            engine::Log::Warning("Promotion list: entry " + std::to_string(i) + " is not an object; skipped");
            continue;
        }
        AppData app;
        // Names the first field that fails; empty means the entry is good.
        std::string bad;
        for (const Field& f : fields) {
            auto it = entry.find(f.name);
            if (it == entry.end() || it->is_null()) {
                // Null counts as absent: an optional field then keeps its default, a required one
                // rejects the entry.
                if (f.required) bad = f.name;
            } else if (it->is_string()) {
                app.*f.member = it->get<std::string>();
            } else {
                // A value of another type rejects the entry even if the field is optional: an
                // "app_id" of 12 without quotes is skipped. An empty string passes, also for a
                // required field.
                bad = f.name;
            }
            if (!bad.empty()) break;
        }
        if (!bad.empty()) {
            engine::Log::Warning("Promotion list: entry " + std::to_string(i) + " has no text \"" + bad +
                                 "\"; skipped");
            continue;
        }
        list.data.push_back(std::move(app));
    }
    return list;
}

bool PromotionList::IsOpenableLink(std::string_view url) {
    auto starts = [url](std::string_view scheme) {
        // Something must follow the scheme, so a bare scheme is refused. Only the address is
        // lowered for the comparison, so the schemes passed in must be lower case.
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // No control characters or spaces: the address goes to the system as one argument.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void PromotionList::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        engine::Log::Warning("Promotion: a link that is not a web address is ignored");
        return;
    }
    engine::Application::OpenURL(url);
}

// A GET bounded in size and time: the promotion servers are outside the game's control.
engine::HttpRequest PromotionList::LimitedGet(const std::string& url, size_t maxBytes, long totalTimeoutMs) {
    // The connect limit is common to all requests; size and total time are chosen by the caller,
    // as lists and icons differ.
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.maxReplyBytes = maxBytes;
    request.connectTimeoutMs = limits.connectTimeoutMs;
    request.totalTimeoutMs = totalTimeoutMs;
    return request;
}

// With an empty address the result is finished before this returns; otherwise done is set later by
// the reply. The callback shares ownership of the result, so the caller may drop its copy at any
// time.
void PromotionList::RequestList(const std::string& url, std::shared_ptr<Reply> result) {
    if (url.empty()) {
        result->response.error = "no promotion server is set";
        result->done = true;
        return;
    }
    engine::HttpRequest request = LimitedGet(url, limits.maxListBytes, limits.listTimeoutMs);
    engine::Net::Http().Send(std::move(request), [result](const engine::HttpResponse& reply) {
        result->response = reply;
        result->done = true;
    });
}

// A null result means there is nothing to wait for, so callers must test it before looking at
// done.
std::shared_ptr<PromotionList::Reply> PromotionList::FetchList(const std::string& host, std::string_view path,
                                                               int id) {
    std::string url = Url(host, path, id);
    if (url.empty()) {
        // Not an error: this build or player has no promotion server.
        engine::Log::Info("Promotion: no server is set; nothing to show");
        return nullptr;
    }
    auto reply = std::make_shared<Reply>();
    RequestList(url, reply);
    return reply;
}

// Meant for a reply whose done is set. A network failure and an unusable body both give no value;
// the log tells them apart.
std::optional<AppData1> PromotionList::ReadList(const Reply& reply) {
    if (reply.response.NetworkError()) {
        engine::Log::Warning(reply.response.error);
        return std::nullopt;
    }
    // An error status carries a body like any other reply; the "data" test decides.
    return Parse(reply.response.body);
}

// Failure leaves a text in error and no new sprite, so check done first and then error.
void PromotionList::LoadIcon(const std::string& url, std::shared_ptr<Icon> result) {
    if (!IsOpenableLink(url)) {
        result->error = "the icon address is not a web address";
        result->done = true;
        return;
    }
    engine::HttpRequest request = LimitedGet(url, limits.maxIconBytes, limits.iconTimeoutMs);
    engine::Net::Http().Send(std::move(request), [result](const engine::HttpResponse& reply) {
        // Set before the checks, so every early return below still counts as finished.
        result->done = true;
        if (!reply.Ok()) {
            result->error = reply.ErrorText();
            return;
        }
        // The reply is decoded as PNG only; a body that cannot be decoded ends as an error.
        auto picture = engine::DecodedImages::DecodePng(reply.body);
        if (!picture) {
            result->error = "the icon is not a picture we can show";
            return;
        }
        result->sprite = engine::DecodedImages::MakeSprite(std::move(*picture));
    });
}
