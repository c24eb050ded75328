#ifndef QUELLMARK_APP_REPORTPANEL_H
#define QUELLMARK_APP_REPORTPANEL_H

#include <cstddef>

class Country;
class Label;
class ReignReport;

// The reign report's panels: how the people eat, the newest notices, the
// last week's account and the reign so far. The screen may leave out any.
class ReportPanel {
public:
    void Find();
    // A new reign: the notices are filled at the next update.
    void Start() { noticesShown = static_cast<size_t>(-1); }
    void Update(const Country& player, const ReignReport& report);

private:
    void ShowFood(const Country& player);
    void ShowNotices(const ReignReport& report);

    // The report's notice count when the notices panel was last filled.
    size_t noticesShown = static_cast<size_t>(-1);
    Label* food = nullptr;
    Label* notices = nullptr;
    Label* week = nullptr;
    Label* reign = nullptr;
};

#endif
