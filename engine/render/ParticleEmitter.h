#pragma once
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTexture.h"

namespace engine {

enum class SimulationSpace { World, Local };

// Everything an effect is made of; plain data so that content can load it from files.
struct ParticleConfig {
    int burstCount = 0;        // particles at the start of every cycle
    float ratePerSecond = 10;  // continuous emission while the cycle runs
    float duration = 1;        // seconds of one emission cycle
    bool looping = false;      // start a new cycle when one ends
    float lifetimeMin = 1, lifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 2;  // world units per second
    float angle = 90;    // emission direction in degrees (0 = +x, 90 = up), in the object's frame
    float spread = 360;  // width of the emission cone in degrees
    Vec2 gravity{0, 0};  // world units per second squared
    float startSize = 0.2f, endSize = 0.f;  // world units
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    SpriteRef sprite;  // none: plain squares
    SimulationSpace simulationSpace = SimulationSpace::World;
    bool playOnEnable = true;
    bool disableObjectWhenDone = false;  // pooled effects switch themselves off
    int maxParticles = 1000;
};

// One small emitter for every effect: bursts and/or continuous emission, lifetime, speed,
// gravity, size and colour over life. Simulated in OnUpdate on game time with engine::Random,
// so runs with the same seed repeat exactly.
class ParticleEmitter : public Renderable {
  public:
    ParticleConfig config;

    struct Particle {
        Vec2 position;  // world or object space, by config.simulationSpace
        Vec2 velocity;
        float age;
        float lifetime;
    };

    void Play();  // restarts the cycle (keeps live particles)
    void Stop(bool clearParticles = false);
    void Emit(int count);
    bool isPlaying() const { return m_Playing; }
    // Playing or still showing particles.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    const std::vector<Particle>& particles() const { return m_Particles; }

    // Set by a UI graphic that draws this emitter inside a canvas: the world camera skips it.
    bool drawnByUi = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Render(const RenderView& view) override;
    // Draws the live particles: `toScreen` maps where they are simulated (world units, or the
    // object's own space for Local) to output pixels; `pixelsPerUnit` sizes them.
    void Draw(IRenderer& renderer, const Affine2& toScreen, float pixelsPerUnit);

  private:
    void Simulate(float dt);
    std::vector<Particle> m_Particles;
    std::vector<Vertex> m_Vertices;
    std::vector<int> m_Indices;
    SpriteTexture m_Texture;
    float m_CycleTime = 0;
    float m_RateAccumulator = 0;
    bool m_Playing = false;
    bool m_BurstPending = false;
    bool m_PlayedSinceEnable = false;
    bool m_EnablePending = false;  // an emitter waiting for Play is not "done"
};

}  // namespace engine
