#ifndef QUELLMARK_APP_HISTORYPANEL_H
#define QUELLMARK_APP_HISTORYPANEL_H

#include <vector>

class Country;
class GLWidget;
class Graph;
class ReignReport;

// The history graphs of funds, head count, the stores and the people's mood,
// with the buttons that choose how far back they show. The screen may leave
// out any of them.
class HistoryPanel {
public:
    static const int Graphs = 4;
    static const int Spans = 3;
    static const int Values = 7;

    // One day's point of every series, in the order the graphs take them.
    struct Day {
        float weeks;
        float values[Values];
    };

    void Find();
    // A new reign: the graphs' series and their first point.
    void Start(const Country& player, const ReignReport& report);
    // A point a game day.
    void Record(const Country& player, const ReignReport& report);
    // The span buttons.
    void Update();

    // What the graphs were given, for a kept reign.
    const std::vector<Day>& GetDays() const { return days; }
    long GetDay() const { return day; }
    // The span button last chosen.
    int GetSpan() const { return span; }
    // The graphs as they were after these days were recorded and this span
    // chosen: their points cleared and every day added again.
    void Restore(const std::vector<Day>& kept, long keptDay, int keptSpan);

private:
    // A day's points added to the graphs.
    void Show(const Day& shown);
    // The span button chosen: the graphs' span and the label.
    void ShowSpan(int chosen);

    // The reign's day of the last point.
    long day = -1;
    std::vector<Day> days;
    int span = Spans - 1;
    Graph* graphs[Graphs] = {};
    GLWidget* spanButtons[Spans] = {};
    GLWidget* spanLabel = nullptr;
};

#endif
