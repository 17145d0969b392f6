/*
 * Loads "Home" in the background while a bar fills by elapsed time, not by real load progress. Run
 * holds the scene back until the bar and the final delay are over, then lets it in and requests an
 * interstitial.
 */
#include "game/shell/Loading1.h"

#include "game/ads/FacebookAdManager.h"

void Loading1::OnStart() {
    StartTask(Run());
    engine::Time::timeScale = 1;
}

engine::FrameTask Loading1::Run() {
    async = engine::Engine::Get().sceneManager().LoadSceneAsync("Home");
    async->allowSceneActivation = false;
    co_await engine::WaitForSeconds{delayStart};
    float timer = 0;
    // A duration of 0 skips the loop, so the division below never sees a zero.
    while (timer < duration) {
        timer += engine::Time::deltaTime;
        if (auto* bar = image.get()) bar->fillAmount = std::min(timer / duration, 1.f);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{delay};
    async->allowSceneActivation = true;
    if (auto* ads = FacebookAdManager::Instance()) ads->ShowInterstitial();
}
