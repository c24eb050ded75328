#include "game/app/application.h"

#include <GL/gl.h>
#include <cstdlib>
#include <ctime>

#include "engine/glwidget/glwidget.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/namegenerator.h"
#include "game/sim/newspaper.h"
#include "game/sim/random.h"
#include "game/sim/reignreport.h"

namespace {

const char* const playerName = "Quellmark";
const int playerPopulation = 38685;
const char* const startDate = "1358/05/16 00:00:00";
const int escapeKey = 27;
const int spaceKey = 32;
const char* const helpFile = "help.txt";

// Country names: "sch" or "thr" or a consonant, a vowel, a hard middle, a
// vowel sound, a closing consonant.
const int countryPattern[] = {0x4230, 0x80000, 0x2020000, 0x1C0000, 0x2000008, 0};

// The sliders of a new game: nothing to trade, normal rations, about a
// quarter farmers, half butchers and a few educators.
struct StartLevel {
    const char* tag;
    float level;
};
const StartLevel startLevels[] = {
    {"stockbuy", 0},   {"grainbuy", 0},    {"finebuy", 0},      {"lration", 0.5f}, {"gration", 0.5f},
    {"farmers", 0.251f}, {"butchers", 0.501f}, {"educators", 0.01f}, {"warriors", 0},  {"doctors", 0},
};

}

bool Application::GotEvent(Event event)
{
    TraceScope scope("App", "GotEvent");
    switch (event.type) {
    case EVENT_LOAD_GRAPHICS:
        glClearColor(0, 0, 0, 0);
        GLWidget::StartGUI("my.gui.debug");
        help.Read(helpFile);
        return true;
    case EVENT_INITIAL_SETUP:
        return NewGame();
    case EVENT_UPDATE: {
        if (Update(event.update.elapsed))
            return true;
        ASSERT(kernel);
        Event quit;
        quit.type = EVENT_QUIT;
        kernel->SendEvent(Pointer<EventCatcher>(), quit);
        return false;
    }
    case EVENT_RENDER: {
        Event after;
        after.type = EVENT_AFTER_RENDER;
        Render();
        ASSERT(kernel);
        return kernel->SendEvent(Pointer<EventCatcher>(this), after);
    }
    case EVENT_MOUSE:
        GLWidget::MouseMoveWidgets(Vector(static_cast<float>(event.mouse.x), static_cast<float>(event.mouse.y), 0, 1));
        GLWidget::MouseClickWidgets(event.mouse.left, event.mouse.middle, event.mouse.right);
        return true;
    case EVENT_KEYBOARD: {
        // Only the press toggles: a held space key's repeats would flicker.
        bool spacePressed = event.keyboard.down[spaceKey] && !lastKeyboard.down[spaceKey];
        lastKeyboard = event.keyboard;
        if (event.keyboard.down[escapeKey])
            return false;
        if (spacePressed)
            clock.SetPaused(!clock.GetPaused());
        GLWidget::TextKeyPressWidgets(lastKeyboard.fired);
        return true;
    }
    case EVENT_RELEASE_RESOURCES:
        Quit();
        FreeWorld();
        return true;
    default:
        return true;
    }
}

bool Application::NewGame()
{
    TraceScope scope("App", "NewGame");
    srand(static_cast<unsigned>(time(0)));
    date = new Date(startDate);
    player = new Country(playerName, playerPopulation);
    newspaper = new Newspaper(player);
    report = new ReignReport(*player);
    noticesShown = static_cast<size_t>(-1);
    StartHistory();
    NameGenerator names(countryPattern);
    GLWidget* countrySelect = GLWidget::GetByTag("countrysel", true);
    for (int i = 0; i < OTHER_COUNTRIES; ++i) {
        std::string name = names.Generate();
        countries[i] = new Country(name, UniformWhole(20000, 50000));
        countrySelect->SetItemText(i, name);
    }
    player->SetFineTrader(countries[0], true);
    player->SetFineTrader(countries[2], true);
    player->SetFineTrader(countries[5], true);
    GLWidget::GetByTag("newspaper", true)->SetText(player->GetName() + " Newspaper");
    for (const StartLevel& start : startLevels)
        GLWidget::GetByTag(start.tag, true)->SetLevel(start.level);
    // No rate until the first second has been measured.
    GLWidget* fps = GLWidget::GetByTag("fps", false);
    if (fps)
        fps->SetText("FPS: ");
    return true;
}

void Application::FreeWorld()
{
    TraceScope scope("App", "FreeWorld");
    delete date;
    date = nullptr;
    delete player;
    player = nullptr;
    delete newspaper;
    newspaper = nullptr;
    delete report;
    report = nullptr;
    for (Country*& country : countries) {
        delete country;
        country = nullptr;
    }
    selected = nullptr;
}

// A frame is the window cleared to the clear colour and the GUI drawn over
// it: one drawn from the same clear colour and GUI look as the last picture
// comes out the same, so that picture is shown again instead. On this
// software renderer that makes a frame in which nothing changed cost little
// more than the swap.
bool Application::Render()
{
    TraceScope scope("App", "Render");
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    std::string cleared(reinterpret_cast<const char*>(clearColour), sizeof clearColour);
    std::string look = cleared + GLWidget::GetLook();
    // A frame nobody would see, or one the window shows already, is neither
    // drawn nor shown.
    ASSERT(kernel);
    bool wanted = kernel->WantsFrame(look);
    if (wanted)
        frameCount += 1;
    bool shown = !wanted || frameImage.Show(look);
    if (!shown)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glClearColor(0, 0, 0.8f, 1);
    if (shown)
        return true;
    GLWidget::RenderWidgets();
    frameImage.Keep(cleared + GLWidget::GetLook());
    return true;
}

bool Application::Quit()
{
    TraceScope scope("App", "Quit");
    GLWidget::Quit();
    return true;
}
