/*
 * Turns a stadium's JSON description into a prefab whose instances stack sky, stands, scenery and
 * pitch as background layers. Pictures and scenery are read once, when the template is built; the
 * stored builder only creates objects from them. The match and menu variants share that path and
 * differ in a single flag handed to the scenery.
 */
#include "content/Stadium.h"

#include "content/CatalogueLoader.h"
#include "content/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
void Layer(GameObject& parent, const char* name, SpriteRef sprite, Vec2 position, int order) {
    // A picture that did not load leaves its layer out; the others still appear.
    if (!sprite) return;
    GameObject* go = parent.CreateChild(name);
    go->transform().SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = SortingLayers::BACKGROUND;
    r->sortingOrder = order;
    r->isStatic = true;
}

PrefabRef BuildStadium(const nlohmann::json& item, bool opening) {
    // Anything but a JSON object gives a null prefab, so check the result before instantiating.
    if (!item.is_object()) return nullptr;
    // The full-view pictures are 1920 x 1080 pixels for the 19.2 x 10.8 units of the view.
    const Vec2 viewCentre{0, -4.36f + 5.4f};
    SpriteRef sky = CataloguePicture(item.value("sky", nlohmann::json()), "stadium sky");
    SpriteRef stands = CataloguePicture(item.value("stands", nlohmann::json()), "stadium stands");
    nlohmann::json pitchJson = item.value("pitch", nlohmann::json());
    SpriteRef pitch = CataloguePicture(pitchJson, "stadium pitch");
    Vec2 pitchPos = pitchJson.is_object()
                        ? ReadVec2(pitchJson.value("position", nlohmann::json()), {0, -3.2f})
                        : Vec2{0, -3.2f};
    std::shared_ptr<const StadiumScenery> scenery = ReadStadiumScenery(item);
    std::string name = item.value("name", std::string("Stadium"));
    // Captures by copy, because the builder can run after item is gone; the shared pointer keeps
    // the scenery alive.
    return Prefab::Make(name, [=](GameObject& root) {
        Layer(root, "Sky", sky, viewCentre, 0);
        Layer(root, "Stands", stands, viewCentre, 10);
        BuildStadiumScenery(root, *scenery, opening);
        Layer(root, "Pitch", pitch, pitchPos, 60);
    });
}
}  // namespace

PrefabRef BuildStadiumTemplate(const nlohmann::json& item) {
    return BuildStadium(item, true);
}

PrefabRef BuildStadiumBackdropTemplate(const nlohmann::json& item) {
    return BuildStadium(item, false);
}
