#pragma once

#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"

#include <random>

namespace Engine
{
// Emits, moves and draws short-lived sprites that face the camera, in scaled time. Every setting may be changed while
// it plays. Its random numbers are its own, so effects never disturb a battle's.
class ParticleSystem : public Renderer
{
public:
    DESCRIBED(ParticleSystem);

    float Duration = 1; // of one cycle, in seconds
    bool Loop = true;
    bool PlayOnWake = true; // and whenever its object becomes active again
    // Switches births off and on, while time and the living particles go on.
    bool Emitting = true;
    float Rate = 0; // births per second
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 500;

    EmitterShape Shape = EmitterShape::Circle;
    float Radius = 0;
    float Angle = 25; // degrees
    // Particles stay behind when the object moves, rather than move with it.
    bool WorldSpace = false;

    RandomRange Lifetime{1, 1};
    RandomRange Speed;
    RandomRange Size{1, 1}; // height, in the object's units
    RandomRange Rotation;   // degrees
    RandomRange Spin;       // degrees per second
    Engine::Color StartColor;

    Vector3 Velocity{0, 0, 0}; // added to that of every living particle
    float Drag = 0;            // how fast a particle loses its own speed, per second
    Gradient ColorOverLifetime;
    Curve SizeOverLifetime; // without keys the size stays

    Lazy<Engine::Sprite> Sprite;
    // Lays the sprite's longer side along the flight, at a length of size * LengthScale + speed * VelocityScale.
    bool Stretched = false;
    float LengthScale = 1;
    float VelocityScale = 0;

    // These three also reach the systems under its object. Playing one that already plays changes nothing.
    void Play();
    // No more are born; the living ones finish.
    void Stop();
    void Clear();

    bool IsPlaying() const { return _playing; }
    std::size_t ParticleCount() const { return _particles.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;
    void LateUpdate() override;
    void DrawWith(const Material& material, DrawList& list, const Camera& camera) override;

private:
    struct Particle
    {
        Vector3 Position;
        Vector3 Velocity;
        Engine::Color Tint;
        float Size;
        float Rotation;
        float Spin;
        float Lifetime;
        float Age = 0;
    };

    void Start();
    void Move(float seconds);
    void AdvanceCycle(float seconds);
    void Emit(int count);
    // A place and a direction within the shape.
    std::pair<Vector3, Vector3> PickStart();
    float Pick(RandomRange range);

    std::vector<Particle> _particles;
    std::minstd_rand _random;
    bool _playing = false;
    bool _hadFirstFrame = false;
    bool _stoppedByHand = false;
    float _time = 0;
    float _owedBirths = 0;
};
}
