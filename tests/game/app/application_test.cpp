/*
 * Runs the game in two ways: inside the test process, through Application, and as a separate
 * program watched from outside. The in-process test queues a close request, calls Init and then
 * examines the kernel's children. The Program tests start the program with its output going to
 * scratch files, look for its window where one should appear, ask it to end, and compare exit
 * status, window size and error text. Where another kind of screen is needed, a PrivateServer is
 * started first and the program is pointed at its display. Loops finish one program before
 * starting the next, because the passes share the same output paths.
 */
#include "game/app/application.h"

#include <SDL/SDL.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "tests/game/app/program_run.h"
#include "tests/game/app/program_window.h"
#include "tests/game/app/x_user.h"
#include "tests/support/test_window.h"

namespace {

// Where a player starts the game: beside its data files.
std::string GameDirectory()
{
    return SourcePath("data");
}

// Init does not return until the game has ended, so the close request is queued before the call
// and the kernel's tree is examined after it.
TEST(Application, InitBuildsTheKernelTreeAndEndsWhenTheWindowIsClosed)
{
    ASSERT_EQ(chdir(GameDirectory().c_str()), 0);
    // SDL's event queue runs only once video is initialised; a request pushed earlier would be
    // refused.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // One close request, waiting in the queue for the first update pass,
    // where the new window's own events (an expose among them) join it.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    // Should it be lost, the game would run on: after a while it is asked
    // again, so that the test ends and reports it.
    std::atomic<bool> ended(false);
    std::atomic<bool> lost(false);
    // The thread uses ended, lost and quit by reference and must be joined before they go out of
    // scope; destroying a joinable std::thread also ends the process. So no ASSERT, which returns
    // from the test at once, may stand between here and the join.
    std::thread user([&ended, &lost, &quit] {
        for (Uint32 start = SDL_GetTicks(); !ended; SDL_Delay(50)) {
            // The unsigned subtraction stays right when the tick counter wraps: start 4294967290
            // and now 10 give 16. Past 30000 ms the request is pushed again about every 50 ms
            // until Init returns.
            if (SDL_GetTicks() - start > 30000) {
                lost = true;
                SDL_PushEvent(&quit);
            }
        }
    });

    Application* application = new Application;
    Pointer<Application> held(application);
    bool ran = application->Init();
    // Without this the thread's loop would not end and join would wait for ever.
    ended = true;
    user.join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(lost) << "the close request was lost";

    Pointer<Kernel> kernel = application->GetKernel();
    ASSERT_TRUE(kernel);
    const std::vector<Child>& children = kernel->GetChildren();
    // ASSERT rather than EXPECT, because the lines below index three children.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_NE(dynamic_cast<SDLInput*>(static_cast<EventCatcher*>(children[0].GetCatcher())), nullptr);
    EXPECT_NE(dynamic_cast<GLRender*>(static_cast<EventCatcher*>(children[1].GetCatcher())), nullptr);
    EXPECT_EQ(static_cast<EventCatcher*>(children[2].GetCatcher()), application);
    // Both arrays follow the order of the children checked above: input, renderer, application.
    const int masks[] = {INPUT_TASK_MASK, RENDERER_MASK, APPLICATION_MASK};
    const int priorities[] = {INPUT_TASK_PRIORITY, RENDERER_PRIORITY, APPLICATION_PRIORITY};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i].GetMask(), masks[i]) << "child " << i;
        EXPECT_EQ(children[i].GetPriority(), priorities[i]) << "child " << i;
    }

    char* caption = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&caption, &icon);
    EXPECT_STREQ(caption, "Quarn Application");

    MMObject::CollectAll();
}

// Gives a test a scratch directory of its own for the program's stdout and stderr. A test that
// puts anything else in there has to remove it again, since TearDown deletes just those two files
// and rmdir refuses a directory that is not empty.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char dir[] = "/tmp/quellmark-test.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        scratch = dir;
    }

    void TearDown() override
    {
        unlink(OutPath().c_str());
        unlink(ErrPath().c_str());
        rmdir(scratch.c_str());
    }

    std::string OutPath() const { return scratch + "/out"; }
    std::string ErrPath() const { return scratch + "/err"; }

    std::string scratch;
};

TEST_F(Program, ShowsItsWindowWithItsIconAndEndsWithStatusZeroWhenClosed)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr);
    pid_t pid = StartProgram(OutPath(), ErrPath());
    ASSERT_GT(pid, 0);
    unsigned long window = FindProgramWindow(pid, "Quarn Application", 20000);
    // FAIL returns from the test at once, so the program is dealt with before it.
    if (window == 0) {
        FinishProgram(pid, 0);
        FAIL() << "no window titled Quarn Application; stderr:\n" << FileText(ErrPath());
    }
    // The menu's picture, for task switchers and title bars: an opaque
    // pixel at its centre, where the crest is.
    WindowIcon icon;
    // These are EXPECTs so that a wrong icon still lets the test go on to close the window and
    // wait for the program.
    EXPECT_TRUE(ReadWindowIcon(window, icon));
    EXPECT_TRUE(icon.hinted);
    EXPECT_EQ(icon.width, 64u);
    EXPECT_EQ(icon.height, 64u);
    // The top byte is the pixel's alpha: 0xFF203040 shifted right by 24 leaves 0xFF, fully opaque.
    EXPECT_EQ(icon.centre >> 24, 0xFFu);
    EXPECT_TRUE(SendDeleteWindow(window));
    int status = FinishProgram(pid, 30000);
    EXPECT_EQ(status, 0) << FileText(ErrPath());
}

TEST_F(Program, WithoutADisplayEndsWithStatusOneAndLeavesTheTerminalAlone)
{
    // Both variables matter: DISPLAY names the X server, and SDL_VIDEODRIVER could choose a driver
    // that needs no X server at all.
    pid_t pid = StartProgram(OutPath(), ErrPath(), {"DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(FinishProgram(pid, 20000), 1);
    std::string out = FileText(OutPath());
    std::string err = FileText(ErrPath());
    // The whole of stderr is compared, so one more line of output, or the same lines in another
    // order, fails the test.
    EXPECT_EQ(err,
        "SDL_Init() failed. SDL Error: No available video device\n"
        "There is no X display: start the game from the desktop, or set DISPLAY to a running X server.\n"
        "Error sending openwindow event\n");
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no terminal control sequences";
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "no terminal control sequences";
}

// Ctrl-C in the terminal and the terminal closed are a user's ways of
// stopping a program, not crashes.
TEST_F(Program, AnInterruptOrAHangupEndsTheGameQuietlyWithStatusZero)
{
    for (int signalNumber : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        pid_t pid = StartProgram(OutPath(), ErrPath());
        ASSERT_GT(pid, 0);
        // The signal is sent only once the window is there, so it meets a running game and not one
        // still starting.
        if (FindProgramWindow(pid, "Quarn Application", 20000) == 0) {
            FinishProgram(pid, 0);
            FAIL() << "no window; stderr:\n" << FileText(ErrPath());
        }
        ASSERT_EQ(kill(pid, signalNumber), 0);
        EXPECT_EQ(FinishProgram(pid, 30000), 0);
        std::string err = FileText(ErrPath());
        EXPECT_EQ(err.find("Caught signal"), std::string::npos) << err;
    }
}

// An X server of its own without OpenGL (no GLX extension), as on a
// machine without Mesa's drivers: the game says what to install.
// An X server of the test's own, with the options given, for as long as
// the object lives.
class PrivateServer {
public:
    // Forks and runs Xvfb, then waits for it to name the display it chose. When the pipe or the
    // fork fails, pid stays at or becomes -1 and the display's name stays empty, which is what
    // callers test.
    explicit PrivateServer(std::vector<const char*> options)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            // Has to stay alive until execvp, because argv holds a pointer into it.
            std::string fd = std::to_string(ready[1]);
            // Xvfb picks a free display itself and writes its number to this descriptor, so no
            // number is fixed here that another server might hold. With -noreset it does not reset
            // when its last client disconnects.
            std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset"};
            argv.insert(argv.end(), options.begin(), options.end());
            // execvp finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(argv.data()));
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process, which exit would run and flush a second time.
            _exit(127);
        }
        // The parent's copy of the writing end must be closed: as long as it is open, read would
        // not see the end of the pipe and would block for ever if the server died.
        close(ready[1]);
        // The server writes its display's number and a line feed once it runs.
        std::string number;
        char c;
        // Reads byte by byte up to the line feed: "57" and a line feed give the display ":57". A
        // child that ends without writing closes the pipe, and the number stays empty.
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            display = ":" + number;
    }
    ~PrivateServer()
    {
        // The test for a positive pid is essential: kill with -1 would signal all the processes
        // this user may signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaps the child, so that it is gone before the destructor returns and leaves no
            // zombie.
            waitpid(pid, nullptr, 0);
        }
    }
    // Empty when the server did not start.
    const std::string& GetDisplay() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

TEST_F(Program, WithoutOpenGLEndsWithStatusOneAndSaysWhatToInstall)
{
    // The two options turn the server's GLX extension off.
    PrivateServer server({"-extension", "GLX"});
    ASSERT_FALSE(server.GetDisplay().empty()) << "no X server";
    pid_t pid = StartProgram(OutPath(), ErrPath(), {"SDL_VIDEODRIVER"}, {{"DISPLAY", server.GetDisplay()}});
    ASSERT_GT(pid, 0);
    int status = FinishProgram(pid, 20000);
    EXPECT_EQ(status, 1);
    std::string err = FileText(ErrPath());
    // Searched for rather than compared whole, so other output may stand before or after these
    // lines.
    EXPECT_NE(err.find("SDL_SetVideoMode() Failed. SDL_Error: Couldn't find matching GLX visual\n"
                       "The display has no OpenGL: install the Mesa drivers (Debian's package libgl1-mesa-dri).\n"
                       "Error sending openwindow event\n"),
              std::string::npos)
        << err;
}

// On a screen that cannot hold 800 by 600, the window opens as large as
// the screen holds, in the picture's shape.
TEST_F(Program, OnAScreenSmallerThanItsWindowOpensAsLargeAsFitsInTheSameShape)
{
    // The expected sizes keep 800 to 600, that is 4 to 3. On 1280x400 the height limits: 400 * 4 /
    // 3 = 533.3, cut to 533. On 700x700 the width limits: 700 * 3 / 4 = 525.
    const struct {
        const char* screen;
        int width, height;
    } cases[] = {
        {"640x480x24", 640, 480},
        {"1280x400x24", 533, 400},
        {"700x700x24", 700, 525},
    };
    const char* testDisplay = getenv("DISPLAY");
    ASSERT_NE(testDisplay, nullptr);
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string ownDisplay = testDisplay;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        PrivateServer server({"-screen", "0", c.screen});
        ASSERT_FALSE(server.GetDisplay().empty()) << "no X server";
        pid_t pid = StartProgram(OutPath(), ErrPath(), {"SDL_VIDEODRIVER"}, {{"DISPLAY", server.GetDisplay()}});
        ASSERT_GT(pid, 0);
        // The tools below reach the display that DISPLAY names.
        setenv("DISPLAY", server.GetDisplay().c_str(), 1);
        unsigned long window = FindProgramWindow(pid, "Quarn Application", 20000);
        ScreenPlace place;
        // The results are only stored here, so that DISPLAY is put back before a failure can
        // return from the test. Without a window neither tool is called.
        bool placed = window != 0 && PlaceOnScreen(window, place);
        bool closed = window != 0 && SendDeleteWindow(window);
        setenv("DISPLAY", ownDisplay.c_str(), 1);
        if (!placed) {
            FinishProgram(pid, 0);
            FAIL() << "no window; stderr:\n" << FileText(ErrPath());
        }
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
        EXPECT_TRUE(closed);
        EXPECT_EQ(FinishProgram(pid, 30000), 0) << FileText(ErrPath());
    }
}

// A copy of the game's data with one file damaged or missing: the game
// ends at once, says which file, and does not claim it loaded.
TEST_F(Program, WithoutItsFontOrConfigurationEndsWithStatusOneAndNamesTheFile)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string missingFont = "/usr/share/fonts/truetype/dejavu/NoSuchFace.ttf";
    const struct {
        const char* what;
        bool removeConfiguration;
        std::string message;
    } cases[] = {
        {"font", false,
         "Cannot load the font '" + missingFont + "' (install the Debian package fonts-dejavu-core)\n"},
        {"configuration", true, "Cannot open GUI configuration file 'gui.conf'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = scratch + "/data";
        // The old copy is removed first: cp -r into an existing directory would put the new one at
        // data/data and leave the damaged files in use.
        ASSERT_EQ(system(("rm -rf '" + data + "' && cp -r '" + GameDirectory() + "' '" + data + "'").c_str()), 0);
        std::string conf = data + "/gui.conf";
        if (c.removeConfiguration) {
            ASSERT_EQ(unlink(conf.c_str()), 0);
        } else {
            std::string text = FileText(conf);
            // Should gui.conf name another font, the test stops here; replace would throw on a
            // position of npos.
            ASSERT_NE(text.find(font), std::string::npos);
            text.replace(text.find(font), font.size(), missingFont);
            FILE* out = fopen(conf.c_str(), "w");
            ASSERT_NE(out, nullptr);
            fputs(text.c_str(), out);
            // Writes the buffered text out before the program starts and reads the file.
            fclose(out);
        }
        pid_t pid = StartProgram(OutPath(), ErrPath(), {"SDL_VIDEODRIVER"}, {{"QUELLMARK_DATA", data}});
        ASSERT_GT(pid, 0);
        EXPECT_EQ(FinishProgram(pid, 20000), 1);
        std::string err = FileText(ErrPath());
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("Loaded."), std::string::npos) << err;
        EXPECT_EQ(err.find("Assert failed"), std::string::npos) << err;
        ASSERT_EQ(system(("rm -rf '" + data + "'").c_str()), 0);
    }
}

} // namespace

// A file that cannot be read in full counts for nothing: with a good width of 1024 and a bad
// height the window still opens at 800 by 600. The oversized case needs a test screen 1920 pixels
// wide: 4000 by 1000 shrinks by 0.48 to 1920 by 480.
TEST_F(Program, OpensAtTheSizeKeptForItAndLeavesADamagedSettingsFileAsItIs)
{
    const struct {
        const char* what;
        // The settings file's text; none for no file.
        const char* kept;
        int width, height;
        bool complains;
    } cases[] = {
        {"nothing kept", nullptr, 800, 600, false},
        {"a size kept", "quellmark-window 1\nwidth 1024\nheight 768\n", 1024, 768, false},
        {"a size the screen cannot hold", "quellmark-window 1\nwidth 4000\nheight 1000\n", 1920, 480, false},
        {"a damaged file", "quellmark-window 1\nwidth 1024\nheight lots\n", 800, 600, true},
        {"another game's file", "quellmark-reign 1\nwidth 1024\nheight 768\n", 800, 600, true},
    };
    const std::string config = scratch + "/config", file = config + "/quellmark/window";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(system(("rm -rf '" + config + "' && mkdir -p '" + config + "/quellmark'").c_str()), 0);
        if (c.kept)
            std::ofstream(file) << c.kept;
        pid_t pid = StartProgram(OutPath(), ErrPath(), {"SDL_VIDEODRIVER"}, {{"XDG_CONFIG_HOME", config}});
        ASSERT_GT(pid, 0);
        unsigned long window = FindProgramWindow(pid, "Quarn Application", 20000);
        if (window == 0) {
            FinishProgram(pid, 0);
            FAIL() << "no window; stderr:\n" << FileText(ErrPath());
        }
        ScreenPlace place;
        EXPECT_TRUE(PlaceOnScreen(window, place));
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
        EXPECT_TRUE(SendDeleteWindow(window));
        EXPECT_EQ(FinishProgram(pid, 30000), 0) << FileText(ErrPath());
        std::string err = FileText(ErrPath());
        // Compared with a bool, so the complaint must appear for the damaged files and must be
        // absent for the others.
        EXPECT_EQ(err.find("The window settings " + file + " are damaged") != std::string::npos, c.complains) << err;
        // Read after the program has ended, so a write on closing would show too. For the
        // oversized case this means that the reduced size does not replace the kept one.
        if (c.kept) {
            EXPECT_EQ(FileText(file), c.kept) << "the file is left as it was";
        }
    }
    // TearDown's rmdir needs the scratch directory empty.
    ASSERT_EQ(system(("rm -rf '" + config + "'").c_str()), 0);
}
