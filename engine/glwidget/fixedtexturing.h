#ifndef QUARN_GLWIDGET_FIXEDTEXTURING_H
#define QUARN_GLWIDGET_FIXEDTEXTURING_H

// While the GUI is drawn, everything goes through the font's glyph program
// (see GLWidget::RenderWidgets); a widget that samples a 2D texture of its
// own (a theme's marks or knob, a button's image) draws it while one of these
// lives, through the fixed pipeline. Leaving, it turns 2D texturing off
// again, as the drawing around it has it.
class FixedTexturing {
public:
    FixedTexturing();
    ~FixedTexturing();
    FixedTexturing(const FixedTexturing&) = delete;
    FixedTexturing& operator=(const FixedTexturing&) = delete;

private:
    bool paused = false;
};

#endif
