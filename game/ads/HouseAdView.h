#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdNetwork.h"

// The house network's full-screen card: the feature's picture, its headline and a close button
// that appears after a countdown. It lives in the persistent scene while it shows and holds game
// time (a match behind it waits), giving the time scale back when it closes.
class HouseAdView : public engine::Component {
  public:
    struct Options {
        float closeDelay = 2;
        float videoLength = 0;  // > 0: a rewarded card, paid once watched this long
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    /// Puts a card on screen. False when it cannot be drawn (no engine, missing art): nothing shows.
    static bool Show(const HouseAdCardData& card, Options options);
    static HouseAdView* Current();

    void OnUpdate() override;
    void OnDestroy() override;
    /// The close button: ends the card, paying nothing unless it was watched to the end.
    void Close();

    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::GameObject> closeButton;

  private:
    Options m_Options;
    float m_Elapsed = 0;
    float m_SavedTimeScale = 1;
    bool m_Paid = false;
    bool m_Closed = false;
};

// Drives the house network's timers from the persistent scene, whatever scene is loaded.
class HouseAdClock : public engine::Component {
  public:
    static void Ensure();
    void OnUpdate() override { HouseAdNetwork::Tick(); }
};
