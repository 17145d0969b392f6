#pragma once
#include <functional>
#include <string>

namespace engine {

// What the game may ask of the device beyond its window: opening an address in the system's
// browser or store. The platform installs the real opener; without one (headless runs, tests)
// the request is only logged.
class Application {
  public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// Hands the address to the installed opener; false when none is installed or it failed.
    static bool OpenURL(const std::string& url);
    /// Installs the opener (an empty one puts back the logging default).
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
