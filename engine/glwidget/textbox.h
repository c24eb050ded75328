#ifndef QUARN_GLWIDGET_TEXTBOX_H
#define QUARN_GLWIDGET_TEXTBOX_H

#include <cstdint>
#include <string>

#include "engine/glwidget/glwidget.h"

// A few lines of editable text. Takes the keyboard once clicked; keeps the
// text as the parts before and after the cursor. Its text is always literal.
class Textbox : public GLWidget {
public:
    Textbox(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, int chars, int lines);

    using GLWidget::MouseMove;
    bool MouseMove(float x, float y) override;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool SetFocussed(GLWidget* w) override;
    bool TextKeyPress(const bool* fired) override;
    bool Unique() override;
    std::string GetType() override;
    bool Render() override;
    void AppendLook(Look& look) const override;

    const std::string& GetBeforeCursor() const { return beforeCursor; }
    const std::string& GetAfterCursor() const { return afterCursor; }
    int32_t GetMaxLines() const { return maxLines; }

private:
    // Cursor movement and line handling, one key each.
    void MoveUp();
    void MoveDown();
    void TypeOrWrap(const bool* fired);
    // The cursor's line up to the cursor.
    std::string CursorLine() const;
    bool LineFree() const;

    std::string beforeCursor;
    std::string afterCursor;
    int32_t maxLines;
};

#endif
