/*
 * Loads missing, malformed and cut-short TGA and PNG files under a name holding control bytes, and
 * checks the exact text of each refusal. Each table row gives the file's bytes and its message;
 * the loop writes the bytes under the raw name, while the message is built from the escaped one.
 */
#include "engine/graphics/texturedata.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImageMessagesTest : public ImageFileTest {};

// Image names come from theme files: a name with a terminal's escape
// sequence in it is shown escaped in every message that names the file.
TEST_F(ImageMessagesTest, NamesFromFilesAreShownEscaped)
{
    const std::string raw = "bad\x1b[2J\x9b";
    // The doubled backslashes make plain text: the single byte 0x1b in the raw name must come out
    // as the four characters \x1b.
    const std::string shown = "bad\\x1b[2J\\x9b";
    struct Case {
        const char* what;
        std::string suffix;
        bool write;
        Bytes file;
        std::string message;
    };
    const Case cases[] = {
        {"missing TGA", ".tga", false, {}, "Error loading texture tga file '" + Path(shown + ".tga") + "'"},
        {"uncompressed TGA", ".tga", true, Bytes(18, 0),
         "TGA file '" + Path(shown + ".tga") + "': Please use compressed TGAs"},
        {"TGA cut short", ".tga", true, Bytes{0, 0, 10}, "TGA file '" + Path(shown + ".tga") + "' ends early"},
        {"missing PNG", ".png", false, {}, "Error opening " + Path(shown + ".png")},
        {"not a PNG", ".png", true, Bytes{'G', 'I', 'F'}, Path(shown + ".png") + " is not a valid png file - header invalid"},
        {"PNG without image data", ".png", true,
         Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82},
         "PNG file '" + Path(shown + ".png") + "' has no image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path(raw + c.suffix);
        // Rows with the same suffix share one path and nothing here deletes the file, so each
        // missing-file row stands before the rows that write it.
        if (c.write)
            WriteBytes(path, c.file);
        ExpectRefused(path, c.message + "\n");
    }
}

} // namespace
