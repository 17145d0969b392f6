// A promotion server's list reply, read from arbitrary bytes: the reader refuses what is not a
// list, and no link it keeps opens as anything but a web address.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/PromotionList.h"

namespace {

// A web address by its own reading: an http or https scheme in any case, then no space or control.
bool IsWebAddress(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string head = lower(url.substr(0, 8));
    if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    if (auto list = PromotionList::Parse(body)) {
        for (const AppData& app : list->data) {
            if (PromotionList::IsOpenableLink(app.application_link) && !IsWebAddress(app.application_link))
                std::abort();
            (void)PromotionList::Url(app.icon_link, "/icons/", 0);
        }
    }
    engine::Log::Clear();
    return 0;
}
