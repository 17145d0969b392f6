/*
 * Emits, moves and draws short-lived particles. An update first moves the particles already alive,
 * then adds the burst and whatever the continuous rate has due, and finally checks whether the
 * effect is done. World-space particles take the object's transform once, at emission, and then
 * move independently of it; local ones get it at drawing time and so follow the object.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleEmitter::Play() {
    m_Playing = true;
    m_CycleTime = 0;
    m_RateAccumulator = 0;
    m_BurstPending = true;
    // Stop() leaves this set, so a stopped emitter can still switch its object off once its last
    // particle dies.
    m_PlayedSinceEnable = true;
}

void ParticleEmitter::Stop(bool clearParticles) {
    m_Playing = false;
    m_BurstPending = false;
    if (clearParticles) m_Particles.clear();
}

void ParticleEmitter::OnEnable() {
    Renderable::OnEnable();
    m_PlayedSinceEnable = false;
    m_Particles.clear();
    // Decided at the first update, so fields set right after AddComponent or SetActive count.
    m_EnablePending = true;
}

void ParticleEmitter::OnDisable() {
    Renderable::OnDisable();
    Stop(true);
}

void ParticleEmitter::Emit(int count) {
    const ParticleConfig& c = config;
    Affine2 world = transform().WorldMatrix();
    // At maxParticles the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < c.maxParticles; ++i) {
        float a = (c.angle + Random::Range(-0.5f, 0.5f) * c.spread) * kDeg2Rad;
        float speed = Random::Range(c.startSpeedMin, c.startSpeedMax);
        float life = Random::Range(c.lifetimeMin, c.lifetimeMax);
        Vec2 dir{std::cos(a), std::sin(a)};
        // The floor on lifetime keeps the age / lifetime division in Draw() away from zero.
        Particle p{{0, 0}, dir * speed, 0, std::max(life, 1e-3f)};
        if (c.simulationSpace == SimulationSpace::World) {
            // Rotation and mirroring of the object turn the cone; its scale does not change speed.
            p.position = world.Apply({0, 0});
            p.velocity = world.ApplyVector(dir).Normalized() * speed;
        }
        m_Particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    for (auto& p : m_Particles) {
        p.age += dt;
        // Velocity changes before position, so from rest with gravity -10 and dt 0.1 the first
        // step already moves -0.1. In local space gravity turns with the object.
        p.velocity += config.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEmitter::OnUpdate() {
    if (m_EnablePending) {
        m_EnablePending = false;
        if (config.playOnEnable && !m_Playing) Play();
    }
    float dt = Time::deltaTime;
    // Runs before emission, so new particles are first drawn at age 0 where they start, not one
    // step on.
    Simulate(dt);
    if (m_Playing) {
        if (m_BurstPending) {
            m_BurstPending = false;
            Emit(config.burstCount);
        }
        float duration = std::max(config.duration, 1e-3f);
        // Only the part of the step inside the cycle emits: with duration 1, m_CycleTime 0.95 and
        // dt 0.1 it is 0.05 s.
        float active = std::min(dt, std::max(0.f, duration - m_CycleTime));
        m_RateAccumulator += config.ratePerSecond * active;
        // The fraction carries over: at 10 per second and dt 0.016 each update adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        int n = static_cast<int>(m_RateAccumulator);
        m_RateAccumulator -= n;
        Emit(n);
        m_CycleTime += dt;
        if (m_CycleTime >= duration) {
            if (config.looping) {
                m_CycleTime = std::fmod(m_CycleTime, duration);
                // Fires on the next update, as this one is already past its burst check.
                m_BurstPending = true;
            } else {
                m_Playing = false;
            }
        }
    }
    if (config.disableObjectWhenDone && m_PlayedSinceEnable && !IsAlive()) gameObject().SetActive(false);
}

void ParticleEmitter::Render(const RenderView& view) {
    if (drawnByUi) return;
    Affine2 toScreen = view.worldToScreen;
    if (config.simulationSpace == SimulationSpace::Local) toScreen = toScreen * transform().WorldMatrix();
    Draw(view.renderer, toScreen, view.pixelsPerUnit);
}

void ParticleEmitter::Draw(IRenderer& renderer, const Affine2& toScreen, float pixelsPerUnit) {
    if (m_Particles.empty()) return;
    const ParticleConfig& c = config;
    float aspect = 1;  // height / width of the picture
    TextureId tex;
    if (c.sprite) {
        Vec2 region = m_Texture.RegionSize(renderer, c.sprite);
        if (region.x > 0) aspect = region.y / region.x;
        // The larger of the two sizes serves the whole life with one texture. Dividing by the uv
        // extent goes from the sprite's region to the full image: 50 px at uv.w 0.25 asks for 200.
        float px = std::max(c.startSize, c.endSize) * pixelsPerUnit;
        tex = m_Texture.Get(renderer, c.sprite, px / std::max(c.sprite->uv.w, 1e-3f),
                            px * aspect / std::max(c.sprite->uv.h, 1e-3f));
    }
    Rect uv = c.sprite ? c.sprite->uv : Rect{0, 0, 1, 1};
    m_Vertices.clear();
    m_Indices.clear();
    for (const auto& p : m_Particles) {
        float t = Clamp01(p.age / p.lifetime);
        float half = Lerp(c.startSize, c.endSize, t) * pixelsPerUnit * 0.5f;
        if (half <= 0) continue;
        Color col{Lerp(c.startColor.r, c.endColor.r, t), Lerp(c.startColor.g, c.endColor.g, t),
                  Lerp(c.startColor.b, c.endColor.b, t), Lerp(c.startColor.a, c.endColor.a, t)};
        Vec2 s = toScreen.Apply(p.position);
        float hh = half * aspect;
        // Taken from the vertex count because skipped particles add no corners. The third particle
        // drawn gets 8, and its triangles are 8 9 10 and 8 10 11.
        int b = static_cast<int>(m_Vertices.size());
        m_Vertices.push_back({{s.x - half, s.y - hh}, {uv.x, uv.y}, col});
        m_Vertices.push_back({{s.x + half, s.y - hh}, {uv.x + uv.w, uv.y}, col});
        m_Vertices.push_back({{s.x + half, s.y + hh}, {uv.x + uv.w, uv.y + uv.h}, col});
        m_Vertices.push_back({{s.x - half, s.y + hh}, {uv.x, uv.y + uv.h}, col});
        m_Indices.insert(m_Indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    if (!m_Indices.empty()) renderer.DrawTriangles(tex, m_Vertices, m_Indices);
}

}  // namespace engine
