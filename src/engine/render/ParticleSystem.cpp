/*
 * Runs a particle effect: a cycle clock decides when particles are born, LateUpdate moves and ages
 * the living, and drawing turns each into a quad with corners in world space. Play, waking and
 * reactivation all go through Start, which rewinds the clock and reseeds the random numbers.
 * Moving and drawing go on after the clock stops, until the last particle has aged out. Emitting
 * and drawing must agree on whether positions are the object's or the world's.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Time.h"

namespace Engine
{
namespace
{
// Each start gets another seed, and the same play-through gets the same ones.
std::uint32_t NextSeed()
{
    static std::mt19937 seeds;
    return seeds();
}

Vector3 Heading(float radians)
{
    return {std::cos(radians), std::sin(radians), 0};
}
}

DESCRIBE(ParticleSystem)
{
    BASE(Renderer);
    FIELDS(Duration, Loop, PlayOnWake, Emitting, Rate, Bursts, MaxParticles, Shape, Radius, Angle, WorldSpace);
    FIELDS(Lifetime, Speed, Size, Rotation, Spin, StartColor, Velocity, Drag, ColorOverLifetime, SizeOverLifetime);
    FIELDS(Sprite, Stretched, LengthScale, VelocityScale);
}

void ParticleSystem::Play()
{
    for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>())
        system->Start();
}

void ParticleSystem::Stop()
{
    for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>())
    {
        system->_playing = false;
        // Only FirstFrame reads this, so a stop during waking holds, while a later reactivation
        // may start the system again.
        system->_stoppedByHand = true;
    }
}

void ParticleSystem::Clear()
{
    for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>())
        system->_particles.clear();
}

void ParticleSystem::OnEnable()
{
    // Before the first frame, starting is left to FirstFrame. Later, OnDisable has cleared
    // _playing, so Start begins a new cycle.
    if (PlayOnWake && _hadFirstFrame)
        Start();
}

void ParticleSystem::OnDisable()
{
    _playing = false;
    _particles.clear();
}

// Starting is put off until now so that any component may stop it, or turn PlayOnWake off, while it wakes.
void ParticleSystem::FirstFrame()
{
    _hadFirstFrame = true;
    if (PlayOnWake && !_stoppedByHand)
        Start();
}

void ParticleSystem::LateUpdate()
{
    const float seconds = Time::Delta();
    // Moving comes first, so that a newborn is drawn at its birthplace with age zero.
    Move(seconds);
    if (_playing && seconds > 0)
        AdvanceCycle(seconds);
}

void ParticleSystem::Start()
{
    if (std::exchange(_playing, true))
        return;
    _time = _owedBirths = 0;
    _random.seed(NextSeed());
}

void ParticleSystem::Move(float seconds)
{
    // Exponential decay makes the loss independent of the frame rate: two steps of 0.5 s keep as
    // much as one of 1 s. The system's own Velocity is not slowed.
    const float kept = std::exp(-Drag * seconds);
    for (Particle& particle : _particles)
    {
        particle.Age += seconds;
        particle.Position += (particle.Velocity + Velocity) * seconds;
        particle.Velocity *= kept;
        particle.Rotation += particle.Spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::AdvanceCycle(float seconds)
{
    const float before = std::exchange(_time, _time + seconds);
    const bool wraps = Loop && Duration > 0 && _time >= Duration;
    if (wraps)
        _time = std::fmod(_time, Duration);
    _playing = Loop || _time < Duration;
    if (!Emitting)
        return;

    // The window includes its start but not its end, so neighbouring steps never share a burst. A
    // step that wraps covers two pieces: with Duration 1, going from 0.9 by 0.2 ends at 0.1 and
    // fires the bursts at 0.95 and 0.05.
    for (const ParticleBurst& burst : Bursts)
        if (wraps ? burst.Time >= before || burst.Time < _time : burst.Time >= before && burst.Time < _time)
            Emit(burst.Count);

    // Fractions carry over: at Rate 10 and steps of 0.0625 s, 0.625 is owed, then 1.25, so one is
    // born and 0.25 stays. The cap keeps a long frame from owing more than MaxParticles.
    _owedBirths = std::clamp(_owedBirths + Rate * seconds, 0.0f, std::max(float(MaxParticles), 0.0f));
    const int births = int(_owedBirths);
    _owedBirths -= float(births);
    Emit(births);
}

void ParticleSystem::Emit(int count)
{
    // Births beyond MaxParticles are dropped, not owed.
    for (; count > 0 && std::ssize(_particles) < MaxParticles; --count)
    {
        auto [position, direction] = PickStart();
        Vector3 velocity = direction * Pick(Speed);
        if (WorldSpace)
        {
            const Matrix4& toWorld = Owner().WorldMatrix();
            // The last component is 1 for a place, so that the matrix also shifts it, and 0 for a
            // velocity, which has no place to shift.
            position = toWorld * Vector4(position, 1);
            velocity = toWorld * Vector4(velocity, 0);
        }
        _particles.push_back({position, velocity, StartColor, Pick(Size), Pick(Rotation), Pick(Spin), Pick(Lifetime)});
    }
}

std::pair<Vector3, Vector3> ParticleSystem::PickStart()
{
    if (Shape == EmitterShape::Fan)
        return {{Pick({-Radius, Radius}), 0, 0}, Heading(glm::radians(90 + Pick({-Angle, Angle})))};

    const Vector3 outwards = Heading(glm::radians(Pick({0, 360})));
    const float towardsRim = std::sqrt(Pick({0, 1})); // evenly over the disc
    const Vector3 position = outwards * towardsRim * Radius;
    if (Shape == EmitterShape::Circle)
        return {position, outwards};
    // Grows from 0 at the centre to Angle at the rim. Sine and cosine keep the direction at unit
    // length, so Speed alone sets the pace.
    const float spread = glm::radians(Angle) * towardsRim;
    return {position, outwards * std::sin(spread) + Vector3(0, 0, std::cos(spread))};
}

float ParticleSystem::Pick(RandomRange range)
{
    return glm::mix(range.Min, range.Max, float(_random()) / float(_random.max()));
}

void ParticleSystem::DrawWith(const Material& material, DrawList& list, const Camera& camera)
{
    if (_particles.empty())
        return;
    const Engine::Sprite* sprite = Sprite ? &*Sprite : material.MainPicture(Overrides);
    const Paint paint = PaintFor(material, sprite);
    const float aspect = sprite ? sprite->Size.x / sprite->Size.y : 1;
    const Matrix4& objectToWorld = Owner().WorldMatrix();
    const Matrix4 toWorld = WorldSpace ? Matrix4(1) : objectToWorld;
    const float scale = glm::length(Vector3(objectToWorld[1]));
    const glm::mat3 facingCamera = glm::mat3_cast(camera.Owner().Rotation());
    list.SetTransform(Matrix4(1));

    for (const Particle& particle : _particles)
    {
        const float life = particle.Lifetime > 0 ? particle.Age / particle.Lifetime : 1;
        const float size =
            particle.Size * scale * (SizeOverLifetime.Keys.empty() ? 1 : SizeOverLifetime.Evaluate(life));
        const Vector3 center = toWorld * Vector4(particle.Position, 1);
        const Vector3 flight = toWorld * Vector4(particle.Velocity + Velocity, 0);

        const Vector3 turned = Heading(glm::radians(particle.Rotation));
        Vector3 right = facingCamera * turned * (size * aspect / 2);
        Vector3 up = facingCamera * Vector3(-turned.y, turned.x, 0) * (size / 2);
        if (const float speed = glm::length(flight); Stretched && speed > 0)
        {
            // Dividing by speed makes flight a unit direction for the first term only. Size 1,
            // LengthScale 2, speed 4 and VelocityScale 0.5 give a half length of 2, so 4 in all.
            right = flight * ((size * LengthScale / speed + VelocityScale) / 2);
            up = camera.SideOf(center, flight) * (size / 2);
            // A picture taller than wide lies with its height along the flight; the minus makes
            // this a quarter turn, not a mirror image.
            if (aspect < 1)
                up = std::exchange(right, -up);
        }

        const Engine::Color tint = particle.Tint * ColorOverLifetime.Evaluate(life);
        const DrawList::Corner corners[] = {{center - right - up, {0, 0}, tint},
                                            {center + right - up, {1, 0}, tint},
                                            {center + right + up, {1, 1}, tint},
                                            {center - right + up, {0, 1}, tint}};
        list.AddPolygon(paint, corners);
    }
}
}
