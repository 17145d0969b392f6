#include "content/Stadium.h"

#include "content/CatalogueLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
Vec2 ReadVec2(const nlohmann::json& j, Vec2 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

void Layer(GameObject& parent, const char* name, SpriteRef sprite, Vec2 position, int order, Color color = Color::White()) {
    if (!sprite) return;
    GameObject* go = parent.CreateChild(name);
    go->transform().SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    r->sortingLayer = SortingLayers::BACKGROUND;
    r->sortingOrder = order;
    r->isStatic = true;
}
}  // namespace

PrefabRef BuildStadiumTemplate(const nlohmann::json& item) {
    if (!item.is_object()) return nullptr;
    // The full-view pictures are 1920 x 1080 pixels for the 19.2 x 10.8 units of the view.
    const Vec2 viewCentre{0, -4.36f + 5.4f};
    SpriteRef sky = CataloguePicture(item.value("sky", nlohmann::json()), "stadium sky");
    SpriteRef stands = CataloguePicture(item.value("stands", nlohmann::json()), "stadium stands");
    nlohmann::json pitchJson = item.value("pitch", nlohmann::json());
    SpriteRef pitch = CataloguePicture(pitchJson, "stadium pitch");
    Vec2 pitchPos = pitchJson.is_object() ? ReadVec2(pitchJson.value("position", nlohmann::json()), {0, -3.2f})
                                          : Vec2{0, -3.2f};
    struct Crowd {
        SpriteRef look, tint;
        Vec2 position;
        Color color;
    };
    std::vector<Crowd> crowd;
    const nlohmann::json crowdJson = item.value("crowd", nlohmann::json());
    if (crowdJson.is_object()) {
        const auto& looks = crowdJson.value("looks", nlohmann::json::array());
        const auto& positions = crowdJson.value("positions", nlohmann::json::array());
        const auto& colors = crowdJson.value("colors", nlohmann::json::array());
        Vec2 pivot = ReadVec2(crowdJson.value("pivot", nlohmann::json()), {0.5f, 0.f});
        for (size_t i = 0; i < positions.size() && !looks.empty(); ++i) {
            const auto& look = looks[i % looks.size()];
            if (!look.is_array() || look.size() < 2 || !look[0].is_string() || !look[1].is_string()) continue;
            Crowd c;
            c.look = MakeSprite(look[0].get<std::string>(), 100, pivot);
            c.tint = MakeSprite(look[1].get<std::string>(), 100, pivot);
            c.position = ReadVec2(positions[i], {0, 0});
            c.color = colors.empty() || !colors[i % colors.size()].is_string()
                          ? Color::White()
                          : Color::FromHex(colors[i % colors.size()].get<std::string>().c_str());
            crowd.push_back(c);
        }
    }
    std::string name = item.value("name", std::string("Stadium"));
    return Prefab::Make(name, [=](GameObject& root) {
        Layer(root, "Sky", sky, viewCentre, 0);
        Layer(root, "Stands", stands, viewCentre, 10);
        int order = 20;
        for (const Crowd& c : crowd) {
            Layer(root, "Crowd", c.look, c.position, order++);
            Layer(root, "CrowdShirts", c.tint, c.position, order++, c.color);
        }
        Layer(root, "Pitch", pitch, pitchPos, 60);
    });
}
