// What this machine needs for a frame with none of our code in it: three blended layers over the whole screen and 400
// quads, at 540 x 960. The game's own frames are judged against it.
#include "engine/platform/Window.h"
#include "tools/bench/Benchmark.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace Bench
{
namespace
{
constexpr glm::ivec2 WindowSize{540, 960};
constexpr float QuadPixels = 48;
constexpr int TextureSize = 512;

// Each corner is one vec4: the position in clip space in xy, the texture coordinates in zw.
constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec4 corner;
out vec2 uv;
void main() { gl_Position = vec4(corner.xy, 0.0, 1.0); uv = corner.zw; })";

constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })";

// Compiling and linking are not checked here. If either fails, glUseProgram raises an error, which
// the glGetError at the end of MeasureFrameFloor picks up.
void UseProgram()
{
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : {std::pair(GL_VERTEX_SHADER, VertexShader), {GL_FRAGMENT_SHADER, FragmentShader}})
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
}

void UseHalfClearTexture()
{
    const std::vector<std::uint8_t> bytes(4 * TextureSize * TextureSize, 128);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TextureSize, TextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // The default filter expects mipmaps. With only level 0 uploaded, the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    // The colour counts as already multiplied by alpha, hence GL_ONE. Each layer adds 128/255 and
    // keeps about half of what lies below, so no layer hides another.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

std::vector<glm::vec4> Corners()
{
    std::vector<glm::vec4> corners;
    const auto addQuad = [&](glm::vec2 min, glm::vec2 size) {
        // Two triangles per quad. Clip space is 2 wide, so halving the size gives a full-screen
        // quad coordinates from 0 to 1.
        for (const glm::vec2 unit : {glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
            corners.emplace_back(min + unit * size, unit * size / 2.0f);
    };
    for (int layer = 0; layer < 3; ++layer)
        addQuad({-1, -1}, {2, 2});
    // A grid of 20 by 20 that overlaps but stays on screen: the last column starts at 19 * 0.095 -
    // 1 = 0.805 and is 96 / 540 = 0.178 wide, ending at 0.983.
    for (int number = 0; number < 400; ++number)
        addQuad(glm::vec2(number % 20, number / 20) * 0.095f - 1.0f, 2 * QuadPixels / glm::vec2(WindowSize));
    return corners;
}

void MeasureFrameFloor()
{
    const Engine::Window window({.Mode = Engine::Window::Mode::Offscreen, .Size = WindowSize});
    UseProgram();
    UseHalfClearTexture();
    const std::vector<glm::vec4> corners = Corners();
    // No buffer is bound, so OpenGL reads straight from this vector at each draw; it has to live
    // and stay unchanged until the last one.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners.data());
    glEnableVertexAttribArray(0);

    const double frame = MedianMilliseconds(200, [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners.size()));
        // Waits for the drawing to finish; otherwise only the submission would be timed.
        glFinish();
    });
    if (glGetError() != GL_NO_ERROR)
        throw std::runtime_error("OpenGL refused the frame");
    Report("frame_floor_ms", frame, "ms");
}

const Benchmark FrameFloor({"frame_floor_ms"}, MeasureFrameFloor);
}
}
