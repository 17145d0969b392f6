/*
 * Downloads a list of apps and turns its first entries into tiles on the home screen. OnStart runs
 * the list task, which fills ac1, creates the tiles and starts one icon task per tile, so a slow
 * icon holds up neither the list nor the other tiles. A list that can't be fetched or read leaves
 * the strip empty.
 */
#include "game/ads/AppInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/PromotionList.h"

void AppInfo::OnStart() {
    StartTask(IERequestList());
}

engine::FrameTask AppInfo::IERequestList() {
    auto reply = PromotionList::FetchList(host, LIST_PATH, tokenId);
    if (!reply) co_return;
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil arrived{[reply] { return reply->done; }};
    co_await arrived;
    auto list = PromotionList::ReadList(*reply);
    if (!list) co_return;
    ac1 = std::move(*list);
    engine::RectTransform* parent = content.get();
    if (!data1 || !parent) {
        engine::Log::Warning("AppInfo: no tile template or container");
        co_return;
    }
    // The smaller count wins: five entries give three tiles, two give two, and an empty list gives
    // none.
    size_t shown = std::min<size_t>(MAX_TILES, ac1.data.size());
    for (size_t i = 0; i < shown; ++i) {
        const AppData& app = ac1.data[i];
        engine::GameObject* tile = data1->Instantiate(&parent->gameObject());
        tile->transform().SetLocalPosition({0, 0, 0});
        tile->transform().SetLocalScale({1, 1, 1});
        tile->transform().SetLocalEulerAngles({0, 0, 0});
        if (auto* rt = tile->GetComponent<engine::RectTransform>()) {
            rt->sizeDelta = TILE_SIZE;
            rt->anchoredPosition = {0, 0};
        }
        if (!tile->children().empty())
            if (auto* name = tile->children()[0]->GetComponent<engine::Text>())
                name->text = app.application_name;
        // The task outlives this loop pass, so it takes the tile as a reference it can recheck and
        // both links as its own strings.
        StartTask(IELoadIcon(engine::Ref<engine::GameObject>(tile), app.icon_link, app.application_link));
        if (auto* image = tile->GetComponent<engine::Image>()) image->sprite = logo;
    }
}

engine::FrameTask AppInfo::IELoadIcon(engine::Ref<engine::GameObject> tile, std::string iconLink,
                                      std::string applicationLink) {
    // Shared with the loader and the wait condition, so the result stays valid for whichever
    // finishes last.
    auto icon = std::make_shared<PromotionList::Icon>();
    PromotionList::LoadIcon(iconLink, icon);
    engine::WaitUntil finished{[icon] { return icon->done; }};
    co_await finished;
    // The strip stays quiet about icons: a tile without one keeps the placeholder.
    engine::GameObject* go = tile.get();
    // The tile may have been destroyed during the download, hence the second look at it after the
    // wait.
    if (!icon->sprite || !go) co_return;
    if (auto* image = go->GetComponent<engine::Image>()) image->sprite = icon->sprite;
    if (auto* button = go->GetComponent<engine::Button>()) {
        // Clearing first leaves the link as the only listener added from code.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([applicationLink] { PromotionList::OpenLink(applicationLink); });
    }
}
