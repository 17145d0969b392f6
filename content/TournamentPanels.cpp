#include "content/TournamentPanels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/Adverts.h"
#include "content/CommonObjects.h"
#include "content/Effects.h"
#include "content/LevelPanel.h"
#include "content/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameConfig.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/PanelResultTournament.h"
#include "game/tournament/PanelTournament.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 CENTER{0.5f, 0.5f};
const engine::Color LINE_COLOR{0.122f, 0.133f, 0.2f, 0.45f};
const engine::Color RED_LINE = engine::Color::FromHex("#ff4d4d");

engine::Image* Rect(GameObject& parent, const std::string& name, engine::Color color, Vec2 pos, Vec2 size) {
    engine::Image* img = MakeImage(parent, name, "", size);
    img->color = color;
    img->raycastTarget = false;
    Place(img->gameObject(), CENTER, pos, size);
    return img;
}

engine::Image* Picture(GameObject& parent, const std::string& name, const std::string& art, Vec2 pos,
                       Vec2 size) {
    engine::Image* img = MakeImage(parent, name, art, size);
    img->raycastTarget = false;
    img->preserveAspect = true;
    Place(img->gameObject(), CENTER, pos, size);
    return img;
}

// ---- the bracket ---------------------------------------------------------------------------
//
// Symmetric: the quarter-finals on the outer columns, the final in the middle, the champion above
// it. Slot k of a group of n sits on the left for k < n / 2, on the right otherwise; a pair's two
// slots are neighbours on one side, and its winner's slot sits level with the pair's middle.

constexpr float SLOT = 118;        // avatar frame
constexpr float SCORE_GAP = 96;    // from a slot's centre to its score, toward the middle
constexpr float SCORE_EDGE = 141;  // from a slot's centre to the inner edge of its score chip
constexpr std::array<float, 3> COLUMN_X{780, 470, 190};
constexpr float TOP_Y = 200, ROW = 150;
constexpr Vec2 CHAMPION{0, 230};

Vec2 SlotPosition(int group, int index) {
    if (group == 3) return CHAMPION;
    const int perSide = 4 >> group;  // 4, 2, 1
    const bool left = index < perSide;
    const int row = left ? index : index - perSide;
    // Rows of group g sit at the middle of their pair in group g - 1.
    const float span = ROW * static_cast<float>(1 << group);
    const float y = TOP_Y - span * 0.5f + ROW * 0.5f - static_cast<float>(row) * span;
    return {left ? -COLUMN_X[group] : COLUMN_X[group], y};
}

// Which way the middle of the bracket lies from a slot: +1 for a slot on the left.
float Inward(int group, int index) {
    if (group == 3) return 0;
    return index < (4 >> group) ? 1.f : -1.f;
}

// Distance from the middle of the line that joins a pair of group g: halfway between the scores
// and the next group's slots; the final's pair meets in the middle.
float JoinX(int group) {
    if (group >= 2) return 0;
    return ((COLUMN_X[group] - SCORE_EDGE) + (COLUMN_X[group + 1] + SLOT * 0.5f)) * 0.5f;
}

PlayerBaseTournament* BuildSlot(GameObject& parent, int group, int index) {
    const Vec2 at = SlotPosition(group, index);
    const float in = Inward(group, index);
    GameObject* go =
        engine::CreateUiObject(parent, "Slot" + std::to_string(group) + "_" + std::to_string(index));
    Place(*go, CENTER, at, {SLOT, SLOT});
    auto* slot = go->AddComponent<PlayerBaseTournament>();
    slot->roundType = static_cast<CurrentRound>(group);
    slot->indexData = index;

    if (group < 3) {
        // The winner's line runs from the score to where the pair's lines meet.
        const float from = SCORE_EDGE, to = COLUMN_X[group] - JoinX(group);
        engine::Image* line = Rect(*go, "RedLine", RED_LINE, {in * (from + to) * 0.5f, 0}, {to - from, 10});
        line->gameObject().SetActive(false);
        slot->redLine = line;
    }
    engine::Image* mine =
        Picture(*go, "MyPlayer", "art/ui/slot_mine.svg", {0, 0}, {SLOT * 1.36f, SLOT * 1.36f});
    mine->gameObject().SetActive(false);
    slot->imageMyPlayer = &mine->gameObject();
    engine::Image* avatar = Picture(*go, "Avatar", "", {0, 4}, {SLOT * 0.72f, SLOT * 0.72f});
    avatar->sprite = nullptr;
    slot->iconAvatar = avatar;
    Picture(*go, "Frame", "art/ui/avatar_frame.svg", {0, 0}, {SLOT, SLOT});
    if (group < 3) {
        engine::Text* score = MakeText(*go, "Score", "0", 40, slot->colorOfScore.loseColor, {84, 60});
        Place(score->gameObject(), CENTER, {in * SCORE_GAP, 0}, {84, 60});
        slot->textScore = score;
    }
    go->SetActive(false);
    return slot;
}

// The plates behind the scores of one group, shown once its matches are played.
GameObject* BuildScoreBoard(GameObject& parent, int group) {
    GameObject* board = engine::CreateUiObject(parent, "ScoreBoard" + std::to_string(group));
    Stretch(*board);
    for (int i = 0; i < (8 >> group); ++i) {
        const Vec2 at = SlotPosition(group, i);
        Picture(*board, "Chip", "art/ui/score_chip.svg", {at.x + Inward(group, i) * SCORE_GAP, at.y - 2},
                {90, 70});
    }
    board->SetActive(false);
    return board;
}

// The lines that join each pair of a group and lead on to the next group.
GameObject* BuildConnectors(GameObject& parent, int group) {
    GameObject* deco = engine::CreateUiObject(parent, "NextRound" + std::to_string(group));
    Stretch(*deco);
    const int n = 8 >> group;
    for (int k = 0; k < n / 2; ++k) {
        const Vec2 a = SlotPosition(group, 2 * k), b = SlotPosition(group, 2 * k + 1);
        if (group == 2) {
            // The final: a line across the middle, and one up to the champion.
            const float bottom = a.y, top = CHAMPION.y - SLOT * 0.5f;
            Rect(*deco, "Up", LINE_COLOR, {0, (top + bottom) * 0.5f}, {6, top - bottom});
            continue;
        }
        const float side = a.x < 0 ? -1.f : 1.f;
        const float joinX = side * JoinX(group);
        const float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
        Rect(*deco, "Join", LINE_COLOR, {joinX, (top + bottom) * 0.5f}, {6, top - bottom + 6});
        const Vec2 next = SlotPosition(group + 1, k);
        const float nextEdge = next.x + side * SLOT * 0.5f;
        Rect(*deco, "On", LINE_COLOR, {(joinX + nextEdge) * 0.5f, next.y}, {std::abs(nextEdge - joinX), 6});
    }
    deco->SetActive(false);
    return deco;
}

PanelGetMoreKey* BuildKeyPanel(GameObject& canvas) {
    auto* panel =
        AddPanel<PanelGetMoreKey>(canvas, "PanelGetMoreKey", {1000, 700}, UiStyle::PANEL, "MORE KEYS");
    GameObject& content = PanelContent(panel->gameObject());
    Picture(content, "Key", "art/ui/icon_key.svg", {0, 120}, {170, 170});
    engine::Text* t =
        MakeText(content, "Text", "A new tournament costs one key.", 40, UiStyle::TEXT, {860, 80});
    Place(t->gameObject(), CENTER, {0, -10}, {860, 80});
    const Vec2 size{400, 140};
    BaseButton* video = MakeButton(content, "ButtonVideoAds", "art/ui/button_wide_green.svg", "+1 KEY", size,
                                   {}, "art/ui/icon_video.svg");
    Place(video->gameObject(), CENTER, {-220, -150}, size);
    video->interactable = false;
    BaseButton* buy = MakeButton(content, "ButtonBuyKey", "art/ui/button_wide_orange.svg", "+3 KEYS", size,
                                 {}, "art/ui/icon_key.svg");
    Place(buy->gameObject(), CENTER, {220, -150}, size);
    engine::Text* price = MakeText(content, "Price", std::to_string(GameConfig::PRICE_3_KEYS), 38,
                                   engine::Color::FromHex("#ffd54a"), {200, 56});
    Place(price->gameObject(), CENTER, {250, -255}, {200, 56});
    Picture(content, "Coin", "art/ui/icon_coin.svg", {150, -255}, {56, 56});
    panel->buttonVideoAds = video;
    panel->buttonBuyKey = buy;
    AddFocusRow(content);
    AddRewardedVideo(canvas, *panel);
    AddBanner(panel->gameObject());
    return panel;
}

}  // namespace

PanelTournament* BuildTournamentScreens(engine::Scene& scene, GameObject& canvas, HomeManager& home) {
    auto* panel =
        AddPanel<PanelTournament>(canvas, "PanelTournament", {1800, 1000}, UiStyle::PANEL, "TOURNAMENT");
    GameObject& content = PanelContent(panel->gameObject());
    GameObject* bracket = engine::CreateUiObject(content, "Bracket");
    Place(*bracket, CENTER, {0, 0}, {1800, 1000});

    const std::array<const char*, 2> rounds{"QUARTER-FINALS", "SEMI-FINALS"};
    for (int g = 0; g < 2; ++g)
        for (float side : {-1.f, 1.f}) {
            // Over the slot and its score, so the outer title stays inside the panel's frame.
            engine::Text* t = MakeText(*bracket, "Round", rounds[g], 24, UiStyle::TEXT, {300, 40});
            Place(t->gameObject(), CENTER, {side * (COLUMN_X[g] - SCORE_GAP * 0.75f), TOP_Y + 90}, {300, 40});
        }
    const float finalY = SlotPosition(2, 0).y;
    engine::Text* final = MakeText(*bracket, "Round", "FINAL", 30, UiStyle::TEXT, {300, 40});
    Place(final->gameObject(), CENTER, {0, finalY - 90}, {300, 40});
    for (int g = 0; g < 3; ++g) panel->groupNextRound.push_back(BuildConnectors(*bracket, g));
    Picture(*bracket, "Trophy", "art/ui/icon_trophy.svg", {0, (finalY + CHAMPION.y) * 0.5f - 20}, {120, 120});
    for (int g = 0; g < 3; ++g) panel->groupScoreBoard.push_back(BuildScoreBoard(*bracket, g));
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < (8 >> g); ++i) panel->listPlayerTournament.push_back(BuildSlot(*bracket, g, i));

    // Keys, bottom left: the count and the wait for the next one.
    Picture(content, "KeyIcon", "art/ui/icon_key.svg", {-760, -400}, {90, 90});
    panel->textNumOfKey = MakeText(content, "KeyCount", "3", 60, UiStyle::TEXT, {120, 80});
    Place(panel->textNumOfKey->gameObject(), CENTER, {-665, -400}, {120, 80});
    panel->textTimeNextKey =
        MakeText(content, "NextKey", "", 34, engine::Color::FromHex("#c9cfdd"), {200, 50});
    Place(panel->textTimeNextKey->gameObject(), CENTER, {-520, -404}, {200, 50});

    const Vec2 size{560, 150};
    BaseButton* action =
        MakeButton(content, "ButtonTournamentAction", "art/ui/button_wide_green.svg", "", size);
    Place(action->gameObject(), CENTER, {0, -390}, size);
    engine::Image* label =
        Picture(action->gameObject(), "Label", "art/ui/label_continue.svg", {0, 6}, {470, 84});
    panel->buttonContinue = action;
    panel->textButton = label;
    panel->textButtonSprite = {engine::MakeSprite("art/ui/label_new_tournament.svg"),
                               engine::MakeSprite("art/ui/label_continue.svg")};
    AddFocusRow(content, action);

    // The sub-panels draw over the bracket.
    panel->panelChooseSkill =
        BuildChooseSkillPanel(scene, canvas, "PanelChooseSkillTournament", GameMode::Tournament, nullptr);
    panel->panelGetMoreKey = BuildKeyPanel(canvas);
    home.panelTournament = panel;
    return panel;
}

PanelResultTournament* BuildTournamentResult(GameObject& canvas, GamePlayUI& ui) {
    auto* panel =
        AddPanel<PanelResultTournament>(canvas, "PanelResultTournament", {1000, 700}, UiStyle::PANEL, "");
    GameObject& content = PanelContent(panel->gameObject());
    // No way out but home: the close button would skip the way back to the bracket.
    if (GameObject* close = content.FindChild("ButtonClose")) close->SetActive(false);

    engine::Image* shadow =
        Rect(content, "Shadow", engine::Color{0.02f, 0.03f, 0.08f, 0.45f}, {0, -62}, {936, 540});
    shadow->gameObject().SetActive(false);
    panel->imageShadow = shadow;
    panel->imageTitle = Picture(content, "Title", "art/ui/banner_champion.svg", {0, 270}, {640, 288});
    panel->resultText = {engine::MakeSprite("art/ui/banner_champion.svg"),
                         engine::MakeSprite("art/ui/banner_lose.svg")};

    engine::Image* plate = Picture(content, "NamePlate", "art/ui/name_plate.svg", {0, 60}, {420, 92});
    plate->preserveAspect = false;
    panel->textUserName = MakeText(plate->gameObject(), "Name", "", 44);

    GameObject* board = engine::CreateUiObject(content, "CoinBoard");
    Place(*board, CENTER, {-60, -70}, {360, 80});
    board->AddComponent<engine::Image>()->sprite = engine::MakeSprite("art/ui/name_plate.svg");
    Picture(*board, "Coin", "art/ui/icon_coin.svg", {-140, 0}, {80, 80});
    engine::Text* total = MakeText(*board, "Total", "0", 44, UiStyle::TEXT, {240, 64});
    Place(total->gameObject(), CENTER, {30, 0}, {240, 64});
    panel->textTotalCoin = total;
    engine::Text* reward = MakeText(content, "Reward", "0", 48, engine::Color::FromHex("#ffd54a"), {200, 64});
    Place(reward->gameObject(), CENTER, {230, -70}, {200, 64});
    panel->textCoinRecieve = reward;
    engine::Text* counting =
        MakeText(content, "Counting", "", 34, engine::Color::FromHex("#fff6b0"), {200, 50});
    Place(counting->gameObject(), CENTER, {230, -10}, {200, 50});
    counting->gameObject().SetActive(false);
    auto* counter = content.AddComponent<EffectAddCoin>();
    counter->textAddCoin = total;
    counter->textSubCoin = counting;
    panel->effectAddCoin = counter;
    panel->psCoinAdd = effects::Burst("CoinBurst", effects::HitSpark())->Instantiate(&content, false);

    // Wide enough that the label clears the house icon.
    const Vec2 size{460, 140};
    BaseButton* home = MakeButton(content, "ButtonHomeTournament", "art/ui/button_wide_blue.svg", "BRACKET",
                                  size, {}, "art/ui/icon_home.svg");
    Place(home->gameObject(), CENTER, {0, -240}, size);
    panel->buttonHome = home;
    // Shown while a rewarded video is loaded and the reward has not been doubled yet.
    BaseButton* twice = MakeButton(content, "ButtonDoubleCoin", "art/ui/button_wide_green.svg", "x2",
                                   {220, 110}, {}, "art/ui/icon_video.svg");
    Place(twice->gameObject(), CENTER, {355, -240}, {220, 110});
    twice->gameObject().SetActive(false);
    panel->buttonDoubleCoin = twice;
    // It opens by itself after the match: a jump still pressed then is not a click.
    AddFocusRow(content, home, 0.6f);
    AddDoubleCoinVideo(canvas, *panel);

    ui.panelsGamePlay.panelResultTournament = panel;
    return panel;
}
