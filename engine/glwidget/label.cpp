/*
 * Shows text that is wrapped to the label's width and kept in a ready-to-print form. The
 * constructor sizes the label from its first text; Render asks UpdatePrinted for the wrapped text,
 * which calls Wrapped only if something it depends on has changed. Wrapped in turn measures with
 * LineWidth, one character at a time. The stored text is a font format throughout, so literal text
 * has to have its percent signs doubled on the way in.
 */
#include "engine/glwidget/label.h"

#include <GL/gl.h>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/theme.h"
#include "engine/graphics/font.h"

namespace {

// The text for the terminal: each of its lines escaped, the line feeds kept.
std::string Echoed(const std::string& text)
{
    std::string echoed;
    size_t start = 0;
    // Handles the pieces that end in a line feed; the last piece, possibly empty, is added after
    // the loop.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        echoed += escape_unprintable(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return echoed + escape_unprintable(text.substr(start));
}

} // namespace

Label::Label(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& text)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Label", "Label");
    Vector fontSize = GetTheme()->GetFontSize();
    int lines = substr_count(text, "\n") + 1;
    float height = fontSize.y * FontRender::LINE_SPACING * static_cast<float>(lines);
    // Calls the base method because text is already a font format; the label's own SetText would
    // double its percent signs again.
    GLWidget::SetText(text);
    // The extra font width leaves half a character free on each side, matching the offset Render
    // adds to x.
    SetSize(Vector(GetFont().Length(EscapeFormat(text).c_str()) + fontSize.x, height));
    std::cerr << "label - " << lines << " - " << height << std::endl;
    std::cerr << Echoed(text) << std::endl;
}

bool Label::SetText(const std::string& s)
{
    TraceScope scope("Label", "SetText");
    return GLWidget::SetText(str_replace("%", "%%", s));
}

bool Label::MouseClick(bool, bool, bool)
{
    TraceScope scope("Label", "MouseClick");
    return true;
}

namespace {

// The width FontRender::Length gives the current line, the line escaped as a
// font format, kept up to date one character at a time: measuring every
// prefix anew would make wrapping quadratic in the text's length.
class LineWidth {
public:
    explicit LineWidth(const FontRender& font) : font(font) {}

    void Clear()
    {
        current = 0;
        widest = 0;
        hasEarlierLine = false;
        percentRun = 0;
        ended = false;
    }

    void Add(char c)
    {
        // The format ends at a zero byte.
        if (ended || c == '\0') {
            ended = true;
            return;
        }
        // Escaped, a run of percent signs prints one for each pair and one
        // for an odd last sign: only every other sign of the run shows.
        bool shown = c != '%' || percentRun % 2 == 0;
        // For three signs in a row the run counts 0, 1, 2 as each arrives, so the first and third
        // add width and the second does not.
        percentRun = c == '%' ? percentRun + 1 : 0;
        if (c == '\n') {
            widest = hasEarlierLine && widest >= current ? widest : current;
            hasEarlierLine = true;
            current = 0;
            return;
        }
        unsigned char code = static_cast<unsigned char>(c);
        // Characters beyond the font's glyphs add no width.
        if (shown && code < FontRender::GLYPH_COUNT)
            current += font.GetAdvance(code) * font.GetSizeX();
    }

    // The widest line, the earlier lines winning ties as in Length.
    float Get() const { return hasEarlierLine && widest >= current ? widest : current; }

private:
    const FontRender& font;
    float current = 0;
    float widest = 0;
    bool hasEarlierLine = false;
    int percentRun = 0;
    bool ended = false;
};

} // namespace

// Each character is measured before it is appended, so the space searched for lies in the text
// before it. If the d of "ab cd" is too much, the output "ab c" becomes "ab", a line feed and "c",
// and d follows. Without a space or tab no break is made. Spaces are replaced, never added to, so
// the length stays that of the text.
std::string Label::Wrapped()
{
    TraceScope scope("Label", "Wrapped");
    float width = GetSize().x;
    std::string output;
    LineWidth line(GetFont());
    for (char c : GetText()) {
        line.Add(c);
        if (line.Get() > width) {
            size_t space = output.find_last_of(" \t");
            if (space != std::string::npos)
                output[space] = '\n';
            line.Clear();
        }
        output += c;
    }
    return output;
}

void Label::UpdatePrinted()
{
    const FontRender& font = GetFont();
    float width = GetSize().x;
    // Everything the wrapping depends on has to be compared here and stored below, or a stale text
    // would be printed.
    if (printedValid && printedSource == GetText() && printedWidth == width && printedSizeX == font.GetSizeX()
        && printedListBase == font.GetListBase())
        return;
    printedSource = GetText();
    printedWidth = width;
    printedSizeX = font.GetSizeX();
    printedListBase = font.GetListBase();
    std::string output = Wrapped();
    // Counted on the wrapped text, since Render needs the number of breaks actually drawn.
    printedLineFeeds = static_cast<float>(substr_count(output, "\n"));
    printed = EscapeFormat(output);
    printedValid = true;
}

bool Label::Render()
{
    TraceScope scope("Label", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    Theme* theme = GetTheme();
    Vector pos = GetPos();
    Vector fontSize = theme->GetFontSize();

    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    UpdatePrinted();
    Vector colour = GetTextColour();
    glColor3f(colour.x, colour.y, colour.z);
    // Printing runs downwards from the first line, so the start is raised by one line step per
    // line feed. The last baseline then lies a quarter of the font height above pos.y, however
    // many lines there are.
    float firstBaseline = pos.y + printedLineFeeds * fontSize.y * FontRender::LINE_SPACING + fontSize.y / 4;
    glTranslatef(pos.x + fontSize.x / 2, firstBaseline, 0);
    GetFont().Print(printed.c_str());
    glPopMatrix();
    return true;
}

void Label::SetTextColour(Vector colour)
{
    TraceScope scope("Label", "SetTextColour");
    // A separate flag, so that any colour value can be set, including the default one.
    ownColour = true;
    textColour = colour;
}

void Label::ClearTextColour()
{
    TraceScope scope("Label", "ClearTextColour");
    ownColour = false;
    // Resetting the unused colour gives AppendLook the same bytes as for a label that never had
    // its own.
    textColour = Vector();
}

Vector Label::GetTextColour() const
{
    return ownColour ? textColour : GetTheme()->GetTextColour();
}

std::string Label::GetType()
{
    TraceScope scope("Label", "GetType");
    return "Label";
}

bool Label::SetFocussed(GLWidget*)
{
    TraceScope scope("Label", "SetFocussed");
    return true;
}

// Adds the kept print data as it stands, without refreshing it, so the look changes once
// UpdatePrinted has renewed it.
void Label::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    look.Add(printedSource);
    look.Add(printedWidth);
    look.Add(printedSizeX);
    look.Add(printedListBase);
    look.Add(printedValid);
    look.Add(printed);
    look.Add(printedLineFeeds);
    look.Add(ownColour);
    look.Add(textColour);
}
