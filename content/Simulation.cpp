#include "content/Simulation.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdReachability.h"
#include "game/common/GameConfig.h"
#include "game/cpu/FsmCpu.h"
#include "game/match/Autopilot.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"
#include "game/shell/LoadSceneManager.h"
#include "game/skills/ListSkillChoosed.h"

namespace {

struct GoalRecord {
    double t;
    bool byPlayer;
    bool fromKickoff;  // within KICKOFF_GOAL_SECONDS of the last kick-off whistle
};

struct MatchRecord {
    int index = 0;
    int level = 0;
    int player = 0, cpu = 0;
    std::vector<GoalRecord> goals;
    bool goldenGoal = false;
    double gameTime = 0;
    bool finished = false;
    // Frames of play; of those, the CPU defending; of those, pressed against its back wall.
    long playFrames = 0, defenseFrames = 0, pinnedFrames = 0;
    int KickoffGoals() const {
        int n = 0;
        for (const auto& g : goals) n += g.fromKickoff;
        return n;
    }
};

std::string Fixed(double v, int digits = 2) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

void WriteJson(const MatchRecord& m, std::ostream& out) {
    out << "{\"match\": " << m.index << ", \"level\": " << m.level << ", \"player\": " << m.player
        << ", \"cpu\": " << m.cpu << ", \"goals\": [";
    for (size_t i = 0; i < m.goals.size(); ++i)
        out << (i ? ", " : "") << "{\"t\": " << Fixed(m.goals[i].t) << ", \"by\": \""
            << (m.goals[i].byPlayer ? "player" : "cpu") << "\""
            << (m.goals[i].fromKickoff ? ", \"kickoff\": true" : "") << "}";
    out << "], \"goldenGoal\": " << (m.goldenGoal ? "true" : "false")
        << ", \"gameTime\": " << Fixed(m.gameTime) << ", \"finished\": " << (m.finished ? "true" : "false")
        << "}\n";
}

// One match: from the load of "Game" to its result, or until the time limit.
MatchRecord PlayMatch(Runtime& rt, int index, int level, const SimulationOptions& opt) {
    MatchRecord rec;
    rec.index = index;
    rec.level = level;
    const float step = 1.f / 60;
    if (!LoadSceneManager::s_Instance() || !rt.LoadMatch()) return rec;
    // The human's side plays itself from before the intro ends.
    Runtime::EnableAutopilot(opt.pilot);

    double started = -1;
    double whistle = 0;  // game time of the last kick-off whistle: the start, then each restart
    bool waiting = false;
    int seenLeft = 0, seenRight = 0;
    bool fullTime = false;
    for (;;) {
        auto* gc = GameController::s_Instance();
        auto* ball = BallController::s_Instance();
        auto* hud = GamePlayUI::s_Instance();
        if (!gc || !ball || !hud) break;
        if (started < 0 && gc->gameState == GameState::Start) started = engine::Time::time;
        double now = started < 0 ? 0 : engine::Time::time - started;
        const bool playerLeft = gc->playerField == EnumsManager::FieldPlay::Left;
        if (waiting && !gc->isWaitNewSet) whistle = now;
        waiting = gc->isWaitNewSet;
        const bool kickoff = started >= 0 && now - whistle < KICKOFF_GOAL_SECONDS;
        if (gc->gameState == GameState::Start && gc->isGameStart)
            if (auto* cpu = engine::FindObjectOfType<FsmCpu>()) {
                ++rec.playFrames;
                if (cpu->CurrentStateID() == FSMTemplate::StateID::Defense) {
                    ++rec.defenseFrames;
                    if (cpu->movement && cpu->movement.get()->reachBorder) ++rec.pinnedFrames;
                }
            }
        const MatchState& match = gc->State();
        for (; seenLeft < match.Score(MatchState::LEFT); ++seenLeft)
            rec.goals.push_back({now, playerLeft, kickoff});
        for (; seenRight < match.Score(MatchState::RIGHT); ++seenRight)
            rec.goals.push_back({now, !playerLeft, kickoff});
        // Full time with level scores: the match goes on to a golden goal.
        if (!fullTime && match.TimeLeft() < 0) {
            fullTime = true;
            rec.goldenGoal = !match.ScoresDiffer();
        }
        if (gc->gameState == GameState::Finish) {
            rec.finished = true;
            rec.gameTime = now;
            break;
        }
        if (now > opt.maxMatchSeconds) {
            rec.gameTime = now;
            break;
        }
        rt.engine.Tick(step);
    }
    if (auto* gc = GameController::s_Instance()) {
        const bool playerLeft = gc->playerField == EnumsManager::FieldPlay::Left;
        const int left = gc->State().Score(MatchState::LEFT), right = gc->State().Score(MatchState::RIGHT);
        rec.player = playerLeft ? left : right;
        rec.cpu = playerLeft ? right : left;
    }
    // Let the result panel open and pay out before the next match replaces the scene.
    for (int i = 0; i < 30; ++i) rt.engine.Tick(step);
    return rec;
}

}  // namespace

int RunSimulation(const SimulationOptions& opt, std::ostream& out) {
    engine::Random::Seed(opt.seed);
    // Nobody is there to close an advert: the run plays without them, whatever the network.
    AdReachability::Override(false);
    Runtime rt;
    rt.BootToHome();

    std::vector<MatchRecord> records;
    for (int i = 0; i < opt.matches; ++i) {
        // Each match draws from its own stream, so one match never changes the next.
        engine::Random::Seed(opt.seed * 1000003ULL + static_cast<uint64_t>(i));
        auto& prefs = engine::Prefs::Get();
        GameConfig::SetGameMode(GameMode::OneMatch);
        if (opt.level) prefs.SetInt(GameConfig::DATA_LEVEL_BOT, std::clamp(*opt.level, 0, 8));
        if (opt.skills)
            prefs.SetString(GameConfig::DATA_SKILL_CHOOSED,
                            engine::json::ToJson(ListSkillChoosed{*opt.skills}));
        int level = GameConfig::GetLevelBot();
        MatchRecord rec = PlayMatch(rt, i, level, opt);
        if (opt.json) {
            WriteJson(rec, out);
        } else {
            if (i == 0) out << " match  level  player  cpu  golden  game time  finished\n";
            char line[128];
            std::snprintf(line, sizeof line, "%6d  %5d  %6d  %3d  %6s  %8.1fs  %s\n", rec.index, rec.level,
                          rec.player, rec.cpu, rec.goldenGoal ? "yes" : "no", rec.gameTime,
                          rec.finished ? "yes" : "NO");
            out << line;
        }
        records.push_back(std::move(rec));
    }

    int playerWins = 0, cpuWins = 0, unfinished = 0, golden = 0, goalsPlayer = 0, goalsCpu = 0,
        kickoffGoals = 0;
    long playFrames = 0, defenseFrames = 0, pinnedFrames = 0;
    double longest = 0;
    for (const auto& r : records) {
        if (!r.finished)
            ++unfinished;
        else if (r.player > r.cpu)
            ++playerWins;
        else if (r.cpu > r.player)
            ++cpuWins;
        golden += r.goldenGoal;
        goalsPlayer += r.player;
        goalsCpu += r.cpu;
        kickoffGoals += r.KickoffGoals();
        playFrames += r.playFrames;
        defenseFrames += r.defenseFrames;
        pinnedFrames += r.pinnedFrames;
        longest = std::max(longest, r.gameTime);
    }
    const double n = std::max<size_t>(records.size(), 1);
    if (opt.json) {
        out << "{\"summary\": {\"matches\": " << records.size() << ", \"playerWins\": " << playerWins
            << ", \"cpuWins\": " << cpuWins << ", \"unfinished\": " << unfinished
            << ", \"cpuWinRate\": " << Fixed(cpuWins / n, 3)
            << ", \"goalsPerMatchPlayer\": " << Fixed(goalsPlayer / n)
            << ", \"goalsPerMatchCpu\": " << Fixed(goalsCpu / n)
            << ", \"goldenGoalShare\": " << Fixed(golden / n, 3) << ", \"kickoffGoals\": " << kickoffGoals
            << ", \"kickoffGoalShare\": "
            << Fixed(kickoffGoals / std::max(1.0, double(goalsPlayer + goalsCpu)), 3)
            << ", \"cpuDefenseShare\": " << Fixed(defenseFrames / std::max(1.0, double(playFrames)), 3)
            << ", \"cpuPinnedShare\": " << Fixed(pinnedFrames / std::max(1.0, double(defenseFrames)), 3)
            << ", \"longestGameTime\": " << Fixed(longest) << "}}\n";
    } else {
        out << "\n"
            << records.size() << " matches: player won " << playerWins << ", CPU won " << cpuWins
            << ", unfinished " << unfinished << "\n"
            << "goals per match: player " << Fixed(goalsPlayer / n) << ", CPU " << Fixed(goalsCpu / n) << "\n"
            << "golden goal in " << golden << " (" << Fixed(100.0 * golden / n, 1) << "%), longest match "
            << Fixed(longest, 1) << " s of game time\n"
            << "goals within " << Fixed(KICKOFF_GOAL_SECONDS, 0)
            << " s of a kick-off whistle: " << kickoffGoals << " ("
            << Fixed(100.0 * kickoffGoals / std::max(1, goalsPlayer + goalsCpu), 1) << "% of all goals)\n";
    }
    return unfinished == 0 ? 0 : 2;
}
