#ifndef QUELLMARK_APP_SLIDERCONTROL_H
#define QUELLMARK_APP_SLIDERCONTROL_H

#include <string>

class GLWidget;

// A slider of the screen with the "--" and "++" buttons that move it a step
// and the label that shows what it stands for.
class SliderControl {
public:
    // The widgets under slider, buttons + "--" and "++", and label. A
    // required control must have all four; an optional one may lack any.
    void Find(const std::string& slider, const std::string& buttons, const std::string& label, bool required);
    // Moves the slider a step down or up for a clicked button; true when
    // either was clicked.
    bool Nudge();
    // The label shows format applied to value x scale; the slider moves to
    // value.
    void Show(const char* format, float value, float scale);
    void SetLabelText(const std::string& text);

    GLWidget* GetSlider() const { return slider; }

private:
    GLWidget* slider = nullptr;
    GLWidget* down = nullptr;
    GLWidget* up = nullptr;
    GLWidget* label = nullptr;
};

#endif
