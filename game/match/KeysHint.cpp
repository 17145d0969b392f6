#include "game/match/KeysHint.h"

#include "engine/input/Input.h"
#include "game/match/GameController.h"

void KeysHint::Show(const std::string& keys) {
    if (auto* text = keysText.get()) text->text = keys;
    m_Shown = 0;
    gameObject().SetActive(true);
}

void KeysHint::OnUpdate() {
    m_Shown += engine::Time::deltaTime;
    bool pressed = false;
    if (auto* gc = GameController::s_Instance(); gc && gc->gameState == GameState::Start)
        for (engine::Key k : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::A})
            pressed = pressed || engine::Input::GetKeyDown(k);
    if (pressed || m_Shown >= showTime) gameObject().SetActive(false);
}
