#ifndef QUELLMARK_APP_HELPLINE_H
#define QUELLMARK_APP_HELPLINE_H

#include <list>
#include <map>
#include <string>

class GLWidget;

// The line at the bottom of the screen that says what the control or panel
// under the pointer does. The texts are read from a data file so that they
// can be changed without building: one line "tag text" a widget, blank lines
// and lines starting with "//" ignored.
class HelpLine {
public:
    // False, with a message, when the file cannot be read; the game then
    // runs without help.
    bool Read(const std::string& file);
    // The text for a tag, or none.
    const std::string* Find(const std::string& tag) const;
    // The help of the innermost widget under the pointer that has one,
    // searched from the topmost window down; the idle text when none has.
    std::string TextAt(const std::list<GLWidget*>& widgets) const;
    // The label "helpline", when the screen has one.
    void Find();
    // Writes TextAt for the widget manager's widgets into that label.
    void Show() const;

    const std::map<std::string, std::string>& GetTexts() const { return texts; }

    static const char* const IdleText;

private:
    const std::string* Search(GLWidget* widget) const;

    std::map<std::string, std::string> texts;
    GLWidget* label = nullptr;
};

#endif
