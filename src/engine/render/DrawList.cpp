/*
 * Turns quads and polygons into vertices and indices, grouped into batches by paint state. Begin
 * starts a frame, then each shape passes from AddPolygon, through AddClipped if a clip is pushed,
 * to Emit, which stores it in clip space and extends the current run or starts another. Finish
 * assigns the runs to batches and copies their indices into batch order. Until then Batches and
 * Indices do not reflect the shapes added since Begin.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine
{
namespace
{
using Corner = DrawList::Corner;

constexpr Rect WholeView{-1, -1, 2, 2};
// How many runs a later one may overtake to join an earlier batch. It bounds the cost of batching.
constexpr std::size_t LookBack = 64;

std::uint8_t ToByte(float value)
{
    // Written so that a NaN gives 0. Adding 0.5 rounds to the nearest: 0.5 becomes 128, and 1
    // becomes 255.
    return value > 0 ? std::uint8_t(std::min(value, 1.0f) * 255 + 0.5f) : 0;
}

// With premultiplied colours, light that covers nothing is simply added.
std::array<std::uint8_t, 4> Premultiplied(const Color& color, bool additive)
{
    // Only alpha is limited before the multiplication, so a colour brighter than 1 keeps its
    // surplus: 2 at an alpha of 0.5 still gives full intensity.
    const float alpha = std::clamp(color.A, 0.0f, 1.0f);
    return {ToByte(color.R * alpha), ToByte(color.G * alpha), ToByte(color.B * alpha), ToByte(additive ? 0 : alpha)};
}

// Keeps the part of the polygon where side * (coordinate - limit) is not negative.
void Cut(const std::vector<Corner>& polygon, int axis, float limit, float side, std::vector<Corner>& kept)
{
    // The result must be another vector than the polygon, because it is emptied before the polygon
    // is read.
    kept.clear();
    for (std::size_t index = 0; index < polygon.size(); ++index)
    {
        const Corner& from = polygon[index];
        const Corner& to = polygon[(index + 1) % polygon.size()];
        const float fromDepth = side * (from.Position[axis] - limit);
        const float toDepth = side * (to.Position[axis] - limit);
        if (fromDepth >= 0)
            kept.push_back(from);
        if ((fromDepth >= 0) != (toDepth >= 0))
        {
            // One depth is negative and the other is not, so the divisor cannot be zero. Depths of
            // 3 and -1 give 3 / 4, a cut three quarters of the way along the edge. Uv and tint are
            // mixed by the same share, so the picture does not shift.
            const float share = fromDepth / (fromDepth - toDepth);
            kept.push_back({glm::mix(from.Position, to.Position, share), glm::mix(from.Uv, to.Uv, share),
                            Lerp(from.Tint, to.Tint, share)});
        }
    }
}

// Empty if a coordinate is not a number.
Rect BoundsOf(std::span<const DrawList::Vertex> vertices)
{
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max = -min;
    bool reachesBehindTheCamera = false;
    for (const DrawList::Vertex& vertex : vertices)
    {
        const Vector4& position = vertex.Position;
        // One NaN or infinity spoils the sum, so a single test covers all four. Emit then drops
        // the shape for its empty bounds.
        if (!std::isfinite(position.x + position.y + position.z + position.w))
            return {};
        // Dividing by a w of zero or less gives no usable position, so such a shape is taken to
        // cover the whole view.
        reachesBehindTheCamera |= position.w <= 0;
        const Vector2 point(position.x / position.w, position.y / position.w);
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    return reachesBehindTheCamera ? WholeView : Rect::Between(min, max);
}
}

void DrawList::Begin(const Matrix4& worldToClip, Vector2 pixelSize)
{
    // Has to be set before SetTransform, which multiplies by it.
    _worldToClip = worldToClip;
    _pixelSize = pixelSize;
    SetTransform(Matrix4(1));
    _clips.clear();
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

void DrawList::SetTransform(const Matrix4& localToWorld)
{
    _localToWorld = localToWorld;
    _localToClip = _worldToClip * localToWorld;
}

void DrawList::PushClip(const Rect& worldArea)
{
    // Each entry is already cut to the ones below it, so drawing looks at the last one alone, and
    // popping it brings back the outer area.
    _clips.push_back(_clips.empty() ? worldArea : worldArea.Intersection(_clips.back()));
}

void DrawList::PopClip()
{
    if (!_clips.empty())
        _clips.pop_back();
}

void DrawList::AddQuad(const Paint& paint, const Rect& area, const Rect& uv, const Color& tint)
{
    // The corners go around the rectangle in order, as the fan in Emit needs.
    const auto corner = [&](Vector2 fraction) {
        return Corner{{area.PointAt(fraction), 0}, uv.PointAt(fraction), tint};
    };
    AddPolygon(paint, std::array{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

void DrawList::AddPolygon(const Paint& paint, std::span<const Corner> corners)
{
    // One visible corner is enough to keep the shape. At zero alpha an additive shape adds nothing
    // either, since its colour is multiplied by alpha.
    const auto shows = [&](const Corner& corner) { return corner.Tint.A * paint.Tint.A > 0; };
    if (std::ranges::none_of(corners, shows))
        return;
    if (_clips.empty())
        Emit(paint, corners, _localToClip);
    else if (!_clips.back().IsEmpty())
        AddClipped(paint, corners);
}

Vector2 DrawList::ToPixels(const Vector3& localPoint) const
{
    const Vector4 clip = _localToClip * Vector4(localPoint, 1);
    // Maps -1 to 1 onto the viewport: 0.5 in a viewport 200 pixels wide gives 1.5 * 0.5 * 200 =
    // 150.
    return (Vector2(clip) / clip.w + 1.0f) * 0.5f * _pixelSize;
}

void DrawList::AddClipped(const Paint& paint, std::span<const Corner> corners)
{
    const Rect& clip = _clips.back();
    _clipped.assign(corners.begin(), corners.end());
    bool inside = true;
    for (Corner& corner : _clipped)
    {
        // Clips are in world space, so the corners are brought there first, and Emit then gets the
        // matrix from world to clip space.
        corner.Position = _localToWorld * Vector4(corner.Position, 1);
        inside = inside && clip.Contains(corner.Position);
    }
    // A shape with all its corners inside needs no cutting. Otherwise each axis takes two cuts, by
    // way of _spare and back, so the result ends up in _clipped.
    for (int axis = 0; axis < 2 && !inside; ++axis)
    {
        Cut(_clipped, axis, clip.Min()[axis], 1, _spare);
        Cut(_spare, axis, clip.Max()[axis], -1, _clipped);
    }
    Emit(paint, _clipped, _worldToClip);
}

void DrawList::Emit(const Paint& paint, std::span<const Corner> corners, const Matrix4& toClip)
{
    // Cutting can leave nothing of a shape.
    if (corners.size() < 3)
        return;
    const auto first = std::uint32_t(_vertices.size());
    const Vector4& place = paint.Placement;
    // The first two numbers scale the uv and the last two shift it: with 0.5 and 0.25, a u of 1
    // becomes 0.75.
    for (const Corner& corner : corners)
        _vertices.push_back({toClip * Vector4(corner.Position, 1),
                             {corner.Uv.x * place.x + place.z, corner.Uv.y * place.y + place.w},
                             paint.Edge,
                             Premultiplied(corner.Tint * paint.Tint, paint.Additive)});

    const Rect bounds = BoundsOf(std::span(_vertices).subspan(first));
    // The vertices were added in order to be measured, and are taken back if nothing would show.
    // No index refers to them yet.
    if (bounds.IsEmpty() || !bounds.Overlaps(WholeView))
    {
        _vertices.resize(first);
        return;
    }

    if (_runs.empty() || _runs.back().Shapes.State != paint.Shared)
        _runs.push_back({{paint.Shared, _indices.size()}, bounds});
    // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4, counted from the shape's first
    // vertex.
    for (std::uint32_t last = first + 2; last < _vertices.size(); ++last)
        _indices.insert(_indices.end(), {first, last - 1, last});

    Run& run = _runs.back();
    run.Shapes.IndexCount = _indices.size() - run.Shapes.FirstIndex;
    run.Bounds = run.Bounds.Union(bounds);
}

void DrawList::Finish()
{
    _batches.clear();
    // Runs go in the order of adding, because BatchFor relies on the batch numbers of the runs
    // before.
    for (std::size_t number = 0; number < _runs.size(); ++number)
    {
        _runs[number].BatchNumber = BatchFor(number);
        _batches[_runs[number].BatchNumber].IndexCount += _runs[number].Shapes.IndexCount;
    }

    std::size_t total = 0;
    for (Batch& batch : _batches)
    {
        batch.FirstIndex = total;
        // Counts of 6, 3 and 12 give starts of 0, 6 and 9. Each count is set back to zero to serve
        // as the write position below, where it grows to its old value.
        total += std::exchange(batch.IndexCount, 0);
    }
    _batchedIndices.resize(total);
    for (const Run& run : _runs)
    {
        Batch& batch = _batches[run.BatchNumber];
        std::copy_n(&_indices[run.Shapes.FirstIndex], run.Shapes.IndexCount,
                    &_batchedIndices[batch.FirstIndex + batch.IndexCount]);
        batch.IndexCount += run.Shapes.IndexCount;
    }
}

// A row of buttons alternates between picture and text, yet needs only two batches: a run may join an earlier batch as
// long as that does not put it under anything that it touches.
std::size_t DrawList::BatchFor(std::size_t runNumber)
{
    const Run& run = _runs[runNumber];
    // Run 100 is compared with runs 36 to 99. The batch of run 35 then raises the lower limit,
    // which already accounts for the runs before it. This works because Finish asks for the runs
    // one by one from 0, where the limit starts afresh.
    const std::size_t checked = std::min(runNumber, LookBack);
    // Whatever lies further back is taken to be touched.
    if (runNumber > checked)
        _earliestOpenBatch = std::max(_earliestOpenBatch, _runs[runNumber - checked - 1].BatchNumber);
    else
        _earliestOpenBatch = 0;

    std::size_t earliest = _earliestOpenBatch;
    // Sharing a batch with a run that it overlaps is fine, as the later run's indices come later
    // within it. Only batches before that one are ruled out.
    for (const Run& before : std::span(_runs).subspan(runNumber - checked, checked))
        if (before.BatchNumber > earliest && before.Bounds.Overlaps(run.Bounds))
            earliest = before.BatchNumber;

    for (std::size_t number = earliest; number < _batches.size(); ++number)
        if (_batches[number].State == run.Shapes.State)
            return number;
    // A new batch is drawn after all the others, so it cannot end up under anything added earlier.
    _batches.push_back({run.Shapes.State});
    return _batches.size() - 1;
}
}
