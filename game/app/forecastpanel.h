#ifndef QUELLMARK_APP_FORECASTPANEL_H
#define QUELLMARK_APP_FORECASTPANEL_H

#include <memory>
#include <string>
#include <vector>

#include "game/sim/lookahead.h"

class Country;
class GLWidget;

// The reign report's tab of what lies ahead at the settings as they stand:
// the stores' and the funds' change a week, the weeks they last and what
// follows; while the player holds or rests on a control of labour, rations
// or justice, the look ahead's ranges over the next weeks instead, run a
// slice an update. The screen may leave it out.
class ForecastPanel {
public:
    // The weeks looked ahead, and the steps of the copies run in an update.
    static constexpr float AheadSeconds = 4 * 604800.0f;
    static const int SliceSteps = 8000;

    void Find();
    // A new reign: nothing of the last one's look ahead is kept.
    void Start();
    void Update(const Country& player);
    // The look ahead running or done; none while the player is not looking.
    const LookAhead* GetLookAhead() const { return ahead.get(); }

private:
    bool Looking() const;

    GLWidget* forecast = nullptr;
    std::vector<GLWidget*> controls;
    std::unique_ptr<LookAhead> ahead;
    // What the look ahead started from: the settings and the day.
    std::string aheadFrom;
    // The label shows a look ahead's ranges rather than the forecast.
    bool showingAhead = false;
    // The copies' streams are seeded apart from the game's and each other's.
    unsigned seed = 1;
};

#endif
