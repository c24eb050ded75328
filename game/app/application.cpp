/*
 * Creates the kernel, makes the input and the renderer on it, adds the application as a child and
 * runs the main loop.
 */
#include "game/app/application.h"

#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"

Application::Application()
    : EventCatcher(), kernel(), player(nullptr), countries(), date(nullptr), newspaper(nullptr), lastKeyboard(),
      frameCount(0), msSinceStep(0)
{
    TraceScope scope("App", "Application");
}

bool Application::Init()
{
    TraceScope scope("App", "Init");
    InstallSignalHandlers();
    // Must come first: both constructors and AddChild below use it.
    kernel = new Kernel;
    new SDLInput(kernel, false);
    new GLRender(kernel);
    kernel->AddChild(this, APPLICATION_MASK, APPLICATION_PRIORITY);
    return kernel->MainLoop();
}

Pointer<Kernel> Application::GetKernel() const
{
    TraceScope scope("App", "GetKernel");
    return kernel;
}
