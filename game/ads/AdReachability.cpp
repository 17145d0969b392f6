/*
 * Answers from the last probe at once and renews it in the background. IsReachable starts a probe
 * when the last one is too old, and its callback stores the result for later calls; a forced
 * answer bypasses both.
 */
#include "game/ads/AdReachability.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "game/online/PlayFabController.h"

namespace {

struct State {
    std::optional<bool> forced;
    bool reachable = false;
    bool probing = false;
    // Far enough in the past that the first question starts a probe; until that one answers, the
    // result is false.
    double lastProbe = -1e9;
    // A reset run drops the answers of probes still on their way.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};
State& S() {
    static State s;
    return s;
}

}  // namespace

bool AdReachability::IsReachable() {
    State& s = S();
    if (s.forced) return *s.forced;
    if (engine::Time::unscaledTime - s.lastProbe >= PROBE_INTERVAL) Refresh();
    return s.reachable;
}

void AdReachability::Refresh() {
    State& s = S();
    if (s.forced || s.probing || !engine::Engine::Current()) return;
    s.probing = true;
    s.lastProbe = engine::Time::unscaledTime;
    // Reset replaces the state and with it the only owner of this pointer, so an older probe finds
    // it expired and leaves the new state alone.
    std::weak_ptr<int> generation = s.generation;
    engine::Reachability::Check(PlayFabController::ProbeAddress(), [generation](bool reachable) {
        if (generation.expired()) return;
        S().probing = false;
        S().reachable = reachable;
    });
}

void AdReachability::Override(std::optional<bool> reachable) {
    S().forced = reachable;
}

void AdReachability::Reset() {
    S() = State{};
}
