#ifndef QUELLMARK_APP_RATIONSPANEL_H
#define QUELLMARK_APP_RATIONSPANEL_H

#include "game/app/slidercontrol.h"

class Country;

// The livestock and grain ration sliders: 0 to twice the normal ration.
class RationsPanel {
public:
    void Find();
    // The normal rations of a new game.
    void Start();
    // The "--" and "++" buttons; run before the jobs are applied.
    void HandleButtons();
    // Sets the rations from the sliders and shows them.
    void Apply(Country& player);

private:
    SliderControl livestock;
    SliderControl grain;
};

#endif
