/*
 * Plays whole tournaments without a window by pressing the game's own buttons and letting
 * simulated time run until the expected screen appears. A driver boots the game to the home
 * screen, then for each tournament opens the bracket, starts a new one if needed, and loops over
 * match, next button and bracket until the tournament result opens. Each step has a time limit,
 * and a missed one ends the run with an unfinished line. Keys and coins live in a store shared by
 * all tournaments of the run, so later ones depend on earlier ones. Results are printed as they
 * come, with a summary at the end.
 */
#include "content/TournamentSimulation.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdReachability.h"
#include "game/collection/Wallet.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/tournament/PanelGetMoreKey.h"
#include "game/tournament/PanelResultTournament.h"
#include "game/tournament/PanelTournament.h"
#include "game/tournament/TournamentController.h"

namespace {

// Sixty steps per simulated second, the default for every wait below.
constexpr float STEP = 1.f / 60;

// One match as the autopilot's side saw it: round counts from 0 for the quarter-finals to 2 for
// the final.
struct MatchLine {
    int round = 0, player = 0, cpu = 0, level = 0;
};

// The record of one tournament. It is filled in step by step, so an aborted one still carries the
// matches played so far.
struct TournamentLine {
    int tournament = 0;
    int roundsWon = 0;
    bool won = false;
    int reward = 0;
    int keysBefore = 0, keysAfter = 0, coinsBefore = 0, coinsAfter = 0;
    std::vector<MatchLine> matches;
    // Not printed per tournament: what the run had to do to get it going, and whether it ended.
    int keysBought = 0;
    double secondsWaitedForKey = 0;
    bool finished = false;
};

// Looks at the whole hierarchy, so a panel under a hidden parent counts as closed, as does an
// empty reference.
bool IsOpen(const engine::Ref<UIController>& panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

constexpr auto Press = &Runtime::Press;

// Acts as the person at the controls. It keeps only references, so the runtime and the options
// must outlive it; the game's screens are looked up again when needed, since scene changes replace
// them.
class Driver {
  public:
    Driver(Runtime& rt, const SimulationOptions& opt) : m_Rt(rt), m_Opt(opt) {}

    bool Boot() {
        m_Rt.engine.sceneManager().LoadScene("Startup");
        return Until([] { return engine::FindObjectOfType<HomeManager>() != nullptr; }, 30.f);
    }

    // Plays one tournament to its result. Every failure leaves through Fail, so finished is set
    // only on the path that got back to the bracket.
    TournamentLine Play(int index) {
        TournamentLine line;
        line.tournament = index;
        // Read before any key is bought or spent, so that before and after cover the whole
        // tournament.
        line.keysBefore = TournamentController::CurrentKeyTournament();
        line.coinsBefore = Wallet::LoadTotalCoin();
        if (!OpenBracket()) return Fail(line, "the bracket never opened");
        PanelTournament* screen = Screen();
        // Rounds 0 to 2 are playable, so 3 means the final is behind us; the done flag also
        // catches a tournament lost earlier. Otherwise the current one goes on from its stored
        // round.
        if (TournamentController::CurrentRoundValue() > 2 ||
            TournamentController::CurrentDoneTournament() == 1) {
            if (!NewTournament(*screen, line)) return Fail(line, "no new tournament could start");
        }
        for (;;) {
            const int round = TournamentController::CurrentRoundValue();
            // Looked up afresh on each pass: the match ran in between, and the screen from the
            // pass before may be gone.
            if (!StartMatch(*Screen())) return Fail(line, "the match never loaded");
            MatchLine match;
            match.round = round;
            match.level = GameConfig::GetLevelBot();
            if (!PlayMatch(match)) return Fail(line, "the match did not finish");
            line.matches.push_back(match);
            // A level score counts as not won: 2-2 gives false and adds nothing to roundsWon.
            const bool won = match.player > match.cpu;
            line.roundsWon += won;
            if (!PressNext()) return Fail(line, "the next-round button did nothing");
            // The loop ends when the tournament result is open, not by counting rounds. If it is
            // closed, the next button leads back to the bracket for another match.
            if (auto* result = ResultPanel();
                result && IsOpen(result->gameObject().GetComponent<UIController>())) {
                // The last match decides: the result panel is open, so winning that match means
                // winning the cup.
                line.won = won;
                // The count-up starts after its wait; the reward is already paid.
                Seconds(result->m_WaitTime + 1.f);
                line.reward = result->m_CoinRecieve;
                if (!Press(result->buttonHome.get()))
                    return Fail(line, "the tournament result has no way back");
                if (!WaitForBracket()) return Fail(line, "the bracket never came back");
                break;
            }
            if (!WaitForBracket()) return Fail(line, "the bracket never came back");
        }
        line.finished = true;
        line.keysAfter = TournamentController::CurrentKeyTournament();
        line.coinsAfter = Wallet::LoadTotalCoin();
        return line;
    }

  private:
    template <class F>
    bool Until(F&& done, float maxSeconds, float step = STEP) {
        return m_Rt.RunUntil(std::forward<F>(done), maxSeconds, step);
    }
    // The condition is never true, so the full time always runs; used where an animation or a
    // panel needs time and there is nothing to test for.
    void Seconds(float s) {
        Until([] { return false; }, s);
    }

    static PanelTournament* Screen() { return engine::FindObjectOfType<PanelTournament>(); }
    // The HUD holds the panel under a more general type. The cast relies on BuildTournamentResult
    // having put a PanelResultTournament there.
    static PanelResultTournament* ResultPanel() {
        auto* hud = GamePlayUI::s_Instance();
        return hud ? static_cast<PanelResultTournament*>(hud->panelsGamePlay.panelResultTournament.get())
                   : nullptr;
    }
    // The bracket is shown and its reveal is over.
    static bool BracketReady() {
        PanelTournament* screen = Screen();
        return screen && screen->buttonContinue && screen->buttonContinue->interactable;
    }
    bool WaitForBracket() { return Until(BracketReady, 15.f); }

    // Presses the home button only if no bracket screen is found; after an earlier tournament the
    // screen is already there.
    bool OpenBracket() {
        auto* home = engine::FindObjectOfType<HomeManager>();
        if (!home) return false;
        if (!Screen() && !Press(home->btnPlayTournament.get())) return false;
        return WaitForBracket();
    }

    // The last tournament is over: a new one for a key, buying keys or waiting for one first.
    bool NewTournament(PanelTournament& screen, TournamentLine& line) {
        // Without a key there are two ways on: buy three if the coins suffice, else let time run
        // until one refills.
        if (TournamentController::CurrentKeyTournament() < 1) {
            if (Wallet::LoadTotalCoin() >= GameConfig::PRICE_3_KEYS) {
                Press(screen.buttonContinue.get());  // opens the key panel
                Seconds(0.4f);
                auto* more = static_cast<PanelGetMoreKey*>(screen.panelGetMoreKey.get());
                if (!IsOpen(screen.panelGetMoreKey) || !Press(more->buttonBuyKey.get())) return false;
                line.keysBought += 3;
                Seconds(0.4f);
            } else {
                // Keys refill by themselves while the game runs.
                const float before = engine::Time::time;
                // Allows a minute beyond the refill time. The coarser step of 0.1 s needs 600
                // steps per minute instead of 3600.
                if (!Until([] { return TournamentController::CurrentKeyTournament() > 0; },
                           GameConfig::TIME_COUNTING_GET_KEY + 60.f, 0.1f))
                    return false;
                line.secondsWaitedForKey = engine::Time::time - before;
            }
        }
        if (!Press(screen.buttonContinue.get())) return false;
        // The shuffle, then the new first group.
        Seconds(0.6f);
        // Round 0 shows that the press really began a new tournament; a ready bracket alone could
        // still be the old one.
        return WaitForBracket() && TournamentController::CurrentRoundValue() == 0;
    }

    bool StartMatch(PanelTournament& screen) {
        // Remembered so that the wait below ends at a new controller and not at one left from the
        // match before.
        engine::Ref<GameController> previous(GameController::s_Instance());
        if (!Press(screen.buttonContinue.get())) return false;
        Seconds(0.4f);
        auto* skills = static_cast<PanelChooseLevel*>(screen.panelChooseSkill.get());
        if (!IsOpen(screen.panelChooseSkill) || !Press(skills->btnContinue.get())) return false;
        if (!Until(
                [&previous] {
                    auto* gc = GameController::s_Instance();
                    return gc && gc != previous.get() && GamePlayUI::s_Instance();
                },
                10.f))
            return false;
        // Needed for each match, and only once its controller and HUD exist.
        Runtime::EnableAutopilot();
        return true;
    }

    bool PlayMatch(MatchLine& match) {
        const bool finished = Until(
            [] {
                auto* gc = GameController::s_Instance();
                // A vanished controller also ends the wait, so the run does not sit out the limit;
                // the check below then reports it as a failure.
                return !gc || gc->gameState == GameState::Finish;
            },
            m_Opt.maxMatchSeconds + 10.f);
        auto* hud = GamePlayUI::s_Instance();
        auto* gc = GameController::s_Instance();
        if (!finished || !hud || !gc) return false;
        // The score array has two entries, indexed by side. If the player has side 1, the CPU's
        // goals are in entry 0.
        const int p = static_cast<int>(hud->m_PlayerField);
        match.player = hud->m_ValueScore[p];
        match.cpu = hud->m_ValueScore[1 - p];
        // The result panel opens and pays before its buttons are used.
        Seconds(1.5f);
        return true;
    }

    bool PressNext() {
        engine::Scene* scene = m_Rt.engine.sceneManager().activeScene();
        // Found by object name, so renaming TournamentButtons or Next in the scene makes this
        // return false.
        engine::GameObject* group = scene ? scene->Find("TournamentButtons") : nullptr;
        engine::GameObject* next = group ? group->FindChild("Next") : nullptr;
        if (!next || !Press(next->GetComponent<engine::Button>())) return false;
        Seconds(0.5f);
        return true;
    }

    // Logs the reason and closes the books on keys and coins, so the summary's coin total holds
    // for a failed tournament too.
    TournamentLine& Fail(TournamentLine& line, const char* why) {
        engine::Log::Error(std::string("tournament simulation: ") + why);
        line.keysAfter = TournamentController::CurrentKeyTournament();
        line.coinsAfter = Wallet::LoadTotalCoin();
        return line;
    }

    Runtime& m_Rt;
    const SimulationOptions& m_Opt;
};

nlohmann::ordered_json ToJson(const TournamentLine& t) {
    nlohmann::ordered_json matches = nlohmann::ordered_json::array();
    for (const MatchLine& m : t.matches)
        matches.push_back({{"round", m.round}, {"player", m.player}, {"cpu", m.cpu}, {"level", m.level}});
    return {{"tournament", t.tournament},   {"roundsWon", t.roundsWon},   {"won", t.won},
            {"reward", t.reward},           {"keysBefore", t.keysBefore}, {"keysAfter", t.keysAfter},
            {"coinsBefore", t.coinsBefore}, {"coinsAfter", t.coinsAfter}, {"matches", matches}};
}

void WriteText(const TournamentLine& t, std::ostream& out) {
    if (t.tournament == 0)
        out << " cup  won  rounds  reward  keys       coins        matches (player-cpu @level)\n";
    std::string matches;
    for (const MatchLine& m : t.matches)
        matches += (matches.empty() ? "" : ", ") + std::to_string(m.player) + "-" + std::to_string(m.cpu) +
                   " @" + std::to_string(m.level);
    // Holds only the fixed columns; the match list varies in length and is written separately, so
    // it cannot be cut off here.
    char line[160];
    std::snprintf(line, sizeof line, "%4d  %3s  %6d  %6d  %d -> %-4d  %5d -> %-5d  ", t.tournament,
                  t.won ? "yes" : "no", t.roundsWon, t.reward, t.keysBefore, t.keysAfter, t.coinsBefore,
                  t.coinsAfter);
    out << line << matches << (t.finished ? "" : "  (did not finish)") << "\n";
}

}  // namespace

int RunTournamentSimulation(const SimulationOptions& opt, std::ostream& out) {
    engine::Log::SetEcho(false, false);
    // Keeps the run's keys, coins and bracket in memory, away from the player's own store, and
    // starts each run from the same empty state.
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Random::Seed(opt.seed);
    // Nobody is there to close an advert: the run plays without them, whatever the network.
    AdReachability::Override(false);
    std::vector<TournamentLine> lines;
    {
        Runtime rt;
        Driver driver(rt, opt);
        if (!driver.Boot()) {
            engine::Log::Error("tournament simulation: the home screen never came up");
            engine::Prefs::Install(nullptr);
            return 2;
        }
        const int count = opt.tournaments.value_or(0);
        for (int i = 0; i < count; ++i) {
            // Each tournament draws from its own stream.
            engine::Random::Seed(opt.seed * 1000003ULL + static_cast<uint64_t>(i));
            // Reseeding does not reset progress: keys and coins carry over from the tournament
            // before.
            TournamentLine t = driver.Play(i);
            if (opt.json)
                out << ToJson(t).dump() << "\n";
            else
                WriteText(t, out);
            lines.push_back(std::move(t));
            // After a failure the game may be on any screen, so another tournament has no known
            // starting point.
            if (!lines.back().finished) break;
        }
    }

    int won = 0, unfinished = 0, matches = 0, rewards = 0, keysBought = 0;
    int reached[4] = {0, 0, 0, 0};  // how far each tournament went: out in round 1, 2, 3, or champion
    double waited = 0;
    for (const TournamentLine& t : lines) {
        won += t.won;
        unfinished += !t.finished;
        matches += static_cast<int>(t.matches.size());
        rewards += t.reward;
        keysBought += t.keysBought;
        waited += t.secondsWaitedForKey;
        // A loser's wins give the round it went out in: one win means out in the semi-finals,
        // index 1. Unfinished ones are left out, so the four counts plus unfinished equal the
        // number of lines.
        if (t.finished) ++reached[t.won ? 3 : std::min(t.roundsWon, 2)];
    }
    const int coins = lines.empty() ? 0 : lines.back().coinsAfter;
    if (opt.json) {
        nlohmann::ordered_json summary = {{"tournaments", lines.size()},
                                          {"won", won},
                                          {"outInRound", {reached[0], reached[1], reached[2]}},
                                          {"unfinished", unfinished},
                                          {"matches", matches},
                                          {"rewards", rewards},
                                          {"keysBought", keysBought},
                                          {"secondsWaitedForKeys", std::lround(waited)},
                                          {"coins", coins}};
        out << nlohmann::ordered_json{{"summary", summary}}.dump() << "\n";
    } else {
        out << "\n"
            << lines.size() << " tournaments: won " << won << ", out in the quarter-finals " << reached[0]
            << ", the semi-finals " << reached[1] << ", the final " << reached[2] << ", unfinished "
            << unfinished << "\n"
            << matches << " matches, " << rewards << " coins of tournament rewards, " << keysBought
            << " keys bought, " << std::lround(waited) << " s waited for keys, " << coins
            << " coins at the end\n";
    }
    // The next user of the store gets the player's own again.
    engine::Prefs::Install(nullptr);
    // A run of zero tournaments also returns 0; 2 is shared with a failed boot.
    return unfinished == 0 ? 0 : 2;
}
