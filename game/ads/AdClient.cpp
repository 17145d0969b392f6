/*
 * Holds the two ad clients behind AdNetworks and the default registration of native advert parts.
 * A client is made from the settings the first time it is asked for, unless Install has put one
 * in, and both stay until they are replaced.
 */
#include "game/ads/AdClient.h"

#include "engine/core/GameObject.h"
#include "engine/store/Settings.h"
#include "game/ads/HouseAdNetwork.h"

namespace {

// A null object empties the slot and answers false, so registering null undoes an earlier
// registration.
bool Keep(engine::Ref<engine::GameObject>& slot, engine::GameObject* go) {
    slot = go;
    return go != nullptr;
}

std::unique_ptr<AdClient>& Slot(int which) {
    static std::unique_ptr<AdClient> clients[2];
    return clients[which];
}

AdClient& Client(int which) {
    auto& slot = Slot(which);
    if (!slot) slot = HouseAdNetwork::FromSettings(engine::Settings::Get());
    return *slot;
}

}  // namespace

bool NativeAd::RegisterIconImageGameObject(engine::GameObject* go) {
    return Keep(registeredIcon, go);
}
bool NativeAd::RegisterAdChoicesLogoGameObject(engine::GameObject* go) {
    return Keep(registeredAdChoices, go);
}
bool NativeAd::RegisterHeadlineTextGameObject(engine::GameObject* go) {
    return Keep(registeredHeadline, go);
}
bool NativeAd::RegisterAdvertiserTextGameObject(engine::GameObject* go) {
    return go != nullptr;
}
bool NativeAd::RegisterBodyTextGameObject(engine::GameObject* go) {
    return Keep(registeredBody, go);
}
bool NativeAd::RegisterCallToActionGameObject(engine::GameObject* go) {
    return Keep(registeredCallToAction, go);
}
bool NativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& gos) {
    // Each call replaces the earlier set. Nulls are skipped: two objects and a null leave two
    // handles and answer true, while only nulls answer false.
    registeredImages.clear();
    for (auto* go : gos)
        if (go) registeredImages.emplace_back(go);
    return !registeredImages.empty();
}

AdClient& AdNetworks::First() {
    return Client(0);
}
AdClient& AdNetworks::Second() {
    return Client(1);
}

// The old clients are destroyed here, so references got earlier from First or Second must not be
// used afterwards.
void AdNetworks::Install(std::unique_ptr<AdClient> first, std::unique_ptr<AdClient> second) {
    Slot(0) = std::move(first);
    Slot(1) = std::move(second);
}

void AdNetworks::Reset() {
    Install(nullptr, nullptr);
}
