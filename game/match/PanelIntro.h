#pragma once
#include <array>

#include "engine/ui/Image.h"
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

    void OnStart() override;
    void DeactivePanelIntro();

private:
    engine::FrameTask Run();
};
