#pragma once
#include <array>

#include "engine/ui/Image.h"
#include "game/match/KeysHint.h"
#include "game/match/SkinManager.h"
#include "game/shell/UIController.h"

struct PlayerIntro {
    engine::Ref<engine::Image> head;
    void SetData(engine::SpriteRef headSprite);
};

// Shows the two heads facing each other, then starts the match about a second later.
class PanelIntro : public UIController {
  public:
    std::array<PlayerIntro, 2> playerIntro;
    SkinManager skin;
    float introTime = 1.0f;
    // The keys, shown from the intro of a desktop player's first match on (the hint hides itself).
    engine::Ref<KeysHint> keysHint;

    void OnStart() override;
    void DeactivePanelIntro();

    /// Whether this intro shows the keys (a desktop build, never shown before); marks them shown.
    bool ShowKeysOnce();

  private:
    engine::FrameTask Run();
};
