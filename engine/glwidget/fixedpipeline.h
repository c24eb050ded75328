#ifndef QUARN_GLWIDGET_FIXEDPIPELINE_H
#define QUARN_GLWIDGET_FIXEDPIPELINE_H

// While the GUI is drawn, everything goes through the font's glyph program
// (see GLWidget::RenderWidgets). What samples a 2D texture of its own (a
// theme's marks or knob, a button's image), and a fill so large that the
// program's sampling of every pixel would cost more than the two program
// changes around it, is drawn while one of these lives, through the fixed
// pipeline. Leaving, it turns 2D texturing off again, as the drawing around
// it has it.
class FixedPipeline {
public:
    FixedPipeline();
    ~FixedPipeline();
    FixedPipeline(const FixedPipeline&) = delete;
    FixedPipeline& operator=(const FixedPipeline&) = delete;

private:
    bool paused = false;
};

#endif
