#include "engine/glwidget/label.h"

#include <GL/gl.h>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/theme.h"

Label::Label(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, const std::string& text)
    : GLWidget(tag, parent, pos, theme)
{
    TraceScope scope("Label", "Label");
    Vector fontSize = GetTheme()->GetFontSize();
    int lines = substr_count(text, "\n") + 1;
    float height = fontSize.y * 1.3f * static_cast<float>(lines);
    GLWidget::SetText(text);
    SetSize(Vector(GetFont().Length(EscapeFormat(text).c_str()) + fontSize.x, height));
    std::cerr << "label - " << lines << " - " << height << std::endl;
    std::cerr << text << std::endl;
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

std::string Label::Wrapped()
{
    TraceScope scope("Label", "Wrapped");
    float width = GetSize().x;
    std::string output;
    std::string line;
    for (char c : GetText()) {
        line += c;
        if (GetFont().Length(EscapeFormat(line).c_str()) > width) {
            size_t space = output.find_last_of(" \t");
            if (space != std::string::npos)
                output[space] = '\n';
            line.clear();
        }
        output += c;
    }
    return output;
}

void Label::UpdatePrinted()
{
    const FontRender& font = GetFont();
    float width = GetSize().x;
    if (printedValid && printedSource == GetText() && printedWidth == width && printedSizeX == font.GetSizeX()
        && printedListBase == font.GetListBase())
        return;
    printedSource = GetText();
    printedWidth = width;
    printedSizeX = font.GetSizeX();
    printedListBase = font.GetListBase();
    std::string output = Wrapped();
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
    Vector textColour = theme->GetTextColour();
    glColor3f(textColour.x, textColour.y, textColour.z);
    glTranslatef(pos.x + fontSize.x / 2, pos.y + printedLineFeeds * fontSize.y * 1.3f + fontSize.y / 4, 0);
    GetFont().Print(printed.c_str());
    glPopMatrix();
    return true;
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
