#ifndef QUELLMARK_APP_JUSTICEPANEL_H
#define QUELLMARK_APP_JUSTICEPANEL_H

#include "game/app/slidercontrol.h"

class Country;

// The justice slider, which a screen may leave out.
class JusticePanel {
public:
    void Find();
    // Sets the player's justice level from the slider and shows it.
    void Update(Country& player);

private:
    SliderControl justice;
};

#endif
