/*
 * Edits a few lines of text around a cursor, which is the seam between beforeCursor and
 * afterCursor. Typing and deleting happen at that seam, moving the cursor passes characters across
 * it, and TextKeyPress joins both halves into the widget's text at the end. Moving between lines
 * and wrapping go by drawn width, not by character count. Keys take effect only with focus, which
 * a click inside gives and SetFocussed with another widget takes away.
 */
#include "engine/glwidget/textbox.h"

#include <GL/gl.h>
#include <cmath>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"
#include "engine/graphics/font.h"

namespace {

// These are indices into the fired array, which must therefore have at least 280 entries.
const int keyBackspace = 8;
const int keyReturn = 13;
const int keyDelete = 127;
const int keyUp = 273;
const int keyDown = 274;
const int keyRight = 275;
const int keyLeft = 276;
const int keyHome = 278;
const int keyEnd = 279;

float Width(const std::string& text)
{
    // Passed through "%s" so that a percent sign in the text is not read as a format.
    return GLWidget::GetFont().Length("%s", text.c_str());
}

// The column of line whose width is closest to target; ties go to the
// earlier column.
size_t ClosestColumn(const std::string& line, float target)
{
    float best = 1000.0f;
    // Widths grow with the column, so the distance falls and then rises, and the first one that is
    // no better ends the search. With widths 0, 1, 2 and target 1.4 the distances are 1.4, 0.4 and
    // 0.6, which gives column 1.
    for (size_t i = 0; i <= line.size(); ++i) {
        float d = std::fabs(Width(line.substr(0, i)) - target);
        if (d >= best)
            return i - 1;
        best = d;
    }
    return line.size();
}

} // namespace

Textbox::Textbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, int chars, int lines)
    : GLWidget(tag, parent, pos, theme), maxLines(lines)
{
    TraceScope scope("Textbox", "Textbox");
    Vector fontSize = GetTheme()->GetFontSize();
    std::cerr << "textbox " << chars << " " << lines << std::endl;
    // Room for chars letters "w" plus one font width, half of which Render leaves free on the
    // left. A negative count is taken as 0.
    std::string letters(chars > 0 ? static_cast<size_t>(chars) : 0, 'w');
    SetSize(Vector(Width(letters) + fontSize.x, static_cast<float>(lines) * fontSize.y * FontRender::LINE_SPACING));
    std::cerr << "dim: " << GetSize() << std::endl;
}

bool Textbox::MouseMove(float x, float y)
{
    TraceScope scope("Textbox", "MouseMove");
    SetMouse(Vector(x, y));
    return true;
}

bool Textbox::MouseClick(bool left, bool, bool)
{
    TraceScope scope("Textbox", "MouseClick");
    bool within = Within();
    // A click outside does not take the focus away; that is left to SetFocussed.
    if ((within && left) || HasFocus())
        SetFocus(true);
    return within && HasFocus();
}

bool Textbox::SetFocussed(GLWidget* w)
{
    TraceScope scope("Textbox", "SetFocussed");
    if (w != this)
        SetFocus(false);
    return true;
}

std::string Textbox::CursorLine() const
{
    size_t lineFeed = beforeCursor.rfind('\n');
    return lineFeed == std::string::npos ? beforeCursor : beforeCursor.substr(lineFeed + 1);
}

bool Textbox::LineFree() const
{
    // Tells whether one more line feed fits: with maxLines 3, a text with one feed has two lines
    // and may grow, one with two feeds may not.
    return substr_count(GetText(), "\n") + 1 < maxLines;
}

void Textbox::MoveUp()
{
    // The text from the new cursor place onwards goes to the front of afterCursor. In a font of
    // equal widths, "abc\nde" before the cursor becomes "ab", and "c\nde" moves behind it.
    size_t last = beforeCursor.rfind('\n');
    if (last == std::string::npos)
        return;
    float target = Width(beforeCursor.substr(last + 1));
    size_t start = 0;
    // A feed at position 0 means the line above is empty and starts the text; last - 1 would then
    // wrap round to the largest size_t.
    if (last > 0) {
        size_t previous = beforeCursor.rfind('\n', last - 1);
        if (previous != std::string::npos)
            start = previous + 1;
    }
    size_t cut = start + ClosestColumn(beforeCursor.substr(start, last - start), target);
    afterCursor = beforeCursor.substr(cut) + afterCursor;
    beforeCursor.erase(cut);
}

void Textbox::MoveDown()
{
    // With "ab" before the cursor and "c\ndef" after it, first is 1 and the next line is "def". In
    // a font of equal widths its column is 2, so cut is 4, leaving "abc\nde" before and "f" after.
    size_t first = afterCursor.find('\n');
    if (first == std::string::npos)
        return;
    float target = Width(CursorLine());
    size_t end = afterCursor.find('\n', first + 1);
    std::string line = afterCursor.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    size_t cut = first + 1 + ClosestColumn(line, target);
    beforeCursor += afterCursor.substr(0, cut);
    afterCursor.erase(0, cut);
}

void Textbox::TypeOrWrap(const bool* fired)
{
    std::string line = CursorLine();
    // Only the part of the line left of the cursor is measured, and typing needs room for two more
    // "w". Past that, a call types nothing and instead tries to wrap.
    if (Width(line) + Width("ww") <= GetSize().x) {
        for (int k = 32; k <= 125; ++k) {
            if (fired[k])
                beforeCursor += static_cast<char>(k);
        }
        return;
    }
    // With no line left or no space to break at, a full line takes no more characters.
    size_t space = line.rfind(' ');
    if (!LineFree() || space == std::string::npos)
        return;
    // The last word moves down and the space stays on the upper line: "one two" becomes "one
    // \ntwo".
    std::string word = line.substr(space + 1);
    beforeCursor.erase(beforeCursor.size() - word.size());
    beforeCursor += "\n" + word;
}

bool Textbox::TextKeyPress(const bool* fired)
{
    TraceScope scope("Textbox", "TextKeyPress");
    if (!HasFocus())
        return true;
    // Keys fired together act in the order of these tests, each on the halves as the one before
    // left them. Typing comes last, so characters land at the moved cursor.
    if (fired[keyBackspace] && !beforeCursor.empty())
        beforeCursor.pop_back();
    if (fired[keyDelete] && !afterCursor.empty())
        afterCursor.erase(0, 1);
    if (fired[keyLeft] && !beforeCursor.empty()) {
        afterCursor.insert(afterCursor.begin(), beforeCursor.back());
        beforeCursor.pop_back();
    }
    if (fired[keyRight] && !afterCursor.empty()) {
        beforeCursor += afterCursor.front();
        afterCursor.erase(0, 1);
    }
    if (fired[keyHome]) {
        afterCursor = beforeCursor + afterCursor;
        beforeCursor.clear();
    }
    if (fired[keyEnd]) {
        beforeCursor += afterCursor;
        afterCursor.clear();
    }
    if (fired[keyUp])
        MoveUp();
    if (fired[keyDown])
        MoveDown();
    if (fired[keyReturn] && LineFree())
        beforeCursor += '\n';
    TypeOrWrap(fired);
    SetText(beforeCursor + afterCursor);
    return true;
}

bool Textbox::Unique()
{
    TraceScope scope("Textbox", "Unique");
    return true;
}

std::string Textbox::GetType()
{
    TraceScope scope("Textbox", "GetType");
    return "Textbox";
}

bool Textbox::Render()
{
    TraceScope scope("Textbox", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector size = GetSize();
    Vector fontSize = theme->GetFontSize();
    float w = size.x;
    float h = size.y;
    // Corners cut as a one-line button's, whatever the number of lines.
    float c = 3 * theme->GetBevel();
    float d = 1.5f * fontSize.y * c;
    float brightness = Brightness();
    Vector colour = theme->GetTextColour();

    glPushMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glTranslatef(pos.x + w / 2, pos.y + h / 2, 0);
    Vector shade = Shade(colour, brightness, 1);
    // Plate multiplies its bevel by the height, so dividing by h makes the cut exactly d for any
    // number of lines. With d 0.018 and h 0.12 the bevel is 0.15, and the cut 0.018 again. A box
    // without height gets no cut.
    Plate plate{Vector(-w / 2, -h / 2, w / 2, h / 2), h > 0 ? d / h : 0};
    plate.Draw(shade, shade, theme->GetLineWidth());
    glTranslatef(fontSize.x / 2 - w / 2, fontSize.y / 3 - h / 2, 0);
    // Printing starts at the top line, which is maxLines - 1 line spacings above the lowest.
    glTranslatef(0, static_cast<float>(maxLines - 1) * fontSize.y * FontRender::LINE_SPACING, 0);
    // The plate is filled with the text colour, so the letters take its inverse to stand out.
    glColor3f(1 - colour.x, 1 - colour.y, 1 - colour.z);
    GetFont().Print("%s", GetText().c_str());
    // The cursor is drawn right by the width of its own line and down one spacing for each feed
    // before it: for "ab\ncd", by the width of "cd" and one line.
    size_t lineFeed = beforeCursor.rfind('\n');
    if (lineFeed == std::string::npos)
        glTranslatef(Width(beforeCursor), 0, 0);
    else
        glTranslatef(Width(beforeCursor.substr(lineFeed + 1)),
                     -FontRender::LINE_SPACING * fontSize.y * static_cast<float>(substr_count(beforeCursor, "\n")), 0);
    if (HasFocus())
        GetFont().Print("|");
    glPopMatrix();
    return true;
}

void Textbox::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(beforeCursor);
    look.Add(afterCursor);
    look.Add(static_cast<int>(maxLines));
}
