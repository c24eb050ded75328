#ifndef QUELLMARK_APP_WINDOWSETTINGS_H
#define QUELLMARK_APP_WINDOWSETTINGS_H

#include <string>

// The window size the player last chose, kept between games in
// "$XDG_CONFIG_HOME/quellmark/window" (else "$HOME/.config/quellmark/window")
// as the lines "quellmark-window 1", "width W" and "height H". A damaged
// file is named on standard error and never written over.
class WindowSettings {
public:
    static const char* const Format;
    // Sizes outside these bounds are no window's.
    static const int MinSide = 64;
    static const int MaxSide = 16384;

    // Empty, with a message, where neither XDG_CONFIG_HOME nor HOME gives a
    // place.
    static std::string Path();

    // The kept size; false where none was kept, or the file is damaged.
    bool Read(int& width, int& height);
    // Keeps the size for the next game (through a new file renamed over
    // the old one); false, with a message, where it cannot, or the file
    // read was damaged.
    bool Write(int width, int height);

private:
    bool damaged = false;
};

#endif
