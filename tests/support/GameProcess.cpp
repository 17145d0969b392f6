/*
 * Resets the engine first, then the game's dispatcher, configuration, singletons, replay and
 * advertising state on top of it, and passes on the silent audio backend that the engine reset
 * installed, or null.
 */
#include "TestProcess.h"
#include "game/ads/AdClient.h"
#include "game/ads/AdReachability.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/common/TSingleton.h"
#include "game/match/MatchReplay.h"

engine::SilentAudio* ResetGameProcess(const ProcessOptions& options) {
    engine::SilentAudio* silent = ResetEngineProcess(options);
    EventDispatcher::DestroyInstance();
    GameConfig::ResetRunState();
    SingletonClasses::ResetAll();
    MatchReplay::ResetRunState();
    HouseAdNetwork::ResetAll();
    AdNetworks::Reset();
    AdReachability::Reset();
    return silent;
}
