#ifndef QUELLMARK_APP_FORECASTPANEL_H
#define QUELLMARK_APP_FORECASTPANEL_H

class Country;
class GLWidget;

// The reign report's tab of what lies ahead at the settings as they stand:
// the stores' and the funds' change a week, the weeks they last and what
// follows. The screen may leave it out.
class ForecastPanel {
public:
    void Find();
    void Update(const Country& player);

private:
    GLWidget* forecast = nullptr;
};

#endif
