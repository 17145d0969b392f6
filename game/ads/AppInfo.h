#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/task/FrameTask.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppData.h"

// The home screen's strip of the maker's other apps: up to three tiles from the second promotion
// server, each showing its icon once downloaded and opening the app's page when tapped.
class AppInfo : public engine::Component {
  public:
    static constexpr const char* LIST_PATH = "/marrowlane/service/app_link/quillberry_splash/";
    static constexpr int MAX_TILES = 3;
    static constexpr engine::Vec2 TILE_SIZE{200, 200};

    engine::PrefabRef data1;  // tile: own image for the icon, own button, first child the name
    engine::Ref<engine::RectTransform> content;
    AppData1 ac1;
    int tokenId = 0;
    engine::SpriteRef logo;  // shown until the icon arrives
    std::string host;        // the second promotion server (a setting)

    void OnStart() override;

  private:
    engine::FrameTask IERequestList();
    engine::FrameTask IELoadIcon(engine::Ref<engine::GameObject> tile, std::string iconLink,
                                 std::string applicationLink);
};
