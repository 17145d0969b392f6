#pragma once
#include "engine/core/Prefab.h"
#include "engine/render/ParticleEmitter.h"

// Self-ending particle effects, built as templates for the pool and the scenes.
namespace effects {
engine::ParticleConfig HitSpark();
engine::ParticleConfig GroundDust();
engine::ParticleConfig IceShards();
engine::ParticleConfig Firework(engine::Color color);
engine::ParticleConfig JumpDust();
engine::ParticleConfig ShoeTrail(const std::string& kind);
// Skills: sparkles over a goal that grows (large) or shrinks, the glow round a character that
// grows (giant) or shrinks, the flame of an armed or flying skill shot (looping, switched off by
// the game), the stars behind a skill icon.
engine::ParticleConfig GoalMagic(bool large);
engine::ParticleConfig SizeGlow(bool giant);
engine::ParticleConfig ShotFlame();
engine::ParticleConfig SkillStars();  // "flame", "ice", "lightning", "galaxy", "sparkle"

// A template whose object plays the burst once and switches itself off.
engine::PrefabRef Burst(const std::string& name, engine::ParticleConfig config, int sortingOrder = 0);
}  // namespace effects
