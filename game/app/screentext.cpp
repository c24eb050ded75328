/*
 * Small helpers shared by the panels: they turn numbers into label text and look up or query
 * widgets that the screen may lack.
 */
#include "game/app/screentext.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/strings.h"
#include "engine/glwidget/glwidget.h"

std::ostream& operator<<(std::ostream& out, Whole whole)
{
    std::ios::fmtflags flags = out.flags();
    std::streamsize precision = out.precision();
    out << std::fixed;
    out.precision(0);
    // Truncating -0.4 gives negative zero, which would print as "-0"; adding 0.0 makes it a plain
    // 0.
    out << std::trunc(static_cast<double>(whole.value)) + 0.0;
    out.flags(flags);
    out.precision(precision);
    return out;
}

std::string TopAligned(std::string text, int lines)
{
    // A text has one line more than its newlines, so "none" padded to 3 lines gains two.
    for (int count = substr_count(text, "\n") + 1; count < lines; ++count)
        text += "\n";
    return text;
}

std::string Formatted(const char* format, float value)
{
    char text[512];
    snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

void SetOptionalText(GLWidget* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

GLWidget* RequiredWidget(const std::string& tag)
{
    return GLWidget::GetByTag(tag, true);
}

GLWidget* OptionalWidget(const std::string& tag)
{
    return GLWidget::GetByTag(tag, false);
}

bool WasClicked(GLWidget* button)
{
    return button && button->BeenClicked();
}
