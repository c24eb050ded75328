#ifndef QUARN_GLWIDGET_SLIDER_H
#define QUARN_GLWIDGET_SLIDER_H

#include <optional>
#include <string>

#include "engine/glwidget/glwidget.h"

// A straight track with a knob dragged by the left button; the level stays
// strictly between 0 and 1 while dragging. A press on the track beside the
// knob first moves the knob there. A track whose x is 0 is vertical.
class Slider : public GLWidget {
public:
    Slider(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector track);

    bool Within() override;
    Vector Getbbox() override;
    using GLWidget::MouseMove;
    bool MouseMove(float x, float y) override;
    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    bool SetFocussed(GLWidget* w) override;
    std::string GetType() override;

    Vector GetTrack() const { return track; }
    Vector GetPrevious() const { return previous; }

private:
    bool Vertical() const { return track.x == 0; }
    // The move of the level for a pointer step, or 0 when the track does not
    // move along that axis.
    float LevelStep(float px, float py) const;
    // For a press beside the knob, the level that centres the knob on the
    // pointer; none for a press on the knob, before the pointer was seen or
    // on a track that does not move.
    std::optional<float> TrackPress();
    bool AnyChildFocussed() const;

    Vector track;
    // (-5, -5) until the first pointer movement.
    Vector previous;
};

#endif
