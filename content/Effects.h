#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/render/ParticleEmitter.h"

// Particle effects, built as templates for the pool and the scenes. Their looks are presets in
// assets/data/particles.json, read once; an unknown preset or a field of the wrong type is logged
// and leaves the emitter's default.
namespace effects {
engine::ParticleConfig Preset(const std::string& name);
bool HasPreset(const std::string& name);
// The same from a presets document of one's own instead of the file.
engine::ParticleConfig PresetIn(const nlohmann::json& presets, const std::string& name);

engine::ParticleConfig HitSpark();
engine::ParticleConfig GroundDust();
engine::ParticleConfig IceShards();
engine::ParticleConfig Firework(engine::Color color);
engine::ParticleConfig JumpDust();
// kind: "flame", "ice", "lightning", "galaxy" or "sparkle".
engine::ParticleConfig ShoeTrail(const std::string& kind);
// Skills: sparkles over a goal that grows (large) or shrinks, the glow round a character that
// grows (giant) or shrinks, the flame of an armed or flying skill shot (looping, switched off by
// the game), the stars behind a skill icon.
engine::ParticleConfig GoalMagic(bool large);
engine::ParticleConfig SizeGlow(bool giant);
engine::ParticleConfig ShotFlame();
engine::ParticleConfig SkillStars();

// A template whose object plays the burst once and switches itself off.
engine::PrefabRef Burst(const std::string& name, engine::ParticleConfig config, int sortingOrder = 0);
}  // namespace effects
