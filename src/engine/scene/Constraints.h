#pragma once

#include "engine/scene/Component.h"

namespace Engine
{
// Makes its object follow another, in each frame after the late updates. With no source, or a weight of 0, it leaves
// the object where it is.
class Constraint : public Component
{
public:
    DESCRIBED(Constraint);

    Ref<SceneObject> Source;
    float Weight = 1;

    void SetSource(Ref<SceneObject> source, float weight);
    static void ApplyAll();

protected:
    void Wake() override;

private:
    virtual void Apply(const SceneObject& source) = 0;
};

// Follows position and rotation, as a child at Offset would.
class ParentConstraint : public Constraint
{
public:
    DESCRIBED(ParentConstraint);
    Vector3 Offset{0};

private:
    void Apply(const SceneObject& source) override;
};

class PositionConstraint : public Constraint
{
public:
    DESCRIBED(PositionConstraint);
    Vector3 Offset{0};

private:
    void Apply(const SceneObject& source) override;
};

// Turns z towards the source.
class LookAtConstraint : public Constraint
{
public:
    DESCRIBED(LookAtConstraint);

private:
    void Apply(const SceneObject& source) override;
};
}
