#ifndef QUELLMARK_APP_SCREENTEXT_H
#define QUELLMARK_APP_SCREENTEXT_H

#include <iosfwd>
#include <string>

class GLWidget;

// A quantity truncated towards zero, written in full even when it is too
// large for an integer type.
struct Whole {
    float value;
};
std::ostream& operator<<(std::ostream& out, Whole whole);

// A label draws its last line at its foot; empty lines below a shorter text
// keep it at the top of its panel.
std::string TopAligned(std::string text, int lines);

// A label's text from a printf format of one number, as the labels of the
// described screen are written.
std::string Formatted(const char* format, float value);

// Sets the text of a label the screen may leave out.
void SetOptionalText(GLWidget* label, const std::string& text);

// A widget the screen must have; checked once when the screen is read.
GLWidget* RequiredWidget(const std::string& tag);
// A widget the screen may leave out: none when it does.
GLWidget* OptionalWidget(const std::string& tag);

// A button that was clicked in this update; a missing button never is.
bool WasClicked(GLWidget* button);

#endif
