#include "game/app/application.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/guicontext.h"
#include "engine/graphics/texturedata.h"
#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "game/app/screentext.h"
#include "game/sim/chronicle.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/namegenerator.h"
#include "game/sim/newspaper.h"
#include "game/sim/random.h"
#include "game/sim/reignreport.h"

namespace {

const char* const playerName = "Quellmark";
const int playerPopulation = 38685;
const char* const startDate = "1358/05/16 00:00:00";
const int escapeKey = 27;
const char* const helpFile = "help.txt";
const char* const iconFile = "quellmark.png";
const char* const ReignOver = "the end";

// Country names: "sch" or "thr" or a consonant, a vowel, a hard middle, a
// vowel sound, a closing consonant.
const int countryPattern[] = {0x4230, 0x80000, 0x2020000, 0x1C0000, 0x2000008, 0};

}

Application::Application()
    : EventCatcher(), kernel(), player(nullptr), countries(), date(nullptr), newspaper(nullptr), msSinceStep(0)
{
    TraceScope scope("App", "Application");
}

bool Application::Init()
{
    TraceScope scope("App", "Init");
    InstallSignalHandlers();
    kernel = new Kernel;
    new SDLInput(kernel, false);
    GLRender* window = new GLRender(kernel);
    SetIcon(*window);
    int width = 0, height = 0;
    if (windowSettings.Read(width, height))
        window->SetChosenSize(width, height);
    kernel->AddChild(this, APPLICATION_MASK, APPLICATION_PRIORITY);
    return kernel->MainLoop();
}

// The icon the menu shows, drawn by the same program; without it the
// window simply has none.
void Application::SetIcon(GLRender& render)
{
    TraceScope scope("App", "SetIcon");
    TextureData image;
    if (!image.Load(iconFile))
        return;
    std::vector<unsigned char> rgba(static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>(std::lround(std::clamp(image.GetPixels()[i], 0.0f, 1.0f) * 255));
    render.SetIcon(image.GetWidth(), image.GetHeight(), rgba);
}

Reign Application::GetReign()
{
    TraceScope scope("App", "GetReign");
    return {player, countries, date, newspaper, report};
}

Pointer<Kernel> Application::GetKernel() const
{
    TraceScope scope("App", "GetKernel");
    return kernel;
}

bool Application::GotEvent(Event event)
{
    TraceScope scope("App", "GotEvent");
    switch (event.type) {
    case EVENT_LOAD_GRAPHICS:
        glClearColor(0, 0, 0, 0);
        // A screen without its text and knobs cannot be played: the game
        // ends at once.
        GLWidget::StartGUI("my.gui.debug");
        if (!GuiContext::Current().GetLoaded())
            return false;
        help.Read(helpFile);
        settings.Load();
        FindPanels();
        // Found among the kernel's children, as a tree built without Init
        // has it too.
        for (const Child& child : kernel->GetChildren())
            if (GLRender* found = dynamic_cast<GLRender*>(static_cast<EventCatcher*>(child.GetCatcher())))
                renderer = found;
        if (renderer) {
            // The GUI takes the scale of the picture the window opened with.
            GLWidget::FitViewport();
            fittedArea = renderer->GetArea();
            keptWidth = renderer->GetWindowedWidth();
            keptHeight = renderer->GetWindowedHeight();
        }
        timePanel.Start(settings);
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
        // The GUI measures the pointer from the picture's corner.
        GLWidget::MouseMoveWidgets(Vector(static_cast<float>(event.mouse.x - fittedArea.x),
            static_cast<float>(event.mouse.y - fittedArea.y), 0, 1));
        GLWidget::MouseClickWidgets(event.mouse.left, event.mouse.middle, event.mouse.right);
        return true;
    case EVENT_KEYBOARD:
        return HandleKeyboard(event.keyboard);
    case EVENT_RELEASE_RESOURCES:
        // Every ordinary end passes here while the world and the screen are
        // still whole: leaving loses nothing.
        if (player)
            savePanel.KeepOnExit(*this);
        Quit();
        FreeWorld();
        return true;
    default:
        return true;
    }
}

bool Application::HandleKeyboard(const KeyboardEvent& keyboard)
{
    TraceScope scope("App", "HandleKeyboard");
    if (keyboard.down[escapeKey])
        return false;
    keys.Read(keyboard, clock);
    if (keys.TakeFullscreen())
        ToggleFullscreen();
    GLWidget::TextKeyPressWidgets(keyboard.fired);
    return true;
}

bool Application::ToggleFullscreen()
{
    TraceScope scope("App", "ToggleFullscreen");
    return renderer && renderer->SetFullscreen(!renderer->GetFullscreen());
}

void Application::FitWindow()
{
    TraceScope scope("App", "FitWindow");
    if (!renderer)
        return;
    PictureArea area = renderer->GetArea();
    if (area != fittedArea) {
        GLWidget::FitViewport();
        fittedArea = area;
    }
    int width = renderer->GetWindowedWidth(), height = renderer->GetWindowedHeight();
    if (width != keptWidth || height != keptHeight) {
        windowSettings.Write(width, height);
        keptWidth = width;
        keptHeight = height;
    }
}

void Application::FindPanels()
{
    TraceScope scope("App", "FindPanels");
    exitButton = RequiredWidget("exitbut");
    timePanel.Find();
    rationsPanel.Find();
    justicePanel.Find();
    labourPanel.Find();
    tradePanel.Find();
    statePanel.Find();
    newspaperPanel.Find();
    reportPanel.Find();
    forecastPanel.Find();
    historyPanel.Find();
    savePanel.Find();
    verdictPanel.Find();
    frameRateLabel.Find();
    fullscreenPanel.Find();
    keys.Find();
    help.Find();
}

bool Application::NewGame()
{
    TraceScope scope("App", "NewGame");
    srand(static_cast<unsigned>(time(0)));
    date = new Date(startDate);
    player = new Country(playerName, playerPopulation);
    newspaper = new Newspaper(player);
    report = new ReignReport(*player);
    chronicle = new Chronicle(*player);
    alertsSeen = 0;
    verdictPanel.Start();
    forecastPanel.Start();
    reportPanel.Start();
    historyPanel.Start(*player, *report);
    NameGenerator names(countryPattern);
    for (int i = 0; i < OTHER_COUNTRIES; ++i) {
        std::string name = names.Generate();
        countries[i] = new Country(name, UniformWhole(20000, 50000));
    }
    player->SetFineTrader(countries[0], true);
    player->SetFineTrader(countries[2], true);
    player->SetFineTrader(countries[5], true);
    tradePanel.Start(countries);
    newspaperPanel.Start(*player);
    rationsPanel.Start();
    labourPanel.Start();
    frameRateLabel.Start();
    savePanel.Start();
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
    delete chronicle;
    chronicle = nullptr;
    for (Country*& country : countries) {
        delete country;
        country = nullptr;
    }
    tradePanel.End();
}

void Application::NewReign()
{
    TraceScope scope("App", "NewReign");
    FreeWorld();
    NewGame();
    firstUpdate = true;
    msSinceStep = 0;
    clock = GameClock();
}

void Application::Step(float seconds)
{
    TraceScope scope("App", "Step");
    player->Process(seconds);
    newspaper->Update(seconds);
    *date += static_cast<int>(seconds);
    const StepAccount account = player->TakeAccount();
    report->Record(*player, account, seconds, *date);
    historyPanel.Record(*player, *report);
    Judge(account, seconds);
}

void Application::Judge(const StepAccount& account, float seconds)
{
    TraceScope scope("App", "Judge");
    if (chronicle->Record(*player, account, seconds)) {
        const YearVerdict& year = chronicle->GetYears().back();
        const int points = Chronicle::Points(year);
        const Severity severity = points > 0 ? Severity::Good : points < 0 ? Severity::Warning : Severity::Plain;
        report->Note(Chronicle::YearLine(year), severity, *date);
        verdictPanel.Tell(Chronicle::YearText(year));
    }
    if (chronicle->GetEnded()) {
        report->Note("The reign is over: " + chronicle->GetEndReason(), Severity::Danger, *date);
        verdictPanel.Ask(chronicle->ClosingText(*player, *report));
        clock.Halt(ReignOver);
    }
}

bool Application::AlertHalts(bool stopping)
{
    TraceScope scope("App", "AlertHalts");
    // The end of the reign has stopped the clock for good.
    if (chronicle->GetEnded())
        return true;
    if (report->GetAlertsRaised() == alertsSeen)
        return false;
    alertsSeen = report->GetAlertsRaised();
    if (!stopping || !settings.GetAlertPause())
        return false;
    clock.Halt(report->GetLastAlert());
    return true;
}

bool Application::Update(int ms)
{
    TraceScope scope("App", "Update");
    ASSERT(player && date && newspaper);
    msSinceStep += ms;
    fullscreenPanel.Update(renderer);
    FitWindow();
    if (exitButton->BeenClicked())
        return false;
    // Before the other panels, so that they show a reign loaded at once.
    savePanel.Update(*this);
    if (verdictPanel.Update())
        NewReign();
    timePanel.Update(clock, settings);
    // Over, the reign takes no more steps: the pause stays, whatever the
    // player asks of the clock, and Next-Week asks the question again.
    if (chronicle->GetEnded() && !clock.GetPaused())
        clock.Halt(ReignOver);
    // A halt leaves the steps still due of this update untaken.
    for (int due = clock.StepsDue(msSinceStep, ms); due > 0 && !chronicle->GetEnded(); --due) {
        Step(StepSeconds());
        if (AlertHalts(clock.GetSpeed() > 1))
            break;
    }
    // Both are taken, and one week passes however both ask.
    const bool weekClicked = timePanel.WeekClicked();
    const bool weekAsked = keys.TakeWeek() || weekClicked;
    if (weekAsked && chronicle->GetEnded()) {
        verdictPanel.Ask(chronicle->ClosingText(*player, *report));
    } else if (weekAsked) {
        Step(SecondsPerWeek);
        AlertHalts(true);
    }
    timePanel.ShowPace(clock);
    rationsPanel.HandleButtons();
    justicePanel.Update(*player);
    labourPanel.Update(*player, firstUpdate);
    firstUpdate = false;
    rationsPanel.Apply(*player);
    tradePanel.Update(*player, countries, *report, *date);
    statePanel.Update(*player, *date);
    newspaperPanel.Update(*newspaper);
    reportPanel.Update(*player, *report);
    forecastPanel.Update(*player);
    historyPanel.Update();
    frameRateLabel.Update(ms);
    help.Show();
    GLWidget::UpdateWidgets(ms);
    // The loop rests between passes: the next step and the next rate are
    // due by themselves, without input.
    ASSERT(kernel);
    int untilStep = clock.MsUntilStep(msSinceStep);
    if (untilStep >= 0)
        kernel->WakeWithin(untilStep);
    kernel->WakeWithin(frameRateLabel.MsUntilUpdate());
    return true;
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
    bool shown = !wanted || frameImage.Show(look);
    if (!shown)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glClearColor(0, 0, 0.8f, 1);
    if (!wanted)
        return true;
    frameRateLabel.CountFrame();
    if (!shown) {
        GLWidget::RenderWidgets();
        look = cleared + GLWidget::GetLook();
        frameImage.Keep(look);
    }
    kernel->FrameDrawn(look);
    return true;
}

bool Application::Quit()
{
    TraceScope scope("App", "Quit");
    GLWidget::Quit();
    return true;
}
