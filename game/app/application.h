#ifndef QUARN_APP_APPLICATION_H
#define QUARN_APP_APPLICATION_H

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/graphics/frameimage.h"
#include "engine/platform/glrender.h"
#include "engine/platform/picturearea.h"
#include "game/app/forecastpanel.h"
#include "game/app/frameratelabel.h"
#include "game/app/fullscreenpanel.h"
#include "game/app/gamekeys.h"
#include "game/app/helpline.h"
#include "game/app/historypanel.h"
#include "game/app/justicepanel.h"
#include "game/app/labourpanel.h"
#include "game/app/newspaperpanel.h"
#include "game/app/rationspanel.h"
#include "game/app/reportpanel.h"
#include "game/app/savepanel.h"
#include "game/app/settings.h"
#include "game/app/statepanel.h"
#include "game/app/timepanel.h"
#include "game/app/tradepanel.h"
#include "game/app/verdictpanel.h"
#include "game/app/windowsettings.h"
#include "game/sim/gameclock.h"
#include "game/sim/reignsave.h"

class Chronicle;
class Country;
class GLRender;
class Date;
class GLWidget;
class Newspaper;
class ReignReport;

// The game's application object: builds the kernel tree, runs the main loop,
// owns the game world and runs the game screen, one panel after another.
class Application : public EventCatcher {
public:
    static const int OTHER_COUNTRIES = TradePanel::Countries;

    Application();

    bool GotEvent(Event event) override;
    // True when the main loop ran to its ordinary end, false when it could
    // not start (or could not release what it loaded).
    bool Init();
    // One update of the game screen: the clock, the controls, the labels.
    // False when the player asked to end the game.
    bool Update(int ms);
    bool Render();
    bool Quit();

    Pointer<Kernel> GetKernel() const;
    // For running the game on a kernel tree built without Init.
    void SetKernel(Pointer<Kernel> value) { kernel = value; }
    // The game world; none before the initial setup and after the release.
    Country* GetPlayer() const { return player; }
    Country* GetCountry(int i) const { return countries[i]; }
    Date* GetDate() const { return date; }
    Newspaper* GetNewspaper() const { return newspaper; }
    ReignReport* GetReport() const { return report; }
    Chronicle* GetChronicle() const { return chronicle; }
    // The trading partner; none before the first update.
    Country* GetSelected() const { return tradePanel.GetSelected(); }
    uint32_t GetPage() const { return newspaperPanel.GetPage(); }
    // The picture of the last frame drawn, shown again while nothing in it
    // has changed.
    FrameImage& GetFrameImage() { return frameImage; }
    // Pause and speed of the automatic steps.
    GameClock& GetClock() { return clock; }
    const HelpLine& GetHelpLine() const { return help; }
    // The window; none before the graphics are loaded (or Init made it).
    Pointer<GLRender> GetRenderer() const { return renderer; }
    bool ToggleFullscreen();
    // The world as a kept reign holds it; none of it before the initial
    // setup.
    Reign GetReign();
    // What the next update carries towards the next step, and whether it is
    // the first, for a kept reign.
    int GetMsSinceStep() const { return msSinceStep; }
    void SetMsSinceStep(int value) { msSinceStep = value; }
    bool GetFirstUpdate() const { return firstUpdate; }
    void SetFirstUpdate(bool value) { firstUpdate = value; }
    // The panels whose state a kept reign puts back.
    TradePanel& GetTradePanel() { return tradePanel; }
    NewspaperPanel& GetNewspaperPanel() { return newspaperPanel; }
    ReportPanel& GetReportPanel() { return reportPanel; }
    HistoryPanel& GetHistoryPanel() { return historyPanel; }
    // The look ahead while the player rests on or holds a control.
    const LookAhead* GetLookAhead() const { return forecastPanel.GetLookAhead(); }

private:
    void SetIcon(GLRender& render);
    // Every panel finds its widgets once the description file is read.
    void FindPanels();
    bool NewGame();
    void FreeWorld();
    // The world of the last reign goes, and one begins as the game begins it.
    void NewReign();
    // What a step's year and the reign's end bring: notices, boxes, the
    // clock stopped.
    void Judge(const StepAccount& account, float seconds);
    // One step of the simulation: the country, its newspaper, the date, and
    // what the report and the graphs keep of it.
    void Step(float seconds);
    bool HandleKeyboard(const KeyboardEvent& keyboard);
    // After the window changed size: the GUI takes the picture's new place,
    // and a size the player gave the window is kept for the next game.
    void FitWindow();
    // After a step: whether an alert was raised in it (or the reign ended)
    // and, where alerts stop the clock (the player's own week, or a speed
    // above normal, when the settings let them), halts it.
    bool AlertHalts(bool stopping);

    Pointer<Kernel> kernel;
    Pointer<GLRender> renderer;
    WindowSettings windowSettings;
    // Where the GUI last took the picture to be, and the window size kept.
    PictureArea fittedArea;
    int keptWidth = 0;
    int keptHeight = 0;
    // Owned; made by the initial-setup handler, freed by the release handler.
    Country* player;
    Country* countries[OTHER_COUNTRIES];
    Date* date;
    Newspaper* newspaper;
    ReignReport* report = nullptr;
    Chronicle* chronicle = nullptr;
    GameKeys keys;
    int msSinceStep;
    // The job sliders reach the population unconditionally once.
    bool firstUpdate = true;
    FrameImage frameImage;
    GameClock clock;
    Settings settings;
    // The report's alerts already seen by the clock.
    size_t alertsSeen = 0;
    HelpLine help;

    GLWidget* exitButton = nullptr;
    TimePanel timePanel;
    RationsPanel rationsPanel;
    JusticePanel justicePanel;
    LabourPanel labourPanel;
    TradePanel tradePanel;
    StatePanel statePanel;
    NewspaperPanel newspaperPanel;
    ReportPanel reportPanel;
    ForecastPanel forecastPanel;
    HistoryPanel historyPanel;
    SavePanel savePanel;
    VerdictPanel verdictPanel;
    FrameRateLabel frameRateLabel;
    FullscreenPanel fullscreenPanel;
};

#endif
