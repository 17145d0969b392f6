#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/task/FrameTask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AppData.h"

// The exit screen: a portrait grid of the maker's other apps from the promotion server. Every
// five entries fill one group with a large tile and two groups with two small tiles each, on
// backgrounds taken in turn from bannerSpite; groups are named "1" to "31".
class SplaceExit : public engine::Component {
  public:
    static constexpr const char* LIST_PATH = "/velmora/service/app_link/orbitfield_splash/";

    engine::PrefabRef Banner;                    // large tile: 0 icon image, 1 name text, 2 tap button
    engine::PrefabRef Banner1;                   // small tile, the same three children
    std::vector<engine::SpriteRef> bannerSpite;  // at least 4 small-tile backgrounds
    engine::SpriteRef logo;                      // shown until the icon arrives
    engine::Ref<engine::RectTransform> content;  // the grid: groups "1" to "31"
    AppData1 ac1;
    int id = 0;
    int count = 4;
    std::string host;  // the promotion server (a setting)
    // A line over the empty grid, so the screen never shows only a title: while the list is on
    // its way, and when there is none to show (no server, no network, an empty list).
    engine::Ref<engine::Text> notice;
    static constexpr const char* WAITING_TEXT = "Looking for more games...";
    static constexpr const char* OFFLINE_TEXT = "More games will appear here when you are online.";

    /// The group that tile number c goes to ("1" for c = 5, ...); empty below 5.
    static std::string GroupName(int c);

    void OnEnable() override;
    void OnStart() override;

  private:
    engine::FrameTask IERequestList();
    // True when the entry got a tile.
    bool ShowEntry(const AppData& app);
    void SetNotice(const char* text);
    engine::FrameTask IELoadIcon(engine::Ref<engine::GameObject> tile, std::string iconLink,
                                 std::string applicationLink);
};
