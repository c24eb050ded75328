#ifndef QUELLMARK_APP_FRAMERATELABEL_H
#define QUELLMARK_APP_FRAMERATELABEL_H

class GLWidget;

// The optional "fps" label: frames drawn a second, measured over a second.
class FrameRateLabel {
public:
    void Find();
    // No rate until the first second has been measured.
    void Start();
    void CountFrame() { frameCount += 1; }
    // Shows the rate once a second has gathered, unless nothing was drawn.
    void Update(int ms);
    // The milliseconds until the next rate is due.
    int MsUntilUpdate() const;

private:
    GLWidget* label = nullptr;
    int frameCount = 0;
    int msSinceFps = 0;
};

#endif
