/*
 * Builds canvases, images, labels, panels and buttons under a given parent and hands back the
 * piece the caller goes on to configure. The larger builders stack the smaller ones: a button is
 * an image with a BaseButton on it and child images or text, and a panel is a stretched dimmer
 * with a "Content" image inside. Sizing and placing go through RectOf, so they also work on an
 * object that has no RectTransform yet. The image, label and button builders set a size but no
 * position, so callers follow them with Place.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/BaseButton.h"

engine::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform& RectOf(engine::GameObject& go) {
    if (auto* rt = go.GetComponent<engine::RectTransform>()) return *rt;
    return *go.AddComponent<engine::RectTransform>();
}

// With both anchors on the same point, sizeDelta is the object's real size; anchors set apart
// would add the parent's extent to it. The centred pivot makes `position` refer to the object's
// centre, whatever the anchor.
void Place(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& rt = RectOf(go);
    rt.SetAnchors(anchor, anchor);
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
}

void Stretch(engine::GameObject& go) {
    RectOf(go).StretchToParent();
}

engine::Image* MakeImage(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                         engine::Vec2 size) {
    engine::GameObject* go = engine::CreateUiObject(parent, name);
    RectOf(*go).sizeDelta = size;
    auto* image = go->AddComponent<engine::Image>();
    if (!spritePath.empty()) image->sprite = engine::MakeSprite(spritePath);
    return image;
}

engine::Text* MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Color color, engine::Vec2 size) {
    engine::GameObject* go = engine::CreateUiObject(parent, name);
    // One side at or below zero is enough to fill the parent: {300, 0} stretches too, and the 300
    // is ignored.
    if (size.x <= 0 || size.y <= 0)
        Stretch(*go);
    else
        RectOf(*go).sizeDelta = size;
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // The width set below is 8% of the font size held between 2 and 4: size 20 gives 2, size 40
    // gives 3.2, and size 50 or more gives 4.
    label->outlineColor = UiStyle::OUTLINE;
    // Thick enough to read over any backdrop, thin enough not to fill small letters.
    label->outlineWidth = std::max(2.f, std::min(UiStyle::OUTLINE_WIDTH, fontSize * 0.08f));
    label->shadowColor = engine::Color{0.05f, 0.06f, 0.12f, 0.45f};
    // y goes up, so the negative offset drops the shadow below the letters, by 3 units at font
    // size 50.
    label->shadowOffset = {0, -fontSize * 0.06f};
    label->raycastTarget = false;  // labels never hide their button from the pointer
    return label;
}

engine::GameObject* MakePanel(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                              const std::string& spritePath, const std::string& title) {
    engine::GameObject* panel = engine::CreateUiObject(parent, name);
    Stretch(*panel);
    auto* dim = panel->AddComponent<engine::Image>();
    dim->color = UiStyle::DIM;  // also swallows pointers meant for the menu behind

    // The name "Content" is what PanelContent searches for, so the two must change together.
    engine::Image* art = MakeImage(*panel, "Content", spritePath, size);
    engine::GameObject& content = art->gameObject();
    if (!title.empty()) {
        // The title band: 120 of panel.svg's 700 px, about 84 of the small panel's 400.
        float band = size.y * (spritePath == UiStyle::PANEL_SMALL ? 84.f / 400.f : 120.f / 700.f);
        // The 200 leaves 100 free at each side. The close button reaches 95 in from the right edge
        // (40 + 110 / 2), so a centred title stays clear of it.
        engine::Text* t = MakeText(content, "Title", title, band * 0.5f, UiStyle::TEXT, {size.x - 200, band});
        // Anchored to the top edge, with the centre half a band plus 4 units down. On the large
        // art at a height of 700 the band is 120, the font 60 and the centre 64 below the top.
        Place(t->gameObject(), {0.5f, 1}, {0, -band * 0.5f - 4}, {size.x - 200, band});
    }
    return panel;
}

engine::GameObject& PanelContent(engine::GameObject& panel) {
    engine::GameObject* content = panel.FindChild("Content");
    return content ? *content : panel;
}

namespace {
// Shared base of the labelled and icon buttons. The art is stretched to exactly `size`, and the
// image doubles as the button's target graphic.
BaseButton* ButtonBase(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                       engine::Vec2 size, std::function<void()> onClick) {
    engine::Image* image = MakeImage(parent, name, spritePath, size);
    image->preserveAspect = false;
    auto* button = image->gameObject().AddComponent<BaseButton>();
    button->targetGraphic = image;
    button->onClick.AddListener([button] { button->PlayAnim(); });
    // An empty std::function throws when called, so a button built without a handler gets only the
    // animation listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}
}  // namespace

// Font, icon and offsets all scale with the height: at 100 the font is 36, the icon 62 wide with
// its centre 55 from the left edge, and the label shifts right by 27.9.
BaseButton* MakeButton(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                       const std::string& label, engine::Vec2 size, std::function<void()> onClick,
                       const std::string& iconPath) {
    BaseButton* button = ButtonBase(parent, name, spritePath, size, std::move(onClick));
    engine::GameObject& go = button->gameObject();
    float fontSize = size.y * 0.36f;
    float iconSide = size.y * 0.62f;
    float labelShift = 0;
    if (!iconPath.empty()) {
        engine::Image* icon = MakeImage(go, "Icon", iconPath, {iconSide, iconSide});
        // The icon lies over the button's own image, so it must let the pointer through to it.
        icon->raycastTarget = false;
        Place(icon->gameObject(), {0, 0.5f}, {size.y * 0.55f, size.y * 0.03f}, {iconSide, iconSide});
        labelShift = iconSide * 0.45f;
    }
    // Created without a size, the label first fills the button; the Place call then gives it a
    // fixed box. Taking twice the shift off the width keeps the box's right edge on the button's
    // right edge while its left edge moves in.
    engine::Text* text = MakeText(go, "Label", label, fontSize);
    // Sits a little high: the art's bottom edge is its darker 3-D rim.
    Place(text->gameObject(), {0.5f, 0.5f}, {labelShift, size.y * 0.04f}, {size.x - 2 * labelShift, size.y});
    return button;
}

BaseButton* MakeIconButton(engine::GameObject& parent, const std::string& name, const std::string& spritePath,
                           const std::string& iconPath, engine::Vec2 size, std::function<void()> onClick,
                           float iconScale) {
    BaseButton* button = ButtonBase(parent, name, spritePath, size, std::move(onClick));
    engine::Vec2 iconSize = size * iconScale;
    engine::Image* icon = MakeImage(button->gameObject(), "Icon", iconPath, iconSize);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // Raised by 3% of the height, as the icon of a labelled button is.
    Place(icon->gameObject(), {0.5f, 0.5f}, {0, size.y * 0.03f}, iconSize);
    return button;
}

BaseButton* MakeCloseButton(engine::GameObject& content, std::function<void()> onClick) {
    BaseButton* close = MakeIconButton(content, "ButtonClose", UiStyle::ROUND_RED, UiStyle::CLOSE_ICON,
                                       {110, 110}, std::move(onClick));
    // The centre is 40 in from the corner and half the size is 55, so the button sticks out 15
    // units past the content's top and right edges.
    Place(close->gameObject(), {1, 1}, {-40, -40}, {110, 110});
    return close;
}
