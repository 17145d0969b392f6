#include "content/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace effects {
using engine::Color;
using engine::MakeSprite;
using engine::ParticleConfig;

ParticleConfig HitSpark() {
    ParticleConfig c;
    c.burstCount = 10;
    c.ratePerSecond = 0;
    c.duration = 0.35f;
    c.lifetimeMin = 0.18f;
    c.lifetimeMax = 0.32f;
    c.startSpeedMin = 2.5f;
    c.startSpeedMax = 5.f;
    c.startSize = 0.22f;
    c.endSize = 0.02f;
    c.startColor = Color::FromHex("#fff6b0");
    c.endColor = Color(1, 0.6f, 0.1f, 0);
    c.sprite = MakeSprite("art/effects/spark.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig GroundDust() {
    ParticleConfig c;
    c.burstCount = 8;
    c.ratePerSecond = 0;
    c.duration = 0.5f;
    c.lifetimeMin = 0.3f;
    c.lifetimeMax = 0.5f;
    c.startSpeedMin = 0.6f;
    c.startSpeedMax = 1.6f;
    c.angle = 90;
    c.spread = 140;
    c.gravity = {0, -1.5f};
    c.startSize = 0.28f;
    c.endSize = 0.5f;
    c.startColor = Color(1, 1, 1, 0.7f);
    c.endColor = Color(1, 1, 1, 0);
    c.sprite = MakeSprite("art/effects/particle_smoke.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig IceShards() {
    ParticleConfig c;
    c.burstCount = 16;
    c.ratePerSecond = 0;
    c.duration = 0.8f;
    c.lifetimeMin = 0.4f;
    c.lifetimeMax = 0.8f;
    c.startSpeedMin = 2.f;
    c.startSpeedMax = 4.f;
    c.gravity = {0, -8.f};
    c.startSize = 0.25f;
    c.endSize = 0.05f;
    c.startColor = Color::FromHex("#d8f4ff");
    c.endColor = Color(0.6f, 0.85f, 1, 0);
    c.sprite = MakeSprite("art/effects/particle_ice.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig Firework(Color color) {
    ParticleConfig c;
    c.burstCount = 36;
    c.ratePerSecond = 0;
    c.duration = 1.2f;
    c.lifetimeMin = 0.7f;
    c.lifetimeMax = 1.2f;
    c.startSpeedMin = 2.5f;
    c.startSpeedMax = 4.5f;
    c.gravity = {0, -2.5f};
    c.startSize = 0.3f;
    c.endSize = 0.05f;
    c.startColor = color;
    c.endColor = Color(color.r, color.g, color.b, 0);
    c.sprite = MakeSprite("art/effects/firework_spark.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig JumpDust() {
    ParticleConfig c = GroundDust();
    c.burstCount = 6;
    c.startSpeedMax = 1.2f;
    c.sprite = MakeSprite("art/effects/jump_dust.svg");
    return c;
}

ParticleConfig ShoeTrail(const std::string& kind) {
    ParticleConfig c;
    c.burstCount = 0;
    c.ratePerSecond = 18;
    c.looping = true;
    c.duration = 1;
    c.lifetimeMin = 0.25f;
    c.lifetimeMax = 0.45f;
    c.startSpeedMin = 0.3f;
    c.startSpeedMax = 0.8f;
    c.angle = 90;
    c.spread = 50;
    c.startSize = 0.22f;
    c.endSize = 0.02f;
    if (kind == "flame") {
        c.startColor = Color::FromHex("#ffd23c");
        c.endColor = Color(1, 0.25f, 0.05f, 0);
        c.gravity = {0, 1.5f};
        c.sprite = MakeSprite("art/effects/particle_flame.svg");
    } else if (kind == "ice") {
        c.startColor = Color::FromHex("#e6f8ff");
        c.endColor = Color(0.5f, 0.8f, 1, 0);
        c.gravity = {0, -1.f};
        c.sprite = MakeSprite("art/effects/particle_ice.svg");
    } else if (kind == "lightning") {
        c.startColor = Color::FromHex("#fffbe0");
        c.endColor = Color(0.55f, 0.75f, 1, 0);
        c.startSpeedMax = 1.6f;
        c.sprite = MakeSprite("art/effects/spark.svg");
    } else if (kind == "galaxy") {
        c.startColor = Color::FromHex("#d9b8ff");
        c.endColor = Color(0.3f, 0.5f, 1, 0);
        c.sprite = MakeSprite("art/effects/star.svg");
    } else {
        c.startColor = Color::FromHex("#ffffff");
        c.endColor = Color(1, 0.8f, 1, 0);
        c.sprite = MakeSprite("art/effects/star.svg");
    }
    return c;
}

ParticleConfig GoalMagic(bool large) {
    ParticleConfig c;
    c.burstCount = 24;
    c.ratePerSecond = 40;
    c.duration = 1.f;  // as long as the goal takes to change
    c.lifetimeMin = 0.5f;
    c.lifetimeMax = 0.9f;
    c.startSpeedMin = 1.f;
    c.startSpeedMax = 3.f;
    c.gravity = {0, large ? 1.5f : -2.f};
    c.startSize = 0.6f;
    c.endSize = 0.05f;
    c.startColor = large ? Color::FromHex("#ffe066") : Color::FromHex("#9be7ff");
    c.endColor = large ? Color(1, 0.45f, 0.1f, 0) : Color(0.3f, 0.5f, 1, 0);
    c.sprite = MakeSprite("art/effects/star.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig SizeGlow(bool giant) {
    ParticleConfig c;
    c.burstCount = 20;
    c.ratePerSecond = 30;
    c.duration = 1.f;  // while the character changes size
    c.lifetimeMin = 0.4f;
    c.lifetimeMax = 0.8f;
    // Out from the character when it grows, a tight swirl when it shrinks.
    c.startSpeedMin = giant ? 2.f : 0.5f;
    c.startSpeedMax = giant ? 3.5f : 1.2f;
    c.startSize = giant ? 0.7f : 0.45f;
    c.endSize = 0.1f;
    c.startColor = giant ? Color::FromHex("#ffb347") : Color::FromHex("#c9a6ff");
    c.endColor = giant ? Color(1, 0.3f, 0.1f, 0) : Color(0.5f, 0.3f, 1, 0);
    c.sprite = MakeSprite("art/effects/star.svg");
    c.disableObjectWhenDone = true;
    return c;
}

ParticleConfig ShotFlame() {
    ParticleConfig c;
    c.burstCount = 0;
    c.ratePerSecond = 45;
    c.looping = true;
    c.duration = 1;
    c.lifetimeMin = 0.25f;
    c.lifetimeMax = 0.45f;
    c.startSpeedMin = 0.3f;
    c.startSpeedMax = 1.f;
    c.angle = 90;
    c.spread = 70;
    c.gravity = {0, 1.5f};
    c.startSize = 0.45f;
    c.endSize = 0.05f;
    c.startColor = Color::FromHex("#ffd23c");
    c.endColor = Color(1, 0.2f, 0.05f, 0);
    c.sprite = MakeSprite("art/effects/particle_flame.svg");
    return c;
}

ParticleConfig SkillStars() {
    ParticleConfig c;
    c.burstCount = 14;
    c.ratePerSecond = 0;
    c.duration = 0.8f;
    c.lifetimeMin = 0.4f;
    c.lifetimeMax = 0.8f;
    c.startSpeedMin = 1.5f;
    c.startSpeedMax = 3.f;
    c.startSize = 0.3f;
    c.endSize = 0.05f;
    c.startColor = Color::FromHex("#fff6b0");
    c.endColor = Color(1, 0.85f, 0.2f, 0);
    c.sprite = MakeSprite("art/effects/star.svg");
    c.disableObjectWhenDone = true;
    return c;
}

engine::PrefabRef Burst(const std::string& name, ParticleConfig config, int sortingOrder) {
    return engine::Prefab::Make(name, [config, sortingOrder](engine::GameObject& go) {
        auto* e = go.AddComponent<engine::ParticleEmitter>();
        e->config = config;
        e->sortingLayer = engine::SortingLayers::EFFECTS;
        e->sortingOrder = sortingOrder;
    });
}

}  // namespace effects
