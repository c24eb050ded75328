#ifndef QUELLMARK_APP_SETTINGS_H
#define QUELLMARK_APP_SETTINGS_H

#include <string>

// The player's choices that outlive a game, kept in a small text file in
// the XDG configuration directory: one "key value" a line. For now the one
// choice is whether alerts pause the clock.
class Settings {
public:
    // $XDG_CONFIG_HOME/quellmark, or ~/.config/quellmark when that is unset
    // or not an absolute path; empty when neither can be found.
    static std::string Directory();
    static std::string File();

    // Reads the file. A missing file keeps the defaults without a word; a
    // damaged one keeps them too, with a message, is never written over,
    // and makes this false.
    bool Load();
    // Writes the file whole or not at all: a temporary file beside it,
    // synced, renamed over it. False, with a message, when it cannot, or
    // when the file read was damaged.
    bool Save() const;

    bool GetAlertPause() const { return alertPause; }
    void SetAlertPause(bool value) { alertPause = value; }
    bool GetDamaged() const { return damaged; }

private:
    bool alertPause = true;
    bool damaged = false;
};

#endif
