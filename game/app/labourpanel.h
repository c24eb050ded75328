#ifndef QUELLMARK_APP_LABOURPANEL_H
#define QUELLMARK_APP_LABOURPANEL_H

#include "game/app/slidercontrol.h"
#include "game/sim/population.h"

class Country;

// The five job sliders: how the people are shared between the trades.
class LabourPanel {
public:
    void Find();
    // The jobs of a new game.
    void Start();
    // Applies the sliders the player moved (all of them when force is set)
    // to the population, then pulls every slider to the share the
    // population really holds after its normalisation.
    void Update(Country& player, bool force);

private:
    SliderControl jobs[Population::JobCount];
};

#endif
