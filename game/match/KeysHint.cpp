/*
 * Shows the key text on a plate sized to its number of lines, then counts frame time until the
 * hint switches its own object off. Show may be called again: it restarts the count and
 * reactivates the object.
 */
#include "game/match/KeysHint.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"

void KeysHint::Show(const std::string& keys) {
    if (auto* text = keysText.get()) text->text = keys;
    // One line per side when two share the keyboard: the plate and the text grow to fit.
    const float lines = 1.f + static_cast<float>(std::count(keys.begin(), keys.end(), '\n'));
    auto fit = [lines](engine::GameObject* go, float& lineHeight) {
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        // The one-line height is kept from the first call, so repeated calls don't compound: 40
        // becomes 80 for two lines and returns to 40 for one.
        if (lineHeight <= 0) lineHeight = rect->sizeDelta.y;
        rect->sizeDelta.y = lineHeight * lines;
    };
    fit(&gameObject(), m_LineHeight[0]);
    fit(keysText.get() ? &keysText.get()->gameObject() : nullptr, m_LineHeight[1]);
    m_Shown = 0;
    gameObject().SetActive(true);
}

void KeysHint::OnUpdate() {
    m_Shown += engine::Time::deltaTime;
    bool pressed = false;
    // Keys pressed before the match reaches Start don't dismiss the hint.
    if (auto* gc = GameController::s_Instance(); gc && gc->gameState == GameState::Start)
        for (engine::Key k : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::A})
            pressed = pressed || engine::Input::GetKeyDown(k);
    if (pressed || m_Shown >= showTime) gameObject().SetActive(false);
}
