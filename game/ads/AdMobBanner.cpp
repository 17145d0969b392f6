/*
 * Creates a fresh banner each time it is enabled and drops it when disabled; if the network isn't
 * reachable at that moment, there is no banner until the next enable.
 */
#include "game/ads/AdMobBanner.h"

#include "game/ads/AdReachability.h"

void AdMobBanner::OnStart() {
    AdNetworks::First().Initialize(appId);
}

void AdMobBanner::OnEnable() {
    bannerView.reset();
    if (AdReachability::IsReachable()) RequestBanner();
}

void AdMobBanner::OnDisable() {
    bannerView.reset();
}

void AdMobBanner::RequestBanner() {
    bannerView = AdNetworks::First().CreateBanner(bannerid);
    bannerView->LoadAd(AdRequest{});
}
