/*
 * Holds one process-wide opener; while it is empty, an address is only logged and false comes
 * back, otherwise the opener's own result is returned.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (!Opener()) {
        Log::Info("Open URL (no opener on this platform): " + url);
        return false;
    }
    return Opener()(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace engine
