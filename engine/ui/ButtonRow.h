#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {

// A row of buttons a pad or the keyboard can reach without a pointer: the left and right keys
// move a focus ring between them and a confirm key clicks the focused one, as a tap would. It
// acts only while its object shows, and the ring shows only once a key or a pad was the last
// input, so a touch screen never sees it.
class ButtonRow : public Component {
  public:
    std::vector<Ref<Button>> buttons;  // left to right
    int startIndex = 0;                // focused each time the row shows
    SpriteRef ringRound, ringWide;     // the ring around a square button and around a wide one
    float ringMargin = 18;             // canvas units beyond the button's edge
    // Real seconds after showing before a confirm counts: a panel that opens by itself (a result)
    // must not take the jump a player was still pressing for a click.
    float armDelay = 0;
    // Confirm from any device, and from a pad only (its south button plays jump, which is Up).
    std::vector<Key> confirmKeys{Key::Enter, Key::Space};
    std::vector<Key> padConfirmKeys{Key::Up};

    /// Focus back on startIndex.
    void OnEnable() override;
    /// Moves the focus or clicks, then shows the ring where the focus is.
    void OnUpdate() override;
    void OnDisable() override;

    /// The focused button, or null when the row has none that can be pressed.
    Button* Focused() const;

  private:
    bool Usable(int index) const;
    void Move(int step);
    void ShowRing();
    void HideRings();

    int m_Focus = 0;
    bool m_Fresh = true;                   // just shown: the focus goes back to startIndex
    float m_Shown = 0;                     // real seconds since the row showed
    std::vector<Ref<GameObject>> m_Rings;  // one per button, made on first need
};

}  // namespace engine
