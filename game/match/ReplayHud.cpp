#include "game/match/ReplayHud.h"

#include "game/match/MatchReplay.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (auto* go = ref.get(); go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void ReplayHud::OnUpdate() {
    auto* replay = MatchReplay::s_Instance();
    const bool back = replay && replay->playingBack();
    Show(badge, back && !replay->done());
    // Only a replay's screen is ours to change; the match screen's own rules hold otherwise.
    if (back) Show(pauseButton, false);
    if (auto* label = fastLabel.get()) label->text = MatchReplay::FastForward() ? "x4" : ">>";
}

void ReplayHud::ButtonFastForward() {
    MatchReplay::ToggleFastForward();
}
