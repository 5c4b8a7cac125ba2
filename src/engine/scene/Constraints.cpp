/*
 * Makes objects follow a source object by blending their position or rotation towards it by
 * Weight. Constraints register themselves when they wake, and ApplyAll runs through them in that
 * order.
 */
#include "engine/scene/Constraints.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"

namespace Engine
{
namespace
{
std::vector<Ref<Constraint>> constraints;
}

DESCRIBE(Constraint)
{
    BASE(Component);
    FIELDS(Source, Weight);
}

DESCRIBE(ParentConstraint)
{
    BASE(Constraint);
    FIELDS(Offset);
}

DESCRIBE(PositionConstraint)
{
    BASE(Constraint);
    FIELDS(Offset);
}

DESCRIBE(LookAtConstraint)
{
    BASE(Constraint);
}

void Constraint::SetSource(Ref<SceneObject> source, float weight)
{
    Source = std::move(source);
    Weight = weight;
}

void Constraint::Wake()
{
    constraints.emplace_back(this);
}

// Twice, so that one which follows another follower does not trail by a frame.
void Constraint::ApplyAll()
{
    // Destroyed constraints go first, since the loop below uses each entry without a null check.
    std::erase(constraints, nullptr);
    for (const bool secondPass : {false, true})
        for (const Ref<Constraint>& constraint : constraints)
            if (constraint->IsRunning() && constraint->Source && constraint->Weight > 0 &&
                (!secondPass || constraint->Weight >= 1))
                constraint->Apply(*constraint->Source);
}

void ParentConstraint::Apply(const SceneObject& source)
{
    // Offset is turned by the source's rotation, so the follower swings around with it;
    // PositionConstraint adds it unturned.
    Owner().SetPosition(Lerp(Owner().Position(), source.Position() + source.Rotation() * Offset, Clamp01(Weight)));
    Owner().SetRotation(glm::slerp(Owner().Rotation(), source.Rotation(), Clamp01(Weight)));
}

void PositionConstraint::Apply(const SceneObject& source)
{
    Owner().SetPosition(Lerp(Owner().Position(), source.Position() + Offset, Clamp01(Weight)));
}

void LookAtConstraint::Apply(const SceneObject& source)
{
    const Quaternion facing = LookRotation(source.Position() - Owner().Position());
    Owner().SetRotation(glm::slerp(Owner().Rotation(), facing, Clamp01(Weight)));
}
}
