#ifndef QUELLMARK_APP_FULLSCREENPANEL_H
#define QUELLMARK_APP_FULLSCREENPANEL_H

class Checkbox;
class GLRender;

// The optional "fullbox": ticked, the game has the whole screen. It shows
// the window as it is, however that came about (the box, F11, a window
// that could not change).
class FullscreenPanel {
public:
    void Find();
    // A click on the box asks the window for its state; then the box shows
    // the state the window is in. Without a window the box stays clear.
    void Update(GLRender* renderer);

private:
    Checkbox* box = nullptr;
    // What the box showed after the last update: a change since is the
    // player's click.
    bool shown = false;
};

#endif
