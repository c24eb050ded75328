#include "engine/graphics/font.h"
#include "tests/graphics/image_files.h"
#include "tests/support/test_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

uint32_t ReadBigEndian(const Bytes& bytes, size_t offset, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes.at(offset + static_cast<size_t>(i));
    return value;
}

// The font with its units per em (in the head table) set to `unitsPerEm`:
// every glyph then renders that many times larger than the font meant.
Bytes WithUnitsPerEm(Bytes font, uint16_t unitsPerEm)
{
    const uint32_t tables = ReadBigEndian(font, 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        if (ReadBigEndian(font, record, 4) != 0x68656164) // "head"
            continue;
        const size_t field = ReadBigEndian(font, record + 8, 4) + 18;
        font.at(field) = static_cast<unsigned char>(unitsPerEm >> 8);
        font.at(field + 1) = static_cast<unsigned char>(unitsPerEm & 0xFF);
        return font;
    }
    ADD_FAILURE() << "no head table";
    return font;
}

// Display lists and textures in use among the first names.
struct NamesInUse {
    int lists = 0;
    int textures = 0;

    bool operator==(const NamesInUse& other) const { return lists == other.lists && textures == other.textures; }
};

NamesInUse CountNamesInUse()
{
    NamesInUse used;
    for (GLuint name = 1; name <= 4096; ++name) {
        used.lists += glIsList(name) ? 1 : 0;
        used.textures += glIsTexture(name) ? 1 : 0;
    }
    return used;
}

class DamagedFontTest : public ImageFileTest {};

// DejaVu's own units per em are 2048: 17 makes its glyphs 120 times too
// large (the first alone 5120 by 9030 pixels), 256 eight times, which its
// box for missing characters, the first glyph made, just passes the bound at.
TEST_F(DamagedFontTest, GlyphsFarTooLargeAreRefusedAndNothingIsLeft)
{
    TestWindow window;
    ASSERT_TRUE(window.IsOpen()) << window.GetError();
    const Bytes original = ReadBytes(FONT_FILE);
    ASSERT_FALSE(original.empty());
    for (uint16_t unitsPerEm : {17, 256}) {
        SCOPED_TRACE(unitsPerEm);
        const std::string path = Path("damaged\x1b.ttf");
        WriteBytes(path, WithUnitsPerEm(original, unitsPerEm));
        const NamesInUse before = CountNamesInUse();
        FontRender font;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.Init(path));
        const std::string messages = testing::internal::GetCapturedStderr();
        const std::string start = "Font '" + Path("damaged\\x1b.ttf") + "' is damaged: the glyph of character code ";
        EXPECT_EQ(messages.compare(0, start.size(), start), 0) << messages;
        EXPECT_NE(messages.find(" pixels, more than 512\n"), std::string::npos) << messages;
        EXPECT_EQ(messages.find('\n'), messages.size() - 1) << messages;
        EXPECT_EQ(font.GetListBase(), 0u);
        for (int code = 0; code < FontRender::GLYPH_COUNT; ++code) {
            EXPECT_EQ(font.GetGlyphTexture(code).GetName(), 0u) << code;
            EXPECT_EQ(font.GetAdvance(code), 0.0f) << code;
        }
        EXPECT_FALSE(font.GetGlyphArray().IsBuilt());
        EXPECT_TRUE(CountNamesInUse() == before);
    }
}

// The sound font itself, at its own size and at a larger one that stays
// within the bound, still loads.
TEST_F(DamagedFontTest, RealGlyphsStayWithinTheBound)
{
    TestWindow window;
    ASSERT_TRUE(window.IsOpen()) << window.GetError();
    const Bytes original = ReadBytes(FONT_FILE);
    for (uint16_t unitsPerEm : {2048, 1024}) {
        SCOPED_TRACE(unitsPerEm);
        const std::string path = Path("scaled.ttf");
        WriteBytes(path, WithUnitsPerEm(original, unitsPerEm));
        FontRender font;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(font.Init(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_GT(font.GetAdvance('W'), 0.0f);
    }
}

} // namespace
