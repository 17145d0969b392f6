#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "content/Simulation.h"
#include "content/TournamentSimulation.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Simulate(uint64_t seed) {
    SimulationOptions opt;
    opt.matches = 2;
    opt.seed = seed;
    opt.level = 3;
    opt.json = true;
    std::ostringstream out;
    RunSimulation(opt, out);
    return out.str();
}

TEST(SimulationTest, SameSeedSameOutputAsJsonLines) {
    const std::string first = Simulate(5);
    EXPECT_EQ(first, Simulate(5));

    auto lines = Lines(first);
    ASSERT_EQ(lines.size(), 3u);  // two matches, then the summary
    for (int i = 0; i < 2; ++i) {
        auto m = nlohmann::ordered_json::parse(lines[i]);
        std::vector<std::string> keys;
        for (auto& [k, v] : m.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"match", "level", "player", "cpu", "goals", "goldenGoal",
                                                  "gameTime", "finished"}));
        EXPECT_EQ(m["match"], i);
        EXPECT_EQ(m["level"], 3);
        EXPECT_TRUE(m["finished"].get<bool>());
        // A finished match has a winner, and its goals add up to the score.
        int player = m["player"], cpu = m["cpu"];
        EXPECT_NE(player, cpu);
        int byPlayer = 0, byCpu = 0;
        double last = 0;
        for (auto& g : m["goals"]) {
            (g["by"] == "player" ? byPlayer : byCpu)++;
            EXPECT_GE(g["t"].get<double>(), last);
            last = g["t"];
        }
        EXPECT_EQ(byPlayer, player);
        EXPECT_EQ(byCpu, cpu);
        EXPECT_GE(m["gameTime"].get<double>(), 60.0);
    }
    auto summary = nlohmann::json::parse(lines[2]);
    ASSERT_TRUE(summary.contains("summary"));
    EXPECT_EQ(summary["summary"]["matches"], 2);
    EXPECT_EQ(summary["summary"]["unfinished"], 0);
    // Every goal has exactly one cause, and every goal of the player one CPU state.
    int player = 0, cpu = 0;
    for (int i = 0; i < 2; ++i) {
        auto m = nlohmann::json::parse(lines[i]);
        player += m["player"].get<int>();
        cpu += m["cpu"].get<int>();
    }
    auto total = [&](const char* key) {
        int n = 0;
        for (auto& [k, v] : summary["summary"][key].items()) n += v.get<int>();
        return n;
    };
    EXPECT_EQ(total("playerGoalCauses"), player);
    EXPECT_EQ(total("cpuGoalCauses"), cpu);
    EXPECT_EQ(total("cpuSpotAtPlayerGoals"), player);
}

}  // namespace

namespace {

std::string SimulateTournaments(uint64_t seed, int count) {
    SimulationOptions opt;
    opt.tournaments = count;
    opt.seed = seed;
    opt.json = true;
    std::ostringstream out;
    EXPECT_EQ(RunTournamentSimulation(opt, out), 0);
    return out.str();
}

TEST(TournamentSimulationTest, SameSeedSameTournamentsChainedThroughKeysAndCoins) {
    const std::string first = SimulateTournaments(4, 8);
    EXPECT_EQ(first, SimulateTournaments(4, 8));

    auto lines = Lines(first);
    ASSERT_EQ(lines.size(), 9u);  // eight tournaments, then the summary
    int prevKeys = 3, prevCoins = 0, bought = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(lines[i]);
        auto t = nlohmann::ordered_json::parse(lines[i]);
        std::vector<std::string> keys;
        for (auto& [k, v] : t.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"tournament", "roundsWon", "won", "reward", "keysBefore",
                                                  "keysAfter", "coinsBefore", "coinsAfter", "matches"}));
        EXPECT_EQ(t["tournament"], i);
        // Each tournament starts where the last one left the wallet and the keys.
        EXPECT_EQ(t["keysBefore"], prevKeys);
        EXPECT_EQ(t["coinsBefore"], prevCoins);
        // One match per round until the first loss or the cup, each at its round's band.
        const auto& matches = t["matches"];
        const int won = t["roundsWon"];
        ASSERT_EQ(matches.size(), static_cast<size_t>(t["won"].get<bool>() ? 3 : won + 1));
        int coins = 0;
        for (size_t r = 0; r < matches.size(); ++r) {
            const auto& m = matches[r];
            EXPECT_EQ(m["round"], static_cast<int>(r));
            EXPECT_GE(m["level"].get<int>(), 3 * static_cast<int>(r));
            EXPECT_LE(m["level"].get<int>(), 3 * static_cast<int>(r) + 2);
            const int d = m["player"].get<int>() - m["cpu"].get<int>();
            coins += d > 0 ? 20 * (m["level"].get<int>() + 1) * d : 10;
        }
        const int reward = t["reward"];
        EXPECT_EQ(reward, (std::vector<int>{100, 250, 250, 600})[t["won"].get<bool>() ? 3 : won]);
        // The first tournament is free; a later one takes a key, bought for 1000 coins when none
        // is left and coins allow.
        const int before = t["keysBefore"], after = t["keysAfter"];
        const int spent = i == 0 ? 0 : 1;
        int threeKeys = 0;
        if (before == 0 && prevCoins >= 1000) threeKeys = 1;
        bought += threeKeys;
        // Keys also refill while the tournament is played, so the count can only be higher.
        EXPECT_GE(after, before - spent + 3 * threeKeys + (before == 0 && !threeKeys ? 1 : 0));
        EXPECT_EQ(t["coinsAfter"].get<int>(), prevCoins + coins + reward - 1000 * threeKeys);
        prevKeys = after;
        prevCoins = t["coinsAfter"];
    }
    auto summary = nlohmann::json::parse(lines[8]);
    EXPECT_EQ(summary["summary"]["tournaments"], 8);
    EXPECT_EQ(summary["summary"]["unfinished"], 0);
    EXPECT_EQ(summary["summary"]["keysBought"], 3 * bought);
}

}  // namespace
