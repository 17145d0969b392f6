/*
 * Plays a series of matches with both sides steered by the program and reports the results as text
 * or JSON. RunSimulation seeds the random numbers, boots the runtime once and calls PlayMatch for
 * each match, then sums up the records. PlayMatch advances the engine in fixed steps and reads the
 * game's state between them; a goal is noticed as a score that has grown since the last look. A
 * probe on the ball gathers touches during the physics steps, and CauseOf combines them with the
 * state of both sides to explain the goal. The match must be loaded before the autopilot and the
 * probe are set up.
 */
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
#include "game/cpu/StateDeFense.h"
#include "game/match/Autopilot.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"
#include "game/shell/LoadSceneManager.h"
#include "game/skills/GoalPos.h"
#include "game/skills/ListSkillChoosed.h"

namespace {

// What put a goal in, the first that applies: a skill (the scorer's shot, the keeper frozen, the
// goal grown), a restart (within KICKOFF_GOAL_SECONDS of the whistle), the side that let it in
// touching it last, or the scorer's last touch. The figures that say where each side's goals come
// from.
enum class GoalCause { SkillShot, Frozen, BigGoal, Kickoff, OwnGoal, Header, Foot, Kick, Untouched, Count };
// Indexed by the value of GoalCause, so the order must match the enum's. A new cause goes before
// Count and needs its name at the same place here; CPU_SPOT_NAMES follows the same rule for
// CpuSpot.
const char* const GOAL_CAUSE_NAMES[] = {"skillShot", "frozen", "bigGoal", "kickoff",  "ownGoal",
                                        "header",    "foot",   "kick",    "untouched"};
// Where the CPU was when it let a goal in.
enum class CpuSpot { FreePlay, Chase, DefenseMoving, DefenseSettled, TakeField, Other, Count };
const char* const CPU_SPOT_NAMES[] = {"freePlay",       "chase",     "defenseMoving",
                                      "defenseSettled", "takeField", "other"};

// PlayMatch fills the first three fields by position and sets the other two by name when it can,
// so keep t, byPlayer and fromKickoff first and in this order.
struct GoalRecord {
    // Seconds of game time since the match entered GameState::Start.
    double t;
    bool byPlayer;
    bool fromKickoff;  // within KICKOFF_GOAL_SECONDS of the last kick-off whistle
    GoalCause cause = GoalCause::Untouched;
    CpuSpot cpuSpot = CpuSpot::Other;
};

// Rides on the ball and remembers the last character to touch it, and how.
class TouchProbe : public engine::Component {
  public:
    enum class Kind { None, Header, Foot, Kick };
    // The character's own object, even when a shoe made the contact, so that it can be compared
    // with the scorer or conceder directly.
    engine::Ref<engine::GameObject> lastToucher;
    Kind kind = Kind::None;

    engine::Ref<CharacterControl> shotBy;  // a skill shot in flight, as of the last step

    // Refreshed at every physics step: the shooter is set while the ball's velocity limit is
    // lifted and cleared once the limit applies again.
    void OnFixedUpdate() override {
        auto* ball = BallController::s_Instance();
        shotBy = ball && !ball->m_IsAgreeLimitVelocity ? ball->m_CharacterActiveSkillShoot
                                                       : engine::Ref<CharacterControl>();
    }

    // Sorts a contact by the body that was hit. If that object carries CharacterControl itself,
    // the height of the contact decides between header and foot; if only an ancestor does, it was
    // the shoe, a kick. Anything with no character above it, such as a wall, leaves the last touch
    // as it was.
    void OnContactBegin(const engine::Contact2D& c) override {
        engine::GameObject* other = c.otherObject.get();
        if (!other) return;
        // The swinging shoe has a body of its own under its character.
        engine::GameObject* character = other;
        Kind k = Kind::Kick;
        if (!other->GetComponent<CharacterControl>()) {
            character = nullptr;
            for (auto* up = other->parent(); up; up = up->parent())
                if (up->GetComponent<CharacterControl>()) {
                    character = up;
                    break;
                }
            if (!character) return;
        } else {
            auto* rb = other->GetComponent<engine::RigidBody2D>();
            const float centreY = rb ? rb->position().y : other->transform().position().y;
            // The ball's own height stands in when the contact brings no points. A contact level
            // with the body's centre counts as a header: with the centre at 1.0, a point at 1.0 is
            // a header and one at 0.9 is a foot.
            const float y = c.points.empty() ? transform().position().y : c.points.front().y;
            k = y >= centreY ? Kind::Header : Kind::Foot;
        }
        lastToucher = character;
        kind = k;
    }
};

// What PlayMatch learns about one match. The defaults describe a match that never got going: no
// goals, not finished.
struct MatchRecord {
    int index = 0;
    int level = 0;
    int player = 0, cpu = 0;
    std::vector<GoalRecord> goals;
    // Set when time ran out with level scores, whether or not a goal followed.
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

// Formats a number with a fixed count of decimals: Fixed(0.375, 1) has one, Fixed(0.375) has two.
// snprintf cuts off what does not fit in the buffer.
std::string Fixed(double v, int digits = 2) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Writes one object on one line, so a reader can take the output line by line. A goal's "kickoff"
// key appears only when true; the cause and the CPU's spot are left to the summary.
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

CpuSpot SpotOf(const FsmCpu& cpu) {
    using FSMTemplate::StateID;
    switch (cpu.CurrentStateID()) {
        case StateID::FreePlay:
            return CpuSpot::FreePlay;
        case StateID::ChaseBall:
            return CpuSpot::Chase;
        case StateID::TakeField:
            return CpuSpot::TakeField;
        case StateID::Defense: {
            // The state's ID does not tell moving from settled, so the state object itself is
            // asked. If it is absent or of another type, the answer is DefenseMoving.
            auto it = cpu.stateDic.find(StateID::Defense);
            auto* d = it == cpu.stateDic.end() ? nullptr : dynamic_cast<StateDeFense*>(it->second.get());
            return d && d->m_IsDefense ? CpuSpot::DefenseSettled : CpuSpot::DefenseMoving;
        }
        default:
            return CpuSpot::Other;
    }
}

// The tests run from the most specific cause down and the first match wins: a skill shot past a
// frozen keeper counts as SkillShot, not Frozen. Moving a test changes the figures. Scorer and
// conceder may be null; tests that need them are then passed over.
GoalCause CauseOf(const TouchProbe& probe, CharacterControl* scorer, CharacterControl* conceder,
                  const GameController& gc, bool kickoff) {
    if (scorer && probe.shotBy.get() == scorer) return GoalCause::SkillShot;
    if (conceder && conceder->isProgressSkillFreeze) return GoalCause::Frozen;
    if (conceder) {
        // The goal that matters is the one on the conceder's own side of the field.
        GoalPos* goal =
            (conceder->property.field == EnumsManager::FieldPlay::Left ? gc.goalLeft : gc.goalRight).get();
        // The height must exceed 1.05, so a goal at scale 1 with a little rounding is not taken
        // for a grown one.
        if (goal && goal->transform().localScale().y > 1.05f) return GoalCause::BigGoal;
    }
    if (kickoff) return GoalCause::Kickoff;
    engine::GameObject* last = probe.lastToucher.get();
    if (!last || !scorer || !conceder) return GoalCause::Untouched;
    if (last == &conceder->gameObject()) return GoalCause::OwnGoal;
    switch (probe.kind) {
        case TouchProbe::Kind::Header:
            return GoalCause::Header;
        case TouchProbe::Kind::Foot:
            return GoalCause::Foot;
        case TouchProbe::Kind::Kick:
            return GoalCause::Kick;
        default:
            return GoalCause::Untouched;
    }
}

// One match: from the load of "Game" to its result, or until the time limit.
MatchRecord PlayMatch(Runtime& rt, int index, int level, const SimulationOptions& opt) {
    MatchRecord rec;
    rec.index = index;
    rec.level = level;
    const float step = 1.f / 60;
    // The untouched record goes back as unfinished, which also turns the result of the whole run
    // into 2.
    if (!LoadSceneManager::s_Instance() || !rt.LoadMatch()) return rec;
    // The human's side plays itself from before the intro ends.
    Runtime::EnableAutopilot(opt.pilot);
    TouchProbe* probe = nullptr;
    // Without a ball there is no probe, and goals would keep the default cause.
    if (auto* b = BallController::s_Instance()) probe = b->gameObject().AddComponent<TouchProbe>();

    // Negative means the match has not started; until then `now` stays 0.
    double started = -1;
    double whistle = 0;  // game time of the last kick-off whistle: the start, then each restart
    bool waiting = false;
    int seenLeft = 0, seenRight = 0;
    bool fullTime = false;
    for (;;) {
        // Looked up again on each pass, as a tick may have removed them. If one is gone the loop
        // ends and the match stays unfinished.
        auto* gc = GameController::s_Instance();
        auto* ball = BallController::s_Instance();
        auto* hud = GamePlayUI::s_Instance();
        if (!gc || !ball || !hud) break;
        if (started < 0 && gc->gameState == GameState::Start) started = engine::Time::time;
        double now = started < 0 ? 0 : engine::Time::time - started;
        const bool playerLeft = gc->playerField == EnumsManager::FieldPlay::Left;
        // The whistle is the moment the wait for a new set ends, seen as true on the last pass and
        // false on this one. `waiting` must therefore be updated after this test.
        if (waiting && !gc->isWaitNewSet) whistle = now;
        waiting = gc->isWaitNewSet;
        // `whistle` begins at 0, so the opening seconds of the match count as a kick-off too.
        const bool kickoff = started >= 0 && now - whistle < KICKOFF_GOAL_SECONDS;
        auto* cpu = engine::FindObjectOfType<FsmCpu>();
        // Counts only frames in which play is running, so intros and pauses between sets do not
        // dilute the shares.
        if (cpu && gc->gameState == GameState::Start && gc->isGameStart) {
            ++rec.playFrames;
            if (cpu->CurrentStateID() == FSMTemplate::StateID::Defense) {
                ++rec.defenseFrames;
                if (cpu->movement && cpu->movement.get()->reachBorder) ++rec.pinnedFrames;
            }
        }
        const MatchState& match = gc->State();
        // Runs in the pass that notices the goal, while the probe, the CPU's state and the goal's
        // size are still those of that step.
        auto record = [&](bool byPlayer) {
            GoalRecord g{now, byPlayer, kickoff};
            auto* human = engine::FindObjectOfType<PlayerControl>();  // looked up at a goal only
            // The cast is needed because PlayerControl and FsmCpu are different classes; it gives
            // both branches their shared base type.
            CharacterControl* scorer = byPlayer ? static_cast<CharacterControl*>(human) : cpu;
            CharacterControl* conceder = byPlayer ? static_cast<CharacterControl*>(cpu) : human;
            if (probe) g.cause = CauseOf(*probe, scorer, conceder, *gc, kickoff);
            if (cpu) g.cpuSpot = SpotOf(*cpu);
            rec.goals.push_back(g);
        };
        // One record for each point added since the last pass, so two points in one step give two
        // records with the same time. A goal on the left score belongs to the player only when the
        // player's field is the left one.
        for (; seenLeft < match.Score(MatchState::LEFT); ++seenLeft) record(playerLeft);
        for (; seenRight < match.Score(MatchState::RIGHT); ++seenRight) record(!playerLeft);
        // Full time with level scores: the match goes on to a golden goal.
        if (!fullTime && match.TimeLeft() < 0) {
            // Latched at the first pass with negative time, so the later golden goal cannot change
            // the answer.
            fullTime = true;
            rec.goldenGoal = !match.ScoresDiffer();
        }
        // Checked after the goals are recorded, so the one that ends the match is in the list.
        if (gc->gameState == GameState::Finish) {
            rec.finished = true;
            rec.gameTime = now;
            break;
        }
        // Measured from the start of play, so the intro does not use up the limit.
        if (now > opt.maxMatchSeconds) {
            rec.gameTime = now;
            break;
        }
        rt.engine.Tick(step);
    }
    // The final score is read from the game rather than counted from the records, and also covers
    // a match stopped by the limit.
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
        // Written before each match; a level of 12 becomes 8 and -3 becomes 0. With no level
        // given, the stored one stays in force.
        if (opt.level) prefs.SetInt(GameConfig::DATA_LEVEL_BOT, std::clamp(*opt.level, 0, 8));
        if (opt.skills)
            prefs.SetString(GameConfig::DATA_SKILL_CHOOSED,
                            engine::json::ToJson(ListSkillChoosed{*opt.skills}));
        // Read back from the game after the write, so the record shows the level in force rather
        // than the one asked for.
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
    // The bool byPlayer serves as the index: row 0 holds the CPU's goals, row 1 the player's.
    int causes[2][static_cast<int>(GoalCause::Count)] = {};  // [by player][cause]
    int spots[static_cast<int>(CpuSpot::Count)] = {};        // the CPU's state at the player's goals
    for (const auto& r : records)
        for (const auto& g : r.goals) {
            ++causes[g.byPlayer][static_cast<int>(g.cause)];
            if (g.byPlayer) ++spots[static_cast<int>(g.cpuSpot)];
        }
    auto causeJson = [&](int byPlayer) {
        std::string j = "{";
        for (int c = 0; c < static_cast<int>(GoalCause::Count); ++c)
            j += std::string(c ? ", " : "") + "\"" + GOAL_CAUSE_NAMES[c] +
                 "\": " + std::to_string(causes[byPlayer][c]);
        return j + "}";
    };
    std::string spotJson = "{";
    for (int c = 0; c < static_cast<int>(CpuSpot::Count); ++c)
        spotJson += std::string(c ? ", " : "") + "\"" + CPU_SPOT_NAMES[c] + "\": " + std::to_string(spots[c]);
    spotJson += "}";
    for (const auto& r : records) {
        // An unfinished match counts for neither side, even with a lead. Its goals and frames
        // still enter the totals below.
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
    // At least 1, so a run of no matches gives zeros instead of dividing by zero. Being a double,
    // it also keeps the fractions: 3 wins in 8 matches give 0.375.
    const double n = std::max<size_t>(records.size(), 1);
    if (opt.json) {
        // The two CPU shares have different bases: defending is a share of the frames of play,
        // pinned a share of the defending frames. With 600, 300 and 30 frames they are 0.500 and
        // 0.100.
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
            << ", \"longestGameTime\": " << Fixed(longest) << ", \"playerGoalCauses\": " << causeJson(1)
            << ", \"cpuGoalCauses\": " << causeJson(0) << ", \"cpuSpotAtPlayerGoals\": " << spotJson
            << "}}\n";
    } else {
        // The text form gives shares as percentages and leaves out the CPU's win rate and its
        // defence shares, which only the JSON carries.
        out << "\n"
            << records.size() << " matches: player won " << playerWins << ", CPU won " << cpuWins
            << ", unfinished " << unfinished << "\n"
            << "goals per match: player " << Fixed(goalsPlayer / n) << ", CPU " << Fixed(goalsCpu / n) << "\n"
            << "golden goal in " << golden << " (" << Fixed(100.0 * golden / n, 1) << "%), longest match "
            << Fixed(longest, 1) << " s of game time\n"
            << "goals within " << Fixed(KICKOFF_GOAL_SECONDS, 0)
            << " s of a kick-off whistle: " << kickoffGoals << " ("
            << Fixed(100.0 * kickoffGoals / std::max(1, goalsPlayer + goalsCpu), 1) << "% of all goals)\n"
            << "player's goals by cause: " << causeJson(1) << "\n"
            << "CPU's goals by cause: " << causeJson(0) << "\n"
            << "the CPU's state at the player's goals: " << spotJson << "\n";
    }
    // One unfinished match is enough for 2, so a script can notice it without reading the output.
    return unfinished == 0 ? 0 : 2;
}
