#ifndef QUARN_PLATFORM_PICTUREAREA_H
#define QUARN_PLATFORM_PICTUREAREA_H

// Where a picture of a fixed shape lies in a window of another size: as
// large as fits, keeping its shape, centred between bars. In window pixels,
// origin top-left.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The largest area of shapeWidth by shapeHeight's shape in the window.
    static PictureArea Fit(int shapeWidth, int shapeHeight, int windowWidth, int windowHeight);
    // The same area in OpenGL's window coordinates (origin bottom-left) as
    // the viewport takes them.
    void ApplyViewport(int windowHeight) const;

    bool operator==(const PictureArea& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const PictureArea& other) const { return !(*this == other); }
};

#endif
