#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

namespace engine {

// An animation state machine on an object: each layer is in one state and plays its clip on the
// object's transform and on descendants found by path, on game time. On enable every layer
// starts again in its default state.
//
//   auto* anim = character->AddComponent<Animator>();
//   anim->LoadController("anim/character.json");
//   anim->Play("Kick", 0, 0.2f);       // restarts even if Kick is playing
//   if (anim->IsCurrentState("Idle")) anim->SetTrigger("Jump");
class Animator : public Component {
  public:
    float speed = 1;
    // Shows a sprite key on an object. Unset: the object's SpriteRenderer gets the picture, with
    // the pivot and pixels per unit of the sprite it had.
    std::function<void(GameObject&, const std::string& spritePath)> spriteSetter;
    // A clip that does not loop has reached its end (before any exit to its next state).
    std::function<void(int layer, const std::string& state)> onClipEnd;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool LoadController(const std::string& assetPath);  // false (and logged) when it cannot be read
    const AnimatorController* controller() const { return m_Controller.get(); }

    // Enters the state at a share of its clip's length, restarting it if it is current.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    // Set until a transition takes it (checked on every update), or reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& CurrentStateName(int layer = 0) const;  // empty without a state
    bool IsCurrentState(const std::string& name, int layer = 0) const;
    // Time in the current state as a share of its clip: 1.5 is half way through a second loop.
    float NormalizedTime(int layer = 0) const;

    // Advances by dt seconds (scaled by speed); OnUpdate calls it with the frame's game time.
    void Update(float dt);

    void OnEnable() override;
    void OnUpdate() override { Update(Time::deltaTime); }

  private:
    struct Binding {
        Ref<GameObject> object;
        bool resolved = false;
        bool warned = false;
        int shownSprite = -1;
    };
    struct LayerState {
        int state = -1;
        double time = 0;
        bool ended = false;
    };
    void Enter(int layer, int state, double time);
    void Sample(int layer);
    GameObject* Bind(Binding& b, const std::string& path);
    void ShowSprite(GameObject& go, const std::string& path);
    const AnimatorState* State(int layer) const;
    bool ValidLayer(int layer, const char* what) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<LayerState> m_Layers;
    std::vector<std::vector<Binding>> m_Bindings;  // per clip, per track
    std::vector<std::string> m_Triggers;
    std::map<std::string, SpriteRef> m_Sprites;
};

}  // namespace engine
