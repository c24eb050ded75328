#ifndef QUELLMARK_APP_STATEPANEL_H
#define QUELLMARK_APP_STATEPANEL_H

class Country;
class Date;
class GLWidget;

// The labels that show the player's country as the simulation holds it: the
// stores, the people, the funds, the date and the raw numbers of the debug
// tab.
class StatePanel {
public:
    void Find();
    void Update(const Country& player, const Date& date);

private:
    GLWidget* stores = nullptr;
    GLWidget* people = nullptr;
    GLWidget* funds = nullptr;
    GLWidget* date = nullptr;
    GLWidget* debug = nullptr;
};

#endif
