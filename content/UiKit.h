#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine
class BaseButton;

// Builders for the UI of every scene, so menus and the match HUD share one look: bright art,
// big rounded buttons, white labels with a dark outline. Sizes and positions are canvas units of
// the 1920 x 1080 reference; y goes up.
struct UiStyle {
    static constexpr engine::Color OUTLINE{0.122f, 0.133f, 0.2f, 1};  // the art's outline, #1f2233
    static constexpr engine::Color TEXT{1, 1, 1, 1};
    static constexpr engine::Color TEXT_DARK{0.122f, 0.133f, 0.2f, 1};
    static constexpr engine::Color DIM{0.05f, 0.06f, 0.12f, 0.6f};  // behind an open panel
    static constexpr float OUTLINE_WIDTH = 4;
    static constexpr const char* PANEL = "art/ui/panel.svg";
    static constexpr const char* PANEL_SMALL = "art/ui/panel_small.svg";
    static constexpr const char* CLOSE_ICON = "art/ui/icon_close.svg";
    static constexpr const char* ROUND_RED = "art/ui/button_round_red.svg";
};

// A root object of `scene` with a Canvas on the 1920 x 1080 reference. Works on a scene that is
// still being built (not yet live).
engine::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);

// The object's RectTransform (added when missing).
engine::RectTransform& RectOf(engine::GameObject& go);
// Anchors the object at a point of its parent (0..1 each way) and puts its centre `position` away
// from it.
void Place(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
void Stretch(engine::GameObject& go);

// A picture of `size`; an empty path draws a plain rectangle in the image's colour.
engine::Image* MakeImage(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                         engine::Vec2 size);
// A label with the dark outline. A zero size fills the parent.
engine::Text* MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Color color = UiStyle::TEXT, engine::Vec2 size = {0, 0});

// A full-screen panel: a dimmer that catches every pointer, and a child "Content" of `size` with the
// panel art (the part a UIController scales). A title, when given, sits in the art's top band.
// The panel's component (a UIController) is the caller's to add.
engine::GameObject* MakePanel(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                              const std::string& spritePath, const std::string& title = "");
// The "Content" child of a panel made by MakePanel (the panel itself when it has none).
engine::GameObject& PanelContent(engine::GameObject& panel);

// A button with its picture and an outlined label; an icon, when given, sits left of the label.
// Pressing it plays the springy press animation, then runs onClick.
BaseButton* MakeButton(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                       const std::string& label, engine::Vec2 size, std::function<void()> onClick = {},
                       const std::string& iconPath = "");
// A button showing an icon over its background picture.
BaseButton* MakeIconButton(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                           const std::string& iconPath, engine::Vec2 size, std::function<void()> onClick = {},
                           float iconScale = 0.62f);
// The round red close button in the top-right corner of a panel's content.
BaseButton* MakeCloseButton(engine::GameObject& content, std::function<void()> onClick);

// Adds a panel's component (a UIController) to a panel made by MakePanel: its content wired and the
// close button closing it.
template <class T>
T* AddPanelComponent(engine::GameObject& panelObject) {
    auto* panel = panelObject.AddComponent<T>();
    panel->panelContent = &PanelContent(panelObject);
    engine::Ref<T> ref(panel);
    MakeCloseButton(PanelContent(panelObject), [ref] {
        if (auto* p = ref.get()) p->ClosePanel();
    });
    return panel;
}

// A panel with its component, content wired and a close button, hidden until opened.
template <class T>
T* AddPanel(engine::GameObject& canvas, const std::string& name, engine::Vec2 size, const std::string& art,
            const std::string& title) {
    engine::GameObject* go = MakePanel(canvas, name, size, art, title);
    T* panel = AddPanelComponent<T>(*go);
    go->SetActive(false);
    return panel;
}
