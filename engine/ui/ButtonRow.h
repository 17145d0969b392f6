#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {

// The buttons of one panel as a pad or the keyboard reaches them without a pointer: the arrows
// move a focus ring to the nearest button that can be pressed in that direction, and a confirm
// key clicks the focused one, as a tap would. Panels stack: only the row shown last acts, so a
// panel that opens takes the focus and, once it closes, the one below carries on from where its
// focus was. The ring shows only once a key or a pad was the last input, so a touch screen never
// sees it.
class ButtonRow : public Component {
  public:
    // The buttons to move between. With `collect`, every button under this object instead (read
    // again whenever the tree changes, so a grid that fills itself is covered), except those
    // under another row of their own.
    std::vector<Ref<Button>> buttons;
    bool collect = false;
    // Focused each time the row shows, until the player moves: startButton (waited for while it
    // shows but is switched off), else buttons[startIndex], else the button nearest the middle.
    Ref<Button> startButton;
    int startIndex = 0;
    // The ring around a square button, a wide one and a tall one (the round one when unset).
    SpriteRef ringRound, ringWide, ringTall;
    float ringMargin = 18;  // canvas units beyond the button's edge
    // Real seconds after showing before a confirm counts: a panel that opens by itself (a result)
    // must not take the jump a player was still pressing for a click.
    float armDelay = 0;
    // Confirm keys from any device (a pad's south button presses Enter as well as jump).
    std::vector<Key> confirmKeys{Key::Enter, Key::Space};

    /// Goes on top of the stack of shown rows; the focus goes back to the start.
    void OnEnable() override;
    /// Moves the focus or clicks while on top, then shows the ring where the focus is.
    void OnUpdate() override;
    /// Leaves the stack: the row below takes over from the next frame.
    void OnDisable() override;

    /// The focused button, or null when the row has none that can be pressed.
    Button* Focused() const;
    /// The row that acts now: the one shown last of those still shown, or null.
    static ButtonRow* Top();
    /// Forgets every row and the last pointer press (between tests; rows leave by themselves).
    static void ResetStack();

    enum class Direction { Left, Right, Up, Down };
    /// Of `candidates`, the one nearest to `from` in the direction, by the canvas positions of
    /// their middles (distance across the direction counts double); null when none lies that way.
    /// Only buttons that can be pressed count.
    static Button* Nearest(Button& from, Direction direction, const std::vector<Button*>& candidates);

  private:
    static bool Usable(const Button* b);
    std::vector<Button*> Candidates();
    Button* StartFocus(bool waitForStart);
    void ShowRing(bool wanted);
    void HideRing();

    Ref<Button> m_Focus;
    Ref<GameObject> m_Ring;     // the ring shown now, a child of the focused button
    bool m_Fresh = true;        // just shown: the focus goes back to the start
    bool m_Moved = false;       // the player moved the focus since the row showed
    float m_Shown = 0;          // real seconds since the row showed
    int64_t m_QuietFrame = -1;  // the frame it came on top: the key that did that is not for it
    std::vector<Ref<Button>> m_Collected;
    uint64_t m_CollectedAt = ~0ull;  // the hierarchy version m_Collected was read at
};

}  // namespace engine
