#include "engine/render/Programs.h"

#include "utility/Errors.h"

#include <GLES3/gl3.h>

namespace Engine
{
namespace
{
// Pictures are uploaded with their top row first, so v is turned over here.
constexpr const char* Vertex = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec2 cornerEdge;
layout(location = 3) in vec4 cornerTint;
uniform vec4 secondPlacement;
out vec2 uv;
out vec2 secondUv;
flat out vec2 edge;
out vec4 tint;
void main()
{
    gl_Position = position;
    vec2 second = cornerUv * secondPlacement.xy + secondPlacement.zw;
    uv = vec2(cornerUv.x, 1.0 - cornerUv.y);
    secondUv = vec2(second.x, 1.0 - second.y);
    edge = cornerEdge;
    tint = cornerTint;
}
)";

constexpr const char* FragmentHeader = R"(#version 300 es
precision highp float;
uniform sampler2D mainTexture;
uniform sampler2D secondTexture;
uniform vec4 values;
in vec2 uv;
in vec2 secondUv;
flat in vec2 edge;
in vec4 tint;
out vec4 result;
)";

// Blending two mipmaps would double the cost, so the nearest is taken. The bias keeps to the sharper one until it is
// drawn at less than half its size.
constexpr const char* SampleMipmapped = "vec4 texel = texture(mainTexture, uv, -0.6);";
constexpr const char* SampleFlat = "vec4 texel = texture(mainTexture, uv);";
// The glyphs' texture holds only as many of the atlas's rows as are in use, and values.y scales v to them.
constexpr const char* SampleGlyphs = "vec4 texel = texture(mainTexture, vec2(uv.x, uv.y * values.y));";

const char* BodyOf(Program program)
{
    switch (program)
    {
    case Program::CrossFade: return "result = mix(texel, texture(secondTexture, secondUv), values.x) * tint;";
    case Program::Text: return "result = tint * clamp(texel.r * edge.x + edge.y, 0.0, 1.0);";
    case Program::ColorFix:
        return R"(
            vec3 color = (texel.rgb - 0.5 * texel.a) * 2.0 * values.x + 0.5 * texel.a;
            color += (2.0 * values.y - 1.0) * texel.a;
            color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, 2.0 * values.z);
            result = vec4(clamp(color, 0.0, texel.a), texel.a) * values.w * tint;)";
    case Program::Plain: break;
    }
    return "result = texel * tint;";
}
}

std::string VertexShaderSource()
{
    return Vertex;
}

std::string FragmentShaderSource(Program program, bool mipmapped)
{
    const char* sample = mipmapped ? SampleMipmapped : program == Program::Text ? SampleGlyphs : SampleFlat;
    return std::string(FragmentHeader) + "void main() {" + sample + BodyOf(program) + "}";
}

namespace
{
void AttachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}
}

unsigned BuildProgram(const std::string& vertex, const std::string& fragment)
{
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, vertex);
    AttachShader(program, GL_FRAGMENT_SHADER, fragment);
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char reason[512] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        glDeleteProgram(program);
        throw Utility::InvalidOperationException(std::string("Cannot build a shader: ") + reason);
    }
    return program;
}
}
