#ifndef QUARN_APP_APPLICATION_H
#define QUARN_APP_APPLICATION_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/core/event.h"
#include "engine/core/kernel.h"
#include "engine/core/memory.h"
#include "engine/graphics/frameimage.h"
#include "game/app/helpline.h"
#include "game/sim/gameclock.h"

class Country;
class Date;
class GLWidget;
class Newspaper;
class ReignReport;

// The game's application object: builds the kernel tree, runs the main loop
// and owns the game world.
class Application : public EventCatcher {
public:
    static const int OTHER_COUNTRIES = 12;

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
    // The trading partner; none before the first update.
    Country* GetSelected() const { return selected; }
    uint32_t GetPage() const { return page; }
    // The picture of the last frame drawn, shown again while nothing in it
    // has changed.
    FrameImage& GetFrameImage() { return frameImage; }
    // Pause and speed of the automatic steps.
    GameClock& GetClock() { return clock; }
    const HelpLine& GetHelpLine() const { return help; }

private:
    bool NewGame();
    void FreeWorld();
    // One step of the simulation: the country, its newspaper, the date.
    void Step(float seconds);
    void ShowSlider(const char* format, float value, float scale, const std::string& tag);
    void HandleJobSlider(const std::string& tag, int job, GLWidget* slider, bool force);
    void ApplyRations();
    // The partner that the combo box's current item names.
    Country* ChosenPartner(GLWidget* countrySelect) const;
    void Trade();
    void ShowNewspaper(std::ostringstream& text);
    void ShowFrameRate(int ms);
    // The pause and speed buttons and the line that shows the pace.
    void HandleTimeControls();
    void HandleJustice();
    // The reign report's panels.
    void ShowReign();
    void ShowNotices();
    // The history graphs: their series at the start, a point a game day.
    void StartHistory();
    void RecordHistory();
    void HandleHistorySpan();
    std::string DateText() const;

    Pointer<Kernel> kernel;
    // Owned; made by the initial-setup handler, freed by the release handler.
    Country* player;
    Country* countries[OTHER_COUNTRIES];
    Date* date;
    Newspaper* newspaper;
    ReignReport* report = nullptr;
    // The report's notice count when the notices panel was last filled.
    size_t noticesShown = static_cast<size_t>(-1);
    // The reign's day of the last history point.
    long historyDay = -1;
    KeyboardEvent lastKeyboard;
    int frameCount;
    int msSinceStep;
    // The screen's own state, kept from one update to the next.
    bool firstUpdate = true;
    Country* selected = nullptr;
    uint32_t page = 0;
    int msSinceFps = 0;
    FrameImage frameImage;
    GameClock clock;
    HelpLine help;
};

#endif
