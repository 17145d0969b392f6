/*
 * Builds particle presets by name, or through the per-effect functions, and checks the configs
 * that come out. The tests compare fields with the defaults, with the base preset or with a colour
 * passed in. The log is the second witness: presets the game uses must leave it empty, while an
 * unknown name or an unusable number must leave a warning and the default value.
 */
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "content/Effects.h"
#include "engine/core/Log.h"

namespace {

using EffectsTest = GameProcessTest;

TEST_F(EffectsTest, EveryEffectTheGameUsesReadsFromTheDataFileWithoutAWarning) {
    std::vector<engine::ParticleConfig> all = {
        effects::HitSpark(),
        effects::GroundDust(),
        effects::IceShards(),
        effects::JumpDust(),
        effects::GoalMagic(true),
        effects::GoalMagic(false),
        effects::SizeGlow(true),
        effects::SizeGlow(false),
        effects::ShotFlame(),
        effects::SkillStars(),
        effects::Preset("showcase_sparks"),
        effects::Firework(engine::Color(0.2f, 0.4f, 0.6f, 1)),
    };
    for (const char* kind : {"flame", "ice", "lightning", "galaxy", "sparkle"})
        all.push_back(effects::ShoeTrail(kind));
    // An entry of whatever level fails the test here, and its text becomes the failure message.
    for (const auto& e : engine::Log::Entries()) ADD_FAILURE() << e.text;
    for (const auto& c : all) {
        EXPECT_TRUE(c.sprite);
        // An emitter with neither a burst nor a steady rate would show nothing, so one of the two
        // must be above zero.
        EXPECT_GT(c.burstCount + c.ratePerSecond, 0);
    }
}

TEST_F(EffectsTest, APresetStartsFromItsBaseAndAFireworkFadesFromItsOwnColour) {
    engine::ParticleConfig dust = effects::GroundDust(), jump = effects::JumpDust();
    EXPECT_EQ(jump.burstCount, 6);
    EXPECT_EQ(jump.startSpeedMax, 1.2f);
    EXPECT_EQ(jump.gravity.y, dust.gravity.y);
    EXPECT_EQ(jump.spread, dust.spread);
    EXPECT_TRUE(jump.disableObjectWhenDone);

    engine::ParticleConfig fw = effects::Firework(engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(fw.startColor.g, 0.4f);
    EXPECT_EQ(fw.endColor.b, 0.6f);
    EXPECT_EQ(fw.endColor.a, 0.f);
    // A kind of shoe effect with no preset of its own sparkles.
    EXPECT_EQ(effects::ShoeTrail("unknown").startColor.r, effects::ShoeTrail("sparkle").startColor.r);
}

TEST_F(EffectsTest, AnUnknownPresetIsLoggedAndLeavesTheEmitterDefaults) {
    engine::ParticleConfig c = effects::Preset("no_such_effect");
    EXPECT_TRUE(engine::Log::Contains("no_such_effect", engine::LogLevel::Warning));
    EXPECT_EQ(c.burstCount, engine::ParticleConfig{}.burstCount);
    EXPECT_FALSE(c.sprite);
}

TEST_F(EffectsTest, ANumberTheFieldCannotHoldIsLoggedAndLeavesTheDefault) {
    const auto presets = nlohmann::json::parse(R"({"big": {"burstCount": 1e300, "maxParticles": -3e10,
                                                           "duration": 1e300, "lifetimeMax": 2.5}})");
    // 1e300 is past the largest float, about 3.4e38, and -3e10 is below the lowest 32-bit int,
    // about -2.1e9, so a plain cast would be undefined.
    engine::ParticleConfig c = effects::PresetIn(presets, "big");
    const engine::ParticleConfig defaults;
    EXPECT_EQ(c.burstCount, defaults.burstCount);
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_EQ(c.duration, defaults.duration);
    EXPECT_FLOAT_EQ(c.lifetimeMax, 2.5f);  // the good field still applies
    for (const char* field : {"burstCount", "maxParticles", "duration"})
        EXPECT_TRUE(engine::Log::Contains(
            std::string("particle preset \"big\": ") + field + " should be a number the field can hold",
            engine::LogLevel::Warning))
            << field;
}

}  // namespace
