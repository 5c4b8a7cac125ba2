/*
 * Saves linked OpenGL programs to a folder and loads them again by their shader sources, where 0
 * stands for a program that the cache cannot give. The window is there for its graphics context,
 * which building, saving and loading programs need. Each test works in a folder named by the
 * process, so that test runs side by side do not meet, and the fixture removes it at the end.
 */
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Window.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Programs.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace Engine
{
namespace
{
namespace fs = std::filesystem;

class ProgramCacheTest : public testing::Test
{
protected:
    ~ProgramCacheTest() override { fs::remove_all(_folder); }

    static GLuint Built(const std::string& fragment) { return BuildProgram(VertexShaderSource(), fragment); }

    static bool Links(GLuint program)
    {
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        return linked == GL_TRUE;
    }

    fs::path OnlyFile() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(_folder))
            files.push_back(entry.path());
        // An empty path stands for no file as well as for several, so a test can check for exactly
        // one with a single assertion.
        return files.size() == 1 ? files[0] : fs::path();
    }

    Window _window{{.Mode = Window::Mode::Offscreen, .Size = {100, 100}}};
    const fs::path _folder = fs::temp_directory_path() / ("ionweave-programs-" + std::to_string(getpid()));
    const std::string _vertex = VertexShaderSource();
    const std::string _plain = FragmentShaderSource(Program::Plain, false);
    const std::string _text = FragmentShaderSource(Program::Text, false);
};

TEST_F(ProgramCacheTest, AProgramKeptIsReadBackForItsOwnSourcesOnly)
{
    const ProgramCache cache(_folder);
    EXPECT_EQ(cache.Load(_vertex, _plain), 0u);
    // The same sources gave 0 just before, so what is loaded next can only come from this save.
    cache.Save(_vertex, _plain, Built(_plain));

    const GLuint loaded = cache.Load(_vertex, _plain);
    ASSERT_NE(loaded, 0u);
    EXPECT_TRUE(Links(loaded));
    // A linked program could still be the wrong one, so an attribute of the vertex shader is
    // looked up as well.
    EXPECT_GE(glGetAttribLocation(loaded, "cornerTint"), 0);
    EXPECT_EQ(cache.Load(_vertex, _text), 0u);
}

TEST_F(ProgramCacheTest, ADamagedFileIsRefusedAndKeptAnewAndNoFolderKeepsNothing)
{
    const ProgramCache cache(_folder);
    cache.Save(_vertex, _plain, Built(_plain));
    // The file is found while it is the only one; the second save below adds another beside it.
    const fs::path file = OnlyFile();
    ASSERT_FALSE(file.empty());
    const std::string good = *ReadFileIfPresent(file);
    // A sound program, but another one: read back in its place, it would draw every text as blocks.
    cache.Save(_vertex, _text, Built(_text));
    std::string another;
    for (const auto& entry : fs::directory_iterator(_folder))
        if (entry.path() != file)
            another = *ReadFileIfPresent(entry.path());
    ASSERT_FALSE(another.empty());

    const std::string damages[] = {"", "IWPROG1\n", good.substr(0, good.size() / 2), "something else entirely",
                                   // The header whole, with the program's own key, and the driver's bytes spoilt.
                                   good.substr(0, 20) + std::string(good.size() - 20, '\x5a'), another};
    for (const std::string& damage : damages)
    {
        // Each damage replaces the whole file, so no case depends on the one before.
        ReplaceFile(file, damage);
        EXPECT_EQ(cache.Load(_vertex, _plain), 0u) << damage.size() << " bytes";
    }
    // A refused file must not block its place: a new save has to make it loadable again.
    cache.Save(_vertex, _plain, Built(_plain));
    EXPECT_NE(cache.Load(_vertex, _plain), 0u);

    const ProgramCache none({});
    none.Save(_vertex, _plain, Built(_plain));
    EXPECT_EQ(none.Load(_vertex, _plain), 0u);
    // A folder that cannot be made, because a file stands in its way.
    const ProgramCache blocked(file / "programs");
    // Saving has to fail quietly here, since an exception would fail the test.
    blocked.Save(_vertex, _plain, Built(_plain));
    EXPECT_EQ(blocked.Load(_vertex, _plain), 0u);
}
}
}
