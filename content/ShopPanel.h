#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class UIController;

// The home screen's shop: the panel with its five tabs, the item template, the character preview
// and the coin label, driven by a ShopManager on a root object of `scene` (so its tabs are built
// a moment after the home screen starts, ready before the player opens it).
UIController* BuildShopPanel(engine::Scene& scene, engine::GameObject& canvas);

// The first-time character choice: ten characters and OK.
UIController* BuildCharacterPanel(engine::GameObject& canvas);

// The player's coins in the top-left corner of the main menu.
void BuildCoinBalance(engine::GameObject& menu);
