#ifndef QUELLMARK_APP_HISTORYPANEL_H
#define QUELLMARK_APP_HISTORYPANEL_H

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

    void Find();
    // A new reign: the graphs' series and their first point.
    void Start(const Country& player, const ReignReport& report);
    // A point a game day.
    void Record(const Country& player, const ReignReport& report);
    // The span buttons.
    void Update();

private:
    // The reign's day of the last point.
    long day = -1;
    Graph* graphs[Graphs] = {};
    GLWidget* spanButtons[Spans] = {};
    GLWidget* spanLabel = nullptr;
};

#endif
