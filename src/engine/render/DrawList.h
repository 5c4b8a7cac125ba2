#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Paint.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{
// The shapes that one camera sees, from back to front. Renderers and canvases add to it, and it gathers them into as
// few batches as it can without changing the picture. It knows nothing of the graphics card.
// SpriteShapes.h and TextLayout.h add sprites and text.
class DrawList
{
public:
    struct Corner
    {
        Vector3 Position;
        Vector2 Uv;
        Color Tint;
    };

    // Empties the list. `pixelSize` is the camera's viewport in real pixels.
    void Begin(const Matrix4& worldToClip, Vector2 pixelSize);

    // The space of the shapes that follow.
    void SetTransform(const Matrix4& localToWorld);

    // Cuts the shapes that follow to a rectangle of world x and y, within any that is already pushed. It costs no
    // batch.
    void PushClip(const Rect& worldArea);
    void PopClip();
    void PopAllClips() { _clips.clear(); }

    void AddQuad(const Paint& paint, const Rect& area, const Rect& uv, const Color& tint);
    // Drawn as a fan around the first corner.
    void AddPolygon(const Paint& paint, std::span<const Corner> corners);

    // Where a point of the current space lands, in real pixels of the viewport.
    Vector2 ToPixels(const Vector3& localPoint) const;

    // What follows is for the graphics device.
    struct Vertex
    {
        Vector4 Position; // in clip space
        Vector2 Uv;
        Vector2 Edge;
        std::array<std::uint8_t, 4> Tint; // premultiplied
    };
    struct Batch
    {
        Paint::State State;
        std::size_t FirstIndex = 0;
        std::size_t IndexCount = 0;
    };

    // Forms the batches, once every shape is added.
    void Finish();
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _batchedIndices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    // Shapes that were added one after another with the same state.
    struct Run
    {
        Batch Shapes;
        Rect Bounds; // in clip space, from -1 to 1
        std::size_t BatchNumber = 0;
    };

    void AddClipped(const Paint& paint, std::span<const Corner> corners);
    void Emit(const Paint& paint, std::span<const Corner> corners, const Matrix4& toClip);
    std::size_t BatchFor(std::size_t runNumber);

    Matrix4 _worldToClip{1};
    Matrix4 _localToWorld{1};
    Matrix4 _localToClip{1};
    Vector2 _pixelSize{1, 1};
    std::vector<Rect> _clips;

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    std::vector<std::uint32_t> _batchedIndices;
    std::vector<Batch> _batches;
    std::size_t _earliestOpenBatch = 0;
    std::vector<Corner> _clipped; // these two are kept only for their memory
    std::vector<Corner> _spare;
};
}
