// The floor of any drawing program here: the bare window program's 800 x 600
// OpenGL window, in which each of <passes> frames draws one textured, blended
// square and one line of text before its swap. The text is drawn by the
// engine's FontRender with the game's font, the square's texture is made and
// uploaded by the engine, so the driver builds the same kinds of programs
// for them as for the game's screen. What the game holds above this is its
// own.
#include "engine/graphics/font.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texturedata.h"
#include "tests/support/test_window.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The font file is the first word of the game's GUI configuration file.
std::string GameFontFile()
{
    std::ifstream configuration(SourcePath("data/gui.conf"));
    std::string font;
    configuration >> font;
    return font;
}

bool MakeTexture(Texture& texture)
{
    TextureData data;
    return data.Blank(64, 64) && data.Perlin(4, 0.25f, 0.5f, 0.5f, 0.5f) && data.ScaleClamp()
        && texture.Load(data, TextureDetails("", 0));
}

void DrawSquare(Texture& texture)
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    texture.Bind();
    glColor4f(1, 1, 1, 0.8f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

// As a label of the game's screen draws its text.
void DrawText(FontRender& font)
{
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.98f, 0.93f, 0.8f);
    glPushMatrix();
    glTranslatef(-1.0f, 0.8f, 0);
    font.Print("The date is 1358/05/16 00:00:00");
    glPopMatrix();
}

} // namespace

int main(int argc, char** argv)
{
    int passes = argc > 1 ? atoi(argv[1]) : 1;
    TestWindow window;
    if (!window.IsOpen()) {
        fprintf(stderr, "floor_window: no window: %s\n", window.GetError().c_str());
        return 1;
    }
    FontRender font;
    Texture texture;
    if (!font.Init(GameFontFile()) || !MakeTexture(texture)) {
        fprintf(stderr, "floor_window: the font or the texture could not be made\n");
        return 1;
    }
    // The game screen's text scale and view: 2.6 units high.
    font.SetSize(0.036f, 0.045f);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-1.3 * 800 / 600, 1.3 * 800 / 600, -1.3, 1.3, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < passes; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSquare(texture);
        DrawText(font);
        SDL_GL_SwapBuffers();
    }
    return 0;
}
