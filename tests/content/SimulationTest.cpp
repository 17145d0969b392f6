#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "content/Simulation.h"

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
}

}  // namespace
