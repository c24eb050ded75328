#ifndef QUELLMARK_APP_SAVEPANEL_H
#define QUELLMARK_APP_SAVEPANEL_H

#include <string>

class Application;
class GLWidget;

// The kept reigns: Save keeps the game now, Load goes back to the last save
// and Last exit to the game as it last ended; beside them what each kept
// reign is. The report's notices say what came of each. The screen may
// leave out any of them.
class SavePanel {
public:
    void Find();
    // The offers of a new game: what the kept reigns are.
    void Start();
    // A clicked control carried out; run before the other panels, so that
    // they show a reign loaded in the same update.
    void Update(Application& application);
    // The game kept as the last exit; a failure is told on standard error.
    static void KeepOnExit(Application& application);

private:
    // The offer of one kept reign: its date, weeks, people and funds.
    static void Offer(GLWidget* label, const char* name, const std::string& path);
    void Save(Application& application);
    void Load(Application& application, const std::string& path, const char* what, GLWidget* label);

    GLWidget* saveButton = nullptr;
    GLWidget* loadButton = nullptr;
    GLWidget* exitButton = nullptr;
    GLWidget* savedLabel = nullptr;
    GLWidget* exitedLabel = nullptr;
};

#endif
