#ifndef QUELLMARK_APP_VERDICTPANEL_H
#define QUELLMARK_APP_VERDICTPANEL_H

#include <deque>
#include <string>

class TabWindow;

// The message boxes of the reign's verdicts: each year's summary, and at
// the reign's end the closing summary with the question whether to begin a
// new reign (Yes) or look at the history (No). Only one box is open at a
// time, so the rest wait their turn.
class VerdictPanel {
public:
    // The reports' tab window, whose History tab No shows.
    void Find();
    // A new reign: nothing waits and nothing is asked.
    void Start();
    void Tell(const std::string& text);
    void Ask(const std::string& text);
    // Opens the next box once none is open. True once the player has
    // answered the question with Yes.
    bool Update();

private:
    struct Box {
        std::string text;
        bool question;
    };

    std::deque<Box> waiting;
    // The question's box is open.
    bool asking = false;
    TabWindow* reports = nullptr;
};

#endif
