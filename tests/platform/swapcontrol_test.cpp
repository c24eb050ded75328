/*
 * Checks that the renderer requests a swap interval of 1 before its window exists, by defining
 * SDL_GL_SetAttribute in the executable, where the dynamic linker finds it ahead of SDL's own;
 * each call is recorded and then forwarded.
 */
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <vector>

#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"

namespace {

struct Request {
    SDL_GLattr attribute;
    int value;
    bool windowOpen;
};
std::vector<Request> requests;

}

// Every attribute request of this test executable passes through here on its
// way to SDL, so the test sees what the renderer asks for and when.
extern "C" int SDL_GL_SetAttribute(SDL_GLattr attribute, int value)
{
    requests.push_back({attribute, value, SDL_GetVideoSurface() != nullptr});
    using Real = int (*)(SDL_GLattr, int);
    // RTLD_NEXT skips this definition and finds SDL's; a default lookup could return this same
    // function, which would then call itself without end.
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_GL_SetAttribute"));
    return real(attribute, value);
}

namespace {

TEST(SwapControl, TheWindowAsksBeforeItOpensForSwapsThatWaitForTheRefresh)
{
    Pointer<Kernel> kernel = new Kernel;
    SDLInput* input = new SDLInput(kernel, false);
    GLRender* renderer = new GLRender(kernel);
    ASSERT_TRUE(input->Init());
    // Drops whatever set-up recorded, so that the loop below judges only OpenWindow's requests.
    requests.clear();
    ASSERT_TRUE(renderer->OpenWindow("Quarn Application", 800, 600, 24, false));
    bool asked = false;
    for (const Request& r : requests) {
        if (r.attribute == SDL_GL_SWAP_CONTROL) {
            asked = true;
            EXPECT_EQ(r.value, 1);
            EXPECT_FALSE(r.windowOpen) << "SDL reads the attributes when the window opens";
        }
    }
    EXPECT_TRUE(asked);
    kernel = Pointer<Kernel>();
    MMObject::CollectAll();
}

}
