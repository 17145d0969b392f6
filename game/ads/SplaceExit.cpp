/*
 * Fills the exit screen with promoted apps from a list fetched over the network. OnStart launches
 * IERequestList, which waits for the reply across frames, reads it and hands each entry to
 * ShowEntry; that builds a tile with the logo and starts a separate IELoadIcon for it. The running
 * count decides the size, group and background of each tile. The notice line covers the states
 * with no tile to show.
 */
#include "game/ads/SplaceExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/PromotionList.h"

namespace {

// Null for a missing child, so a template with fewer children loses that piece and nothing else.
engine::GameObject* Child(engine::GameObject& go, size_t index) {
    return index < go.children().size() ? go.children()[index].get() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject& go, size_t index) {
    engine::GameObject* child = Child(go, index);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// With k = c / 5, the large tile goes to group 3k - 2 and the two pairs of small ones to 3k - 1
// and 3k. For c = 10 to 14, k is 2 and the groups are 4, 5, 5, 6, 6.
std::string SplaceExit::GroupName(int c) {
    if (c < 5) return {};
    int k = c / 5;
    switch (c % 5) {
        case 0:
            return std::to_string(3 * k - 2);
        case 1:
        case 2:
            return std::to_string(3 * k - 1);
        default:
            return std::to_string(3 * k);
    }
}

void SplaceExit::OnEnable() {
    engine::ScreenOrientation::Request(engine::Orientation::Portrait);
}

void SplaceExit::OnStart() {
    StartTask(IERequestList());
}

void SplaceExit::SetNotice(const char* text) {
    engine::Text* line = notice.get();
    if (!line) return;
    line->gameObject().SetActive(text != nullptr);
    if (text) line->text = text;
}

engine::FrameTask SplaceExit::IERequestList() {
    auto reply = PromotionList::FetchList(host, LIST_PATH, id);
    if (!reply) {
        SetNotice(OFFLINE_TEXT);
        co_return;
    }
    SetNotice(WAITING_TEXT);
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil arrived{[reply] { return reply->done; }};
    co_await arrived;
    auto list = PromotionList::ReadList(*reply);
    if (!list) {
        SetNotice(OFFLINE_TEXT);
        co_return;
    }
    ac1 = std::move(*list);
    bool shown = false;
    // ShowEntry stands on the left of || because a true `shown` there would short-circuit and skip
    // the remaining entries.
    for (const AppData& app : ac1.data) shown = ShowEntry(app) || shown;
    SetNotice(shown ? nullptr : OFFLINE_TEXT);
}

bool SplaceExit::ShowEntry(const AppData& app) {
    // count starts at 4, so the first entry is number 5 and gets a large tile. The number is used
    // up even when the entry is not shown.
    int c = ++count;
    bool large = c % 5 == 0;
    const engine::PrefabRef& prefab = large ? Banner : Banner1;
    engine::RectTransform* grid = content.get();
    if (!prefab || !grid) {
        engine::Log::Warning("SplaceExit: no tile template or grid");
        return false;
    }
    std::string name = GroupName(c);
    engine::GameObject* group = nullptr;
    for (const auto& child : grid->gameObject().children())
        if (child->name == name) {
            group = child.get();
            break;
        }
    // Past the last group (or a group the grid lacks) the entry is not shown.
    if (!group) return false;
    engine::GameObject* tile = prefab->Instantiate(group);
    if (auto* icon = ChildComponent<engine::Image>(*tile, 0)) icon->sprite = logo;
    group->SetActive(true);
    if (!large) {
        // c % 5 is 1 to 4 for a small tile, giving backgrounds 0 to 3.
        size_t background = static_cast<size_t>(c % 5 - 1);
        if (auto* image = tile->GetComponent<engine::Image>(); image && background < bannerSpite.size())
            image->sprite = bannerSpite[background];
    }
    tile->transform().SetLocalPosition({0, 0, 0});
    tile->transform().SetLocalScale({1, 1, 1});
    if (auto* label = ChildComponent<engine::Text>(*tile, 1)) label->text = app.application_name;
    StartTask(IELoadIcon(engine::Ref<engine::GameObject>(tile), app.icon_link, app.application_link));
    return true;
}

// The arguments are taken by value because the coroutine runs on after ShowEntry has returned.
engine::FrameTask SplaceExit::IELoadIcon(engine::Ref<engine::GameObject> tile, std::string iconLink,
                                         std::string applicationLink) {
    auto icon = std::make_shared<PromotionList::Icon>();
    PromotionList::LoadIcon(iconLink, icon);
    engine::WaitUntil finished{[icon] { return icon->done; }};
    co_await finished;
    // Without a picture the logo stays and the button gets no link.
    if (!icon->sprite) {
        engine::Log::Warning(icon->error);
        co_return;
    }
    // The tile may be gone after the wait, so the reference is resolved only now.
    engine::GameObject* go = tile.get();
    if (!go) co_return;
    if (auto* image = ChildComponent<engine::Image>(*go, 0)) image->sprite = icon->sprite;
    if (auto* button = ChildComponent<engine::Button>(*go, 2)) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([applicationLink] { PromotionList::OpenLink(applicationLink); });
    }
}
