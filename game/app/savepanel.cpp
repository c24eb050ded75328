/*
 * Turns clicks on the save and load controls into calls on ReignKeeper and reports the outcome as
 * notices. Update hands a click to Save or Load, which pick the file and word the notice. The
 * labels beside the buttons are filled by Offer from a summary read out of the file itself, at
 * Start and again after a good save or a refused load. Find must run before Start and Update,
 * which work on the widgets it looks up and pass over those that are null. KeepOnExit is static
 * and needs no widgets.
 */
#include "game/app/savepanel.h"

#include <sstream>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/application.h"
#include "game/app/reignkeeper.h"
#include "game/app/screentext.h"
#include "game/sim/reignreport.h"
#include "game/sim/reignsave.h"
#include "game/sim/savedirectory.h"
#include "game/sim/savefile.h"

namespace {

const char* const savedName = "Last save";
const char* const exitedName = "Last exit";

// What went wrong without the file's name, which the notice gives in
// fewer words.
std::string Reason(const std::string& error, const std::string& path)
{
    // With the path "a/b", the error "a/b: disk full" becomes "disk full". An error that begins
    // otherwise, or is shorter than the prefix, comes back whole.
    const std::string prefix = path + ": ";
    return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

std::string BaseName(const std::string& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

}

void SavePanel::Find()
{
    TraceScope scope("SavePanel", "Find");
    saveButton = OptionalWidget("savebut");
    loadButton = OptionalWidget("loadbut");
    exitButton = OptionalWidget("exitloadbut");
    savedLabel = OptionalWidget("savedlab");
    exitedLabel = OptionalWidget("exitedlab");
}

void SavePanel::Start()
{
    TraceScope scope("SavePanel", "Start");
    Offer(savedLabel, savedName, SaveDirectory::SavePath());
    Offer(exitedLabel, exitedName, SaveDirectory::ExitPath());
}

void SavePanel::Offer(GLWidget* label, const char* name, const std::string& path)
{
    TraceScope scope("SavePanel", "Offer");
    if (!label)
        return;
    std::ostringstream text;
    text << name << ": ";
    ReignSave::Summary summary;
    std::string error;
    if (path.empty() || !SaveFile::Exists(path))
        text << "none";
    else if (!ReignSave::Describe(path, summary, error))
        text << "cannot be read (see the terminal)";
    else
        text << summary.date << "\nweek " << summary.weeksReigned << ", " << Whole{summary.population}
             << " people\n" << Whole{summary.funds} << " doubloons";
    // A full offer takes three lines, so the one line of "none" is padded with two empty ones.
    label->SetText(TopAligned(text.str(), 3));
}

void SavePanel::Update(Application& application)
{
    TraceScope scope("SavePanel", "Update");
    // Saving comes first, so when both buttons are clicked in one update the load finds the reign
    // just saved.
    if (WasClicked(saveButton))
        Save(application);
    if (WasClicked(loadButton))
        Load(application, SaveDirectory::SavePath(), savedName, savedLabel);
    if (WasClicked(exitButton))
        Load(application, SaveDirectory::ExitPath(), exitedName, exitedLabel);
}

void SavePanel::Save(Application& application)
{
    TraceScope scope("SavePanel", "Save");
    ReignReport& report = *application.GetReport();
    const std::string path = SaveDirectory::SavePath();
    std::string error;
    if (path.empty() || !ReignKeeper::Keep(application, path, error)) {
        report.Note("Reign not saved: " + Reason(error, path), Severity::Danger, *application.GetDate());
        return;
    }
    report.Note("Reign saved", Severity::Good, *application.GetDate());
    Offer(savedLabel, savedName, path);
}

void SavePanel::Load(Application& application, const std::string& path, const char* what, GLWidget* label)
{
    TraceScope scope("SavePanel", "Load");
    const std::string name = what;
    if (path.empty() || !SaveFile::Exists(path)) {
        application.GetReport()->Note(name + ": no reign kept", Severity::Warning, *application.GetDate());
        return;
    }
    std::string error;
    std::string aside;
    if (ReignKeeper::Continue(application, path, error, aside)) {
        // The report is asked for after Continue, not held from before it, so the notice goes to
        // the one the application has now.
        application.GetReport()->Note(name + " continued", Severity::Good, *application.GetDate());
        return;
    }
    std::string text = name + " refused: " + Reason(error, path);
    if (!aside.empty())
        text += "; kept as " + BaseName(aside);
    application.GetReport()->Note(text, Severity::Danger, *application.GetDate());
    // Read the file's state again, since a refusal may mean that the label no longer tells what is
    // there.
    Offer(label, what, path);
}

void SavePanel::KeepOnExit(Application& application)
{
    TraceScope scope("SavePanel", "KeepOnExit");
    const std::string path = SaveDirectory::ExitPath();
    std::string error;
    if (!path.empty())
        ReignKeeper::Keep(application, path, error);
}
