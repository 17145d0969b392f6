#pragma once
#include <optional>

// The network reachability the adverts ask about before every load. The probe answers in a later
// frame, so this keeps its last answer (none until the first comes back) and asks again at most
// every PROBE_INTERVAL seconds of real time.
class AdReachability {
  public:
    static constexpr double PROBE_INTERVAL = 30;

    /// Whether some network was reachable at the last probe; starts a new probe when due.
    static bool IsReachable();
    /// Starts a probe now unless one is on its way.
    static void Refresh();
    /// Fixes the answer (tests, tools); nullopt goes back to probing.
    static void Override(std::optional<bool> reachable);
    static void Reset();
};
