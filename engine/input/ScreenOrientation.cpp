/*
 * Records the latest orientation request and logs it by name; no call here turns a display.
 */
#include "engine/input/ScreenOrientation.h"

#include "engine/core/Log.h"

namespace engine {

void ScreenOrientation::Request(Orientation o) {
    // Indexed by the enum's value, so the order must match Orientation.
    static const char* names[] = {"landscape left", "landscape right", "portrait", "portrait upside down",
                                  "auto rotation"};
    s_Requested = o;
    Log::Info(std::string("Screen orientation: ") + names[static_cast<int>(o)]);
}

}  // namespace engine
