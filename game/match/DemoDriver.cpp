#include "game/match/DemoDriver.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/match/Autopilot.h"
#include "game/match/InputControl.h"
#include "game/match/MatchReplay.h"
#include "game/match/PlayerControl.h"

namespace {

using engine::Input;
using engine::Key;

// The human side's own controls; pause and full screen do not ask to play.
bool SidePressedByAPerson() {
    constexpr std::array<Key, 7> controls{Key::Left, Key::Right, Key::Up,  Key::A,
                                          Key::Num1, Key::Num2,  Key::Num3};
    for (Key k : controls) {
        const engine::InputDevice from = Input::KeyDownDevice(k);
        if (from == engine::InputDevice::Keyboard || from == engine::InputDevice::Gamepad) return true;
    }
    return false;
}

}  // namespace

void DemoDriver::OnUpdate() {
    if (m_HandedBack || MatchReplay::IsPlayingBack()) return;
    auto* player = engine::FindObjectOfType<PlayerControl>();
    Autopilot* pilot = player ? player->GetComponent<Autopilot>() : nullptr;
    if (!pilot) return;
    if (!SidePressedByAPerson()) {
        if (!pilot->enabled()) pilot->SetEnabled(true);
        return;
    }
    m_HandedBack = true;
    engine::Log::Info("demo: a player took the controls; the autopilot stops");
    pilot->SetEnabled(false);  // lets go of what it held
    // What the person holds now is theirs, whichever of us read the keys first this frame.
    if (auto* input = player->GetComponent<InputControl>()) {
        if (Input::GetKey(Key::Left)) input->HandlePointerLeftDown();
        if (Input::GetKey(Key::Right)) input->HandlePointerRightDown();
        if (Input::GetKey(Key::Up)) input->HandlePointerJumpDown();
    }
}
