/*
 * Tests the engine's DEFLATE decoder, Inflate, and its reader of whole zlib streams,
 * InflateZlibStream, with zlib as the judge. The input is data compressed by zlib, streams written
 * bit by bit with BitWriter for cases that need exact control, and streams damaged by flipped bits
 * or cuts. Decode and DecodeZlibStream run the engine's side in exactly sized buffers and capture
 * stderr; ZlibInflate and Uncompress run zlib's. On damaged raw data Inflate has to match zlib
 * where zlib succeeds, while InflateZlibStream must also refuse what zlib refuses.
 */
#include "engine/graphics/inflate.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Repeated words give the compressor back references to find at many distances. The size is tested
// before a word is added and the longest word has 10 bytes, so the text has between 150000 and
// 150009 bytes, well beyond the 32768-byte window.
Bytes TextData()
{
    const char* words[] = {"the ", "grain ", "stores ", "of ", "Quellmark ", "are ", "full, ", "and ",
                           "livestock ", "graze ", "by ", "river.\n", "Doubloons ", "flow ", "slowly "};
    std::mt19937 random(7);
    Bytes text;
    while (text.size() < 150000) {
        const std::string word = words[random() % (sizeof(words) / sizeof(words[0]))];
        text.insert(text.end(), word.begin(), word.end());
    }
    return text;
}

// Noise gives almost nothing to compress. Its 70000 bytes exceed the 65535 that one stored block
// can hold, so storing it takes more than one block.
Bytes RandomData()
{
    std::mt19937 random(11);
    Bytes data(70000);
    for (unsigned char& byte : data)
        byte = static_cast<unsigned char>(random());
    return data;
}

// Raw pixels of an image drawn by ImageMagick: smooth areas, noise and edges.
Bytes ImageData()
{
    // A file of its own: the cases run as processes side by side.
    std::string path = testing::TempDir() + "inflate_plasma_XXXXXX";
    // mkstemp is used to claim a unique name; the descriptor is closed and the program writes to
    // the file by its path.
    const int file = mkstemp(path.data());
    if (file < 0)
        return {};
    close(file);
    const std::string command = "convert -seed 3 -size 160x120 plasma:fractal -depth 8 rgba:" + path;
    if (std::system(command.c_str()) != 0)
        return {};
    // 160 * 120 pixels of 4 bytes make 76800 bytes, more than the 20000 and 70000 that tests below
    // count on. An empty result tells the caller that the picture could not be made, so callers
    // assert that it is not empty.
    const Bytes data = ReadBytes(path);
    std::remove(path.c_str());
    return data;
}

// A raw DEFLATE stream, as the decoder takes it.
Bytes Deflate(const Bytes& data, int level, int strategy, int windowBits = 15)
{
    // A negative windowBits asks zlib for raw data without header or checksum, so the default 15
    // is passed on as -15.
    return Compress(data, level, strategy, -windowBits);
}

// zlib's own decoding of raw DEFLATE data, or false when zlib rejects it.
bool ZlibInflate(const Bytes& source, size_t capacity, Bytes& out)
{
    z_stream stream = {};
    // -15 means raw data with the largest window, so distances up to 32768 are accepted whatever
    // window the data was compressed with.
    if (inflateInit2(&stream, -15) != Z_OK)
        return false;
    out.assign(capacity, 0);
    stream.next_in = const_cast<unsigned char*>(source.data());
    stream.avail_in = static_cast<uInt>(source.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH, one call has to do everything: Z_STREAM_END comes back when the final block
    // was read to its end and its output fitted into `capacity`. Bytes after the final block do
    // not matter. On failure `out` keeps what was decoded so far.
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

// What one call of Inflate did: `result` is 0 for success and 1 for failure in the tests below,
// `output` holds the bytes it reported as written, also after a failure, and `messages` is what it
// printed to stderr.
struct Decoded {
    int result;
    Bytes output;
    std::string messages;
};

// Source and destination live in heap blocks of exactly their sizes, so the
// sanitizer build catches any access past either end.
Decoded Decode(const Bytes& source, size_t capacity)
{
    std::unique_ptr<unsigned char[]> in(new unsigned char[source.size()]);
    std::copy(source.begin(), source.end(), in.get());
    std::unique_ptr<unsigned char[]> out(new unsigned char[capacity]);
    // Goes in as the capacity and comes back as the number of bytes written.
    unsigned long length = capacity;
    testing::internal::CaptureStderr();
    // Blocks of size zero still have non-null pointers, so an empty source or a capacity of 0
    // arrives here as a valid address. The null destination has a test of its own.
    const int result = Inflate(out.get(), &length, in.get(), source.size());
    Decoded decoded{result, Bytes(), testing::internal::GetCapturedStderr()};
    EXPECT_LE(length, capacity);
    // The minimum keeps this copy inside the block even if the decoder reports too large a length,
    // which the expectation above has then already recorded.
    decoded.output.assign(out.get(), out.get() + std::min<size_t>(length, capacity));
    return decoded;
}

// Writes DEFLATE bit fields: plain values low bit first, Huffman codes high
// bit first.
class BitWriter {
public:
    // For block headers, counts and extra bits. Bits(2, 2) writes 0 and then 1, the header type of
    // a dynamic block.
    void Bits(unsigned value, int count)
    {
        for (int k = 0; k < count; ++k)
            Bit((value >> k) & 1);
    }
    // For Huffman codes, which a decoder must see from their top bit down. Code(2, 5) writes 0, 0,
    // 0, 1, 0. Mixing up the two methods gives a different stream whenever the bits are not a
    // palindrome.
    void Code(unsigned code, int length)
    {
        for (int k = length - 1; k >= 0; --k)
            Bit((code >> k) & 1);
    }
    // The unused high bits of the last byte are 0, which pads the stream to a byte boundary. The
    // stored block in HandWrittenStreams relies on this when it appends whole bytes.
    Bytes Finish() const { return bytes; }

private:
    // Fills each byte from its lowest bit and starts a new zero byte whenever `used` is a multiple
    // of 8. A final fixed block begins with Bits(1, 1) and Bits(1, 2), that is the bits 1, 1, 0,
    // and so its first byte starts as 0x03.
    void Bit(unsigned bit)
    {
        if (used % 8 == 0)
            bytes.push_back(0);
        bytes.back() = static_cast<unsigned char>(bytes.back() | (bit << (used % 8)));
        ++used;
    }
    Bytes bytes;
    int used = 0;
};

// The fixed literal/length code of a symbol.
void FixedSymbol(BitWriter& writer, unsigned symbol)
{
    // Four ranges with lengths 8, 9, 7 and 8. 'A' is 65 and gets 0x30 + 65 = 0x71 in 8 bits; end
    // of block, 256, gets seven zero bits; 264 gets 8 in 7 bits. Symbols 286 and 287 have codes
    // too, though the format gives them no meaning, which lets a test write 286 as an error.
    if (symbol < 144)
        writer.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        writer.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        writer.Code(symbol - 256, 7);
    else
        writer.Code(0xC0 + symbol - 280, 8);
}

// Canonical codes for a list of code lengths, as the format assigns them.
std::vector<unsigned> CanonicalCodes(const std::vector<int>& lengths)
{
    // Lengths index this table, so they must lie in 0..15. The list is not checked for being
    // complete: with {1, 1, 1} the codes are 0, 1 and 2, and the last loses its top bit when
    // written in one bit. The tests of over-subscribed codes depend on getting such lists through.
    int count[16] = {};
    for (int length : lengths)
        ++count[length];
    // Length 0 marks an unused symbol; counting those would shift the first code of every length.
    count[0] = 0;
    unsigned next[16] = {};
    unsigned code = 0;
    // Finds the first code of each length from the codes used up by the shorter ones. For lengths
    // {3, 3, 1, 2} the counts for 1, 2 and 3 bits are 1, 1 and 2, so the first codes are 0, (0 +
    // 1) << 1 = 2 and (2 + 1) << 1 = 6.
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<unsigned> codes(lengths.size());
    // Symbols of equal length take consecutive codes in symbol order: {3, 3, 1, 2} gives 110, 111,
    // 0 and 10. An unused symbol keeps code 0 with length 0, for which BitWriter::Code writes no
    // bits.
    for (size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0)
            codes[s] = next[lengths[s]]++;
    }
    return codes;
}

// Holds the function instead of its data, so the bytes are made when a test asks for them and the
// image is not drawn at start-up.
struct DataKind {
    const char* name;
    Bytes (*make)();
};

const DataKind dataKinds[] = {{"text", TextData}, {"random", RandomData}, {"image", ImageData}};

struct Strategy {
    const char* name;
    int value;
};

// The strategies steer zlib to different kinds of blocks: Z_HUFFMAN_ONLY uses no back references,
// Z_RLE limits them to distance 1, and Z_FIXED avoids dynamic codes.
const Strategy strategies[] = {{"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED},
                               {"huffman-only", Z_HUFFMAN_ONLY}, {"rle", Z_RLE}, {"fixed", Z_FIXED}};

TEST(InflateTest, DecodesZlibStreamsOfEveryLevelAndStrategyByteForByte)
{
    for (const DataKind& kind : dataKinds) {
        const Bytes data = kind.make();
        ASSERT_FALSE(data.empty()) << kind.name;
        for (const Strategy& strategy : strategies) {
            for (int level = 0; level <= 9; ++level) {
                SCOPED_TRACE(std::string(kind.name) + ", " + strategy.name + ", level " + std::to_string(level));
                // The capacity is exactly the size of the data. The decoder therefore has to read
                // on to the end-of-block code with its output already full, and must not take a
                // full buffer for an error.
                const Decoded decoded = Decode(Deflate(data, level, strategy.value), data.size());
                EXPECT_EQ(decoded.result, 0);
                EXPECT_EQ(decoded.messages, "");
                EXPECT_TRUE(decoded.output == data);
            }
        }
    }
}

TEST(InflateTest, DecodesSmallWindowsAndRepeatedCalls)
{
    // Successive calls share the fixed tables; each must start afresh.
    const Bytes text = TextData();
    // 9 window bits limit distances to 512 bytes, 15 to 32768. Fixed and default streams take
    // turns, so tables left over from one call would spoil the next.
    for (int windowBits : {9, 12, 15}) {
        for (int strategy : {Z_FIXED, Z_DEFAULT_STRATEGY}) {
            const Decoded decoded = Decode(Deflate(text, 6, strategy, windowBits), text.size());
            EXPECT_EQ(decoded.result, 0) << windowBits;
            EXPECT_TRUE(decoded.output == text) << windowBits;
        }
    }
}

TEST(InflateTest, HandWrittenStreams)
{
    // One 'A' and then 10 bytes from distance 1: the copy reads bytes it has itself just written,
    // giving 1 + 10 = 11 times 'A'. A block copy that assumes separate ranges would fail here.
    // Distance codes in a fixed block are plain 5-bit codes, where code 0 stands for distance 1.
    BitWriter backReference;
    backReference.Bits(1, 1);
    backReference.Bits(1, 2);
    FixedSymbol(backReference, 0x41);
    FixedSymbol(backReference, 264); // length 10
    backReference.Code(0, 5);        // distance 1
    FixedSymbol(backReference, 256);

    // The copy in the second block reaches back over 'c' into the first block, so the decoder must
    // keep its output history from one block to the next: "ab", "c", then "abc" from distance 3.
    BitWriter twoFixedBlocks;
    twoFixedBlocks.Bits(0, 1);
    twoFixedBlocks.Bits(1, 2);
    FixedSymbol(twoFixedBlocks, 'a');
    FixedSymbol(twoFixedBlocks, 'b');
    FixedSymbol(twoFixedBlocks, 256);
    twoFixedBlocks.Bits(1, 1);
    twoFixedBlocks.Bits(1, 2);
    FixedSymbol(twoFixedBlocks, 'c');
    FixedSymbol(twoFixedBlocks, 257); // length 3
    twoFixedBlocks.Code(2, 5);        // distance 3
    FixedSymbol(twoFixedBlocks, 256);

    // A stored block after a fixed one starts at the next byte boundary.
    BitWriter fixedThenStored;
    fixedThenStored.Bits(0, 1);
    fixedThenStored.Bits(1, 2);
    FixedSymbol(fixedThenStored, 'x');
    FixedSymbol(fixedThenStored, 256);
    fixedThenStored.Bits(1, 1);
    fixedThenStored.Bits(0, 2);
    Bytes stored = fixedThenStored.Finish();
    // Length 2 with the low byte first, its complement 0xFFFD, and two data bytes. The bits before
    // it number 3 + 8 + 7 + 3 = 21, so 3 bits of padding precede the length at byte 3.
    for (int byte : {0x02, 0x00, 0xFD, 0xFF, int('y'), int('z')})
        stored.push_back(static_cast<unsigned char>(byte));

    struct Case {
        const char* name;
        Bytes source;
        std::string expected;
    };
    const Case cases[] = {
        {"empty final stored block", {0x01, 0x00, 0x00, 0xFF, 0xFF}, ""},
        {"run at distance 1", backReference.Finish(), std::string(11, 'A')},
        {"two fixed blocks", twoFixedBlocks.Finish(), "abcabc"},
        {"fixed then stored", stored, "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.source, 64);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(std::string(decoded.output.begin(), decoded.output.end()), c.expected);
        Bytes reference;
        // zlib has to accept the stream as well, which shows that the hand-written bits are valid
        // DEFLATE and not just what this decoder happens to take.
        EXPECT_TRUE(ZlibInflate(c.source, 64, reference));
        EXPECT_TRUE(reference == decoded.output);
    }
}

// Literal/length code lengths: 'a' and 'b' and end of block 2 bits, length
// symbols 257 (3) and 258 (4) 3 bits. Distance lengths 3, 3, 1, 2 (distances
// 1 to 4). The repeat code 16 copies length 3 from symbol 257 into 258 and
// the first two distance lengths: one repeat crossing the boundary.
Bytes CrossingRepeatStream()
{
    // Three codes of 2 bits and two of 3 bits: 3/4 + 2/8 = 1, a complete code, as zlib demands.
    // The same holds for the literal/length code (three of 2 bits, two of 3) and for the distance
    // code (1/8 + 1/8 + 1/2 + 1/4).
    std::vector<int> codeLengthLengths(19, 0);
    codeLengthLengths[1] = 2;
    codeLengthLengths[2] = 2;
    codeLengthLengths[18] = 2;
    codeLengthLengths[3] = 3;
    codeLengthLengths[16] = 3;
    const std::vector<unsigned> codeLengthCodes = CanonicalCodes(codeLengthLengths);
    auto lengthCode = [&](BitWriter& writer, int symbol) {
        writer.Code(codeLengthCodes[symbol], codeLengthLengths[symbol]);
    };

    std::vector<int> literalLengths(259, 0);
    literalLengths['a'] = literalLengths['b'] = literalLengths[256] = 2;
    literalLengths[257] = literalLengths[258] = 3;
    const std::vector<unsigned> literalCodes = CanonicalCodes(literalLengths);
    const std::vector<int> distanceLengths = {3, 3, 1, 2};
    const std::vector<unsigned> distanceCodes = CanonicalCodes(distanceLengths);

    BitWriter writer;
    writer.Bits(1, 1);
    writer.Bits(2, 2);
    // The header stores counts less their minimum: 2 for the 259 literal/length codes and 3 for
    // the 4 distance codes. The decoder has to read 259 + 4 = 263 lengths as a single run.
    writer.Bits(259 - 257, 5);
    writer.Bits(4 - 1, 5);
    // The format's order for the lengths of the code-length code, in which trailing zeros may be
    // left out. Symbol 1 stands at position 17 and is used, so 18 entries are written and just the
    // last, symbol 15, is omitted.
    const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    writer.Bits(18 - 4, 4);
    for (int k = 0; k < 18; ++k)
        writer.Bits(codeLengthLengths[order[k]], 3);

    // Symbol 18 stands for 11 to 138 zeros, with the count less 11 in 7 bits. The 157 zeros
    // between 'b' and 256 are too many for one repeat, hence 138 + 19.
    lengthCode(writer, 18);
    writer.Bits('a' - 11, 7); // zeros for 0..96
    lengthCode(writer, 2);    // 'a'
    lengthCode(writer, 2);    // 'b'
    lengthCode(writer, 18);
    writer.Bits(138 - 11, 7); // 99..236
    lengthCode(writer, 18);
    writer.Bits(19 - 11, 7); // 237..255
    lengthCode(writer, 2);   // 256
    lengthCode(writer, 3);   // 257
    lengthCode(writer, 16);
    writer.Bits(0, 2); // 258, distance 0, distance 1
    lengthCode(writer, 1);
    lengthCode(writer, 2);

    auto literal = [&](int symbol) { writer.Code(literalCodes[symbol], literalLengths[symbol]); };
    auto distance = [&](int symbol) { writer.Code(distanceCodes[symbol], distanceLengths[symbol]); };
    // Step by step the output is "ab", then "ababa" after the copy of 3, then "ababababa" after
    // the copy of 4. The first copy is longer than its distance and so overlaps itself.
    literal('a');
    literal('b');
    literal(257);
    distance(1); // "ab" again from distance 2: "aba"
    literal(258);
    distance(3); // length 4 from distance 4: "baba"
    literal(256);
    return writer.Finish();
}

TEST(InflateTest, DynamicBlockWithRepeatCrossingIntoDistanceLengths)
{
    const Bytes source = CrossingRepeatStream();
    const Decoded decoded = Decode(source, 64);
    EXPECT_EQ(decoded.result, 0) << decoded.messages;
    EXPECT_EQ(std::string(decoded.output.begin(), decoded.output.end()), "ababababa");
    Bytes reference;
    ASSERT_TRUE(ZlibInflate(source, 64, reference));
    EXPECT_TRUE(reference == decoded.output);
}

TEST(InflateTest, LeavesBytesAfterTheFinalBlockUnread)
{
    const Bytes allText = TextData();
    const Bytes text(allText.begin(), allText.begin() + 5000);
    uLongf length = compressBound(text.size());
    Bytes zlibStream(length);
    ASSERT_EQ(compress2(zlibStream.data(), &length, text.data(), text.size(), 9), Z_OK);
    // Past the two header bytes: the DEFLATE data, then the 4-byte checksum.
    const Bytes raw(zlibStream.begin() + 2, zlibStream.begin() + length);
    // The 4 checksum bytes are still in the source when the final block ends. Result 0 with the
    // exact text shows that leftover input is neither an error nor decoded.
    const Decoded decoded = Decode(raw, text.size());
    EXPECT_EQ(decoded.result, 0);
    EXPECT_TRUE(decoded.output == text);
}

TEST(InflateTest, MalformedStreamsPrintTheirMessages)
{
    BitWriter beforeStart;
    beforeStart.Bits(1, 1);
    beforeStart.Bits(1, 2);
    FixedSymbol(beforeStart, 'q');
    FixedSymbol(beforeStart, 257);
    beforeStart.Code(1, 5); // distance 2, one byte written

    // Symbol 286 can be written with the fixed code, but the format assigns it no length.
    BitWriter badLength;
    badLength.Bits(1, 1);
    badLength.Bits(1, 2);
    FixedSymbol(badLength, 'q');
    FixedSymbol(badLength, 286);

    // Five bits can hold 30 and 31, but the format defines distances for 0 to 29 alone.
    BitWriter badDistance;
    badDistance.Bits(1, 1);
    badDistance.Bits(1, 2);
    FixedSymbol(badDistance, 'q');
    FixedSymbol(badDistance, 257);
    badDistance.Code(30, 5);

    // A dynamic block whose first code-length symbol is a repeat of nothing.
    BitWriter repeatFirst;
    repeatFirst.Bits(1, 1);
    repeatFirst.Bits(2, 2);
    repeatFirst.Bits(0, 5);
    repeatFirst.Bits(0, 5);
    repeatFirst.Bits(0, 4);
    // The four lengths belong to the symbols 16, 17, 18 and 0, in the format's order. Symbols 16
    // and 18 get one bit each, so code 0 is symbol 16, which repeats the previous length when none
    // has been read yet.
    for (int length : {1, 0, 1, 0}) // codes for 16 and 18
        repeatFirst.Bits(length, 3);
    repeatFirst.Code(0, 1);
    repeatFirst.Bits(0, 2);

    // Zeros run past the 258 lengths the block declares.
    BitWriter repeatPastEnd;
    repeatPastEnd.Bits(1, 1);
    repeatPastEnd.Bits(2, 2);
    repeatPastEnd.Bits(0, 5);
    repeatPastEnd.Bits(0, 5);
    repeatPastEnd.Bits(0, 4);
    // Now 18 and 0 have one bit each. In symbol order 0 takes code 0 and 18 takes code 1, so
    // Code(1, 1) is a run of zeros. 127 in the extra bits means 127 + 11 = 138 zeros, and two such
    // runs make 276, more than 257 + 1 = 258.
    for (int length : {0, 0, 1, 1})
        repeatPastEnd.Bits(length, 3);
    repeatPastEnd.Code(1, 1);
    repeatPastEnd.Bits(127, 7);
    repeatPastEnd.Code(1, 1);
    repeatPastEnd.Bits(127, 7);

    const std::string blockError = "Error decompressing block\n";
    struct Case {
        const char* name;
        Bytes source;
        std::string messages;
        std::string written;
    };
    // Byte 0x07 has its low three bits set: final block, type 3. For the stored length 5 the
    // complement would be 0xFFFA, not 0. The last column lists what was decoded before the error,
    // which has to be delivered and counted in the length: "ab" of a promised four bytes, or the
    // 'q' ahead of a bad symbol.
    const Case cases[] = {
        {"block type 3", {0x07}, "Invalid block type\n", ""},
        {"stored length without complement",
         {0x01, 0x05, 0x00, 0x00, 0x00},
         "Stored block has invalid length: 5 0\n" + blockError,
         ""},
        {"stored data cut short", {0x01, 0x04, 0x00, 0xFB, 0xFF, 'a', 'b'}, blockError, "ab"},
        {"no input", {}, blockError, ""},
        {"distance before the first byte", beforeStart.Finish(), blockError, "q"},
        {"length symbol 286", badLength.Finish(), blockError, "q"},
        {"distance symbol 30", badDistance.Finish(), blockError, "q"},
        {"repeat with no previous length", repeatFirst.Finish(), blockError, ""},
        {"repeat past the last length", repeatPastEnd.Finish(), blockError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the cases writes more than 2 bytes, so a capacity of 16 rules out lack of room
        // as the reason for failing.
        const Decoded decoded = Decode(c.source, 16);
        EXPECT_EQ(decoded.result, 1);
        EXPECT_EQ(decoded.messages, c.messages);
        EXPECT_EQ(std::string(decoded.output.begin(), decoded.output.end()), c.written);
    }
}

TEST(InflateTest, StopsAtTheCapacityWithTheBytesThatFit)
{
    const Bytes allText = TextData();
    const Bytes text(allText.begin(), allText.begin() + 3000);
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_RLE}) {
        for (int level : {0, 1, 9}) {
            const Bytes source = Deflate(text, level, strategy);
            // Steps of 7 from 0 to 2996 put the end of the buffer at many places inside literals,
            // copies and stored blocks, and each of these capacities is too small for the 3000
            // bytes.
            for (size_t capacity = 0; capacity < text.size(); capacity += 7) {
                SCOPED_TRACE("strategy " + std::to_string(strategy) + ", level " + std::to_string(level)
                             + ", capacity " + std::to_string(capacity));
                const Decoded decoded = Decode(source, capacity);
                ASSERT_EQ(decoded.result, 1);
                EXPECT_EQ(decoded.messages, "Error decompressing block\n");
                // The buffer must be filled to its last byte: a copy or stored block that does not
                // fit is written up to the capacity, not dropped as a whole.
                ASSERT_EQ(decoded.output.size(), capacity);
                EXPECT_TRUE(std::equal(decoded.output.begin(), decoded.output.end(), text.begin()));
            }
        }
    }
}

TEST(InflateTest, AcceptsANullDestinationOfNoCapacity)
{
    // An empty vector's data() is null: nothing may be copied into it, not
    // even the nothing of an empty stored block.
    struct Case {
        const char* name;
        Bytes source;
        int result;
        std::string messages;
    };
    // 0x18 opens a stored block that is not final; its set bits 3 and 4 are padding that has to be
    // skipped. The 0xFF after the empty block then reads as final and type 3. In the last case one
    // byte is to be stored, which must fail without touching the null pointer.
    const Case cases[] = {
        {"empty final stored block", {0x01, 0x00, 0x00, 0xFF, 0xFF}, 0, ""},
        {"empty stored block, then type 3", {0x18, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 1, "Invalid block type\n"},
        {"stored byte with no room", {0x01, 0x01, 0x00, 0xFE, 0xFF, 'a'}, 1, "Error decompressing block\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long length = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Inflate(nullptr, &length, c.source.data(), c.source.size()), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages);
        EXPECT_EQ(length, 0u);
    }
}

TEST(InflateTest, FailsOnEveryTruncationWithinTheSource)
{
    const Bytes allText = TextData();
    const Bytes text(allText.begin(), allText.begin() + 2000);
    for (int level : {0, 1, 9}) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
            const Bytes source = Deflate(text, level, strategy);
            // Runs from an empty source to one that lacks just its last byte, so every proper
            // prefix has to fail. What was decoded up to the cut must still be the beginning of
            // the text; Decode limits the output to text.size(), which keeps the comparison within
            // it.
            for (size_t cut = 0; cut < source.size(); ++cut) {
                const Decoded decoded = Decode(Bytes(source.begin(), source.begin() + cut), text.size());
                ASSERT_EQ(decoded.result, 1) << "level " << level << ", cut at " << cut;
                EXPECT_TRUE(std::equal(decoded.output.begin(), decoded.output.end(), text.begin()));
            }
        }
    }
}

// Damaged streams: wherever zlib accepts one, the output must agree with
// zlib's; everywhere the decoder stays inside its buffers.
TEST(InflateTest, AgreesWithZlibOnDamagedStreams)
{
    const Bytes image = ImageData();
    ASSERT_FALSE(image.empty());
    const Bytes data(image.begin(), image.begin() + 20000);
    std::mt19937 random(5);
    int accepted = 0;
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY}) {
        const Bytes source = Deflate(data, 6, strategy);
        for (int trial = 0; trial < 300; ++trial) {
            // Each trial starts again from the intact stream and flips one to three bits, so
            // damage does not add up over the trials.
            Bytes damaged = source;
            const int flips = 1 + static_cast<int>(random() % 3);
            for (int f = 0; f < flips; ++f)
                damaged[random() % damaged.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
            // A damaged stream may decode to more than the original data; the 512 spare bytes let
            // some of these succeed as well.
            const size_t capacity = data.size() + 512;
            const Decoded decoded = Decode(damaged, capacity);
            Bytes reference;
            // Nothing is expected of the result when zlib refuses, since Inflate reads some
            // streams that zlib does not. Decode's exactly sized buffers are still put to use in
            // those trials.
            if (ZlibInflate(damaged, capacity, reference)) {
                ++accepted;
                EXPECT_EQ(decoded.result, 0);
                EXPECT_TRUE(decoded.output == reference) << "trial " << trial;
            }
        }
    }
    // Without a stream that zlib accepted, the comparison above would never have run and the test
    // would pass without showing anything.
    EXPECT_GT(accepted, 0);
}

// A final dynamic block that writes every code length with the code-length
// code (no repeats), then `symbols`: literal/length symbols, each length
// symbol followed by the distance symbol after it. Only symbols without
// extra bits may be used.
struct DynamicBlock {
    std::vector<int> codeLengthLengths; // 19, by symbol
    std::vector<int> literalLengths;    // 257 to 288
    std::vector<int> distanceLengths;   // 1 to 32
    // Literal, length and distance symbols share one list, and the position decides: the entry
    // after a length symbol is a distance symbol. {'a', 257, 0, 256} is one literal, a copy of 3
    // from distance 1, and the end of the block.
    std::vector<int> symbols;
};

// Takes the lengths as they are, complete or not, because the tests need blocks with faulty codes.
// The caller must give a code-length code to every length that occurs in the lists; one without
// would write no bits and shift all that follows.
Bytes WriteDynamic(const DynamicBlock& block)
{
    const std::vector<unsigned> codeLengthCodes = CanonicalCodes(block.codeLengthLengths);
    const std::vector<unsigned> literalCodes = CanonicalCodes(block.literalLengths);
    const std::vector<unsigned> distanceCodes = CanonicalCodes(block.distanceLengths);
    BitWriter writer;
    writer.Bits(1, 1);
    writer.Bits(2, 2);
    writer.Bits(static_cast<unsigned>(block.literalLengths.size() - 257), 5);
    writer.Bits(static_cast<unsigned>(block.distanceLengths.size() - 1), 5);
    writer.Bits(19 - 4, 4);
    const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (int symbol : order)
        writer.Bits(block.codeLengthLengths[symbol], 3);
    // The two lists follow each other without a gap, both written with the code-length code.
    for (const std::vector<int>* lengths : {&block.literalLengths, &block.distanceLengths}) {
        for (int length : *lengths)
            writer.Code(codeLengthCodes[length], block.codeLengthLengths[length]);
    }
    bool distanceNext = false;
    for (int symbol : block.symbols) {
        if (distanceNext)
            writer.Code(distanceCodes[symbol], block.distanceLengths[symbol]);
        else
            writer.Code(literalCodes[symbol], block.literalLengths[symbol]);
        // Set for the one entry after a length symbol. End of block, 256, is not above 256 and
        // takes no distance.
        distanceNext = !distanceNext && symbol > 256;
    }
    return writer.Finish();
}

// A zlib stream around raw DEFLATE data: header, data, Adler-32 of `output`.
Bytes ZlibWrapped(const Bytes& deflate, const Bytes& output)
{
    Bytes stream(2 + deflate.size());
    // 0x78 names DEFLATE with a 32768-byte window, and 0x01 completes the header: 0x7801 is 30721
    // = 31 * 991, and zlib demands a multiple of 31.
    stream[0] = 0x78;
    stream[1] = 0x01;
    std::copy(deflate.begin(), deflate.end(), stream.begin() + 2);
    // The inner call with a null pointer returns the starting value 1. The four bytes follow with
    // the highest first, as a zlib stream stores them.
    const unsigned long check = adler32(adler32(0, nullptr, 0), output.data(), static_cast<uInt>(output.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<unsigned char>(check >> shift));
    return stream;
}

struct ZlibDecoded {
    bool read;
    Bytes output;
};

// Both decoders on one stream, in heap blocks of exactly their sizes.
ZlibDecoded DecodeZlibStream(const Bytes& stream, size_t capacity)
{
    std::unique_ptr<unsigned char[]> in(new unsigned char[stream.size()]);
    std::copy(stream.begin(), stream.end(), in.get());
    std::unique_ptr<unsigned char[]> out(new unsigned char[capacity]);
    unsigned long length = capacity;
    testing::internal::CaptureStderr();
    const bool read = InflateZlibStream(out.get(), &length, in.get(), stream.size(), nullptr);
    // InflateZlibStream has to stay silent even when it refuses a stream, unlike Inflate, which
    // prints its errors.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_LE(length, capacity);
    return {read, Bytes(out.get(), out.get() + std::min<size_t>(length, capacity))};
}

ZlibDecoded Uncompress(const Bytes& stream, size_t capacity)
{
    Bytes out(capacity);
    uLongf length = capacity;
    // uncompress returns Z_OK when the data, its codes and its checksum are in order and the
    // output fits. After a refusal the output is emptied, since the callers compare bytes for
    // successful reads alone.
    const bool read = uncompress(out.data(), &length, stream.data(), stream.size()) == Z_OK;
    out.resize(read ? length : 0);
    return {read, out};
}

void ExpectReadAsZlibReads(const Bytes& stream, size_t capacity)
{
    const ZlibDecoded own = DecodeZlibStream(stream, capacity);
    const ZlibDecoded zlib = Uncompress(stream, capacity);
    // Checks the verdict first. When both refuse, the partial output is not compared: how far each
    // got before it stopped is left open.
    ASSERT_EQ(own.read, zlib.read);
    if (zlib.read) {
        EXPECT_TRUE(own.output == zlib.output);
    }
}

// Streams that Inflate reads but zlib refuses, and their sound neighbours.
TEST(InflateTest, ZlibStreamsAreReadExactlyWhereZlibReadsThem)
{
    // Sixteen codes of 4 bits for the lengths 0 to 15 form a complete code, in which each length
    // is written as its own value. `loose` lacks the code for 15, a length that no block here
    // uses, so the data stays readable although the code is incomplete.
    std::vector<int> codeLengthLengths(19, 4);
    codeLengthLengths[16] = codeLengthLengths[17] = codeLengthLengths[18] = 0;
    std::vector<int> loose = codeLengthLengths;
    loose[15] = 0; // fifteen of sixteen codes: incomplete
    // 'a' one bit, end of block and length 3 two bits each.
    std::vector<int> literals(258, 0);
    literals['a'] = 1;
    literals[256] = literals[257] = 2;
    // Two literals, 3 bytes from distance 1 and 3 bytes from distance 2 make the 8 bytes of
    // `written`. Both distance symbols are used, so both distance codes matter.
    const std::vector<int> text = {'a', 'a', 257, 0, 257, 1, 256};
    const Bytes written = {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'};

    // Extends a list to the size of `codes` and takes the larger length at each symbol. With a
    // list of zeros it declares more symbols without giving them codes. `codes` must be at least
    // as long as `lengths`, or symbols would be cut off.
    auto withCodes = [&](std::vector<int> lengths, std::vector<int> codes) {
        lengths.resize(codes.size(), 0);
        for (size_t s = 0; s < codes.size(); ++s)
            lengths[s] = std::max(lengths[s], codes[s]);
        return lengths;
    };
    struct Case {
        const char* name;
        DynamicBlock block;
        bool zlibReads;
    };
    // One code of 1 bit and three of 2 bits claim 1/2 + 3/4 = 5/4 of the code space.
    std::vector<int> overSubscribed = literals;
    overSubscribed.push_back(2); // length 4, never reached

    // 1/2 + 1/4 + 1/8 leaves an eighth of the code space without a symbol.
    std::vector<int> incomplete = literals;
    incomplete[257] = 3;
    std::vector<int> onlyLiterals(257, 0);
    onlyLiterals['a'] = onlyLiterals[256] = 1;
    // zlib makes an exception for a distance code with a single one-bit code, and for a block
    // without any distance code, though neither is complete. Its limits are 286 literal/length and
    // 30 distance codes, while the header fields can declare more, so 287 and 31 are written just
    // beyond them.
    const Case cases[] = {
        {"complete codes", {codeLengthLengths, literals, {1, 1}, text}, true},
        {"over-subscribed literal/length code", {codeLengthLengths, overSubscribed, {1, 1}, text}, false},
        {"incomplete literal/length code", {codeLengthLengths, incomplete, {1, 1}, text}, false},
        {"over-subscribed distance code", {codeLengthLengths, literals, {1, 1, 1}, text}, false},
        {"incomplete distance code", {codeLengthLengths, literals, {1, 2}, text}, false},
        {"a single one-bit distance code", {codeLengthLengths, literals, {1}, {'a', 257, 0, 257, 0, 'a', 256}},
         true},
        {"no distance code", {codeLengthLengths, onlyLiterals, {0}, {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 256}},
         true},
        {"incomplete code-length code", {loose, literals, {1, 1}, text}, false},
        {"287 literal/length codes", {codeLengthLengths, withCodes(literals, std::vector<int>(287, 0)), {1, 1}, text},
         false},
        {"286 literal/length codes", {codeLengthLengths, withCodes(literals, std::vector<int>(286, 0)), {1, 1}, text},
         true},
        {"31 distance codes", {codeLengthLengths, literals, withCodes({1, 1}, std::vector<int>(31, 0)), text}, false},
        {"30 distance codes", {codeLengthLengths, literals, withCodes({1, 1}, std::vector<int>(30, 0)), text}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes deflate = WriteDynamic(c.block);
        // Inflate has to read each of these blocks, including those zlib refuses. Where
        // InflateZlibStream then refuses one, the reason is the stricter rule for zlib streams and
        // not a decoding error.
        const Decoded decoded = Decode(deflate, 64);
        ASSERT_EQ(decoded.result, 0) << decoded.messages;
        ASSERT_TRUE(decoded.output == written);
        const Bytes stream = ZlibWrapped(deflate, written);
        EXPECT_EQ(Uncompress(stream, 64).read, c.zlibReads);
        ExpectReadAsZlibReads(stream, 64);
    }

    // The wrapper: header, checksum, and what follows the checksum.
    const Bytes deflate = WriteDynamic(cases[0].block);
    const Bytes sound = ZlibWrapped(deflate, written);
    Bytes dictionary = sound;
    // 0x20 is the preset-dictionary flag; the rest makes the header a multiple of 31 again. 0x7820
    // is already one, so 31 is added and the byte becomes 0x3F, with the flag still set. The
    // header check thus passes and the flag alone is put to the test.
    dictionary[1] = 0x20 + (31 - (0x78 * 256 + 0x20) % 31);
    Bytes badCheck = sound;
    badCheck.back() ^= 1;
    Bytes trailed = sound;
    trailed.push_back(0);
    // No expected results are listed, because ExpectReadAsZlibReads takes them from zlib.
    const struct {
        const char* name;
        Bytes stream;
        size_t capacity;
    } wrappers[] = {
        {"sound", sound, 64},
        {"exact capacity", sound, written.size()},
        {"capacity one short", sound, written.size() - 1},
        {"preset dictionary", dictionary, 64},
        {"wrong checksum", badCheck, 64},
        {"checksum cut short", Bytes(sound.begin(), sound.end() - 1), 64},
        {"no checksum", Bytes(sound.begin(), sound.end() - 4), 64},
        {"a byte after the checksum", trailed, 64},
        {"header only", Bytes(sound.begin(), sound.begin() + 2), 64},
        {"nothing", Bytes(), 64},
    };
    for (const auto& c : wrappers) {
        SCOPED_TRACE(c.name);
        ExpectReadAsZlibReads(c.stream, c.capacity);
    }
}

// The stream with bits of its DEFLATE data flipped. Where zlib still reads
// the data, it gets the checksum of what zlib makes of it, so that the
// whole stream is sound to zlib, however odd its codes.
Bytes Damaged(const Bytes& stream, std::mt19937& random)
{
    // Leaves out the 2 header bytes and the 4 checksum bytes, so the flips hit the DEFLATE data
    // alone. The stream must be longer than 6 bytes, or there would be nothing to flip.
    Bytes deflate(stream.begin() + 2, stream.end() - 4);
    const int flips = 1 + static_cast<int>(random() % 3);
    for (int f = 0; f < flips; ++f)
        deflate[random() % deflate.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
    z_stream zlib = {};
    EXPECT_EQ(inflateInit2(&zlib, -15), Z_OK);
    // Generous room, since flipped bits can make the data grow. A result that still does not fit
    // counts as unreadable and keeps its old checksum.
    Bytes out(4 * stream.size() + 100000);
    zlib.next_in = deflate.data();
    zlib.avail_in = static_cast<uInt>(deflate.size());
    zlib.next_out = out.data();
    zlib.avail_out = static_cast<uInt>(out.size());
    const bool read = inflate(&zlib, Z_FINISH) == Z_STREAM_END;
    inflateEnd(&zlib);
    if (!read) {
        deflate.insert(deflate.begin(), stream.begin(), stream.begin() + 2);
        deflate.insert(deflate.end(), stream.end() - 4, stream.end());
        return deflate;
    }
    // A flip can make a block final early. Bytes that zlib did not consume are dropped, so that
    // the new checksum directly follows the final block, where a reader looks for it.
    deflate.resize(zlib.total_in);
    out.resize(zlib.total_out);
    return ZlibWrapped(deflate, out);
}

// Real streams, then damaged and cut ones: whatever zlib reads, and only
// that, is read, to the same bytes.
TEST(InflateTest, ZlibStreamsAgreeWithZlibWhenDamaged)
{
    std::mt19937 random(9);
    int read = 0;
    int refused = 0;
    for (const DataKind& kind : dataKinds) {
        const Bytes whole = kind.make();
        ASSERT_FALSE(whole.empty()) << kind.name;
        const Bytes data(whole.begin(), whole.begin() + std::min<size_t>(whole.size(), 30000));
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) {
            for (int windowBits : {9, 15}) {
                SCOPED_TRACE(std::string(kind.name) + ", strategy " + std::to_string(strategy) + ", window "
                             + std::to_string(windowBits));
                const Bytes stream = Compress(data, strategy == Z_FIXED ? 1 : 9, strategy, windowBits);
                // The undamaged stream has to decode first, so a failure in the trials below can
                // be put down to the damage.
                ASSERT_TRUE(DecodeZlibStream(stream, data.size()).output == data);
                ExpectReadAsZlibReads(stream, data.size());
                for (int trial = 0; trial < 60; ++trial) {
                    Bytes damaged = Damaged(stream, random);
                    // Every fourth stream is cut as well, to anything from nothing to one byte
                    // less than its full length.
                    if (trial % 4 == 0)
                        damaged.resize(random() % damaged.size());
                    // Between 63 bytes less and 64 bytes more than the data needs, so lack of room
                    // is among the reasons for refusing.
                    const size_t capacity = data.size() + 64 - random() % 128;
                    const bool zlibReads = Uncompress(damaged, capacity).read;
                    read += zlibReads;
                    refused += !zlibReads;
                    ExpectReadAsZlibReads(damaged, capacity);
                }
            }
        }
    }
    // Out of 3 * 4 * 2 * 60 = 1440 trials, both outcomes must turn up often, or agreement would
    // say little about one of them.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

// Hands on every piece it is given and asks for the next after `step`
// bytes; stops the decode once it has `stopAt` bytes.
class PieceSink final : public InflateSink {
public:
    // Keeps a reference to `expected`, which must outlive the sink.
    PieceSink(const Bytes& expected, unsigned long step, unsigned long stopAt)
        : expected(expected), step(step), stopAt(stopAt)
    {
    }

    unsigned long GotOutput(const unsigned char* dest, unsigned long written) override
    {
        // `written` is the running total, not the size of the new piece. It must have reached the
        // count returned last time, and everything up to it must already be final, since the whole
        // beginning is compared at each call.
        EXPECT_GE(written, asked);
        EXPECT_LE(written, expected.size());
        EXPECT_TRUE(std::equal(dest, dest + written, expected.begin())) << "at " << written;
        counts.push_back(written);
        // Returning 0 tells the decoder to stop; with a `step` of at least 1 it cannot be mistaken
        // for a request.
        if (written >= stopAt)
            return 0;
        asked = written + step;
        return asked;
    }

    std::vector<unsigned long> counts;

private:
    const Bytes& expected;
    unsigned long step;
    unsigned long stopAt;
    // Starts at 0, which allows the first call to come before any output exists.
    unsigned long asked = 0;
};

TEST(InflateTest, ZlibStreamOutputIsHandedOnAsItGrows)
{
    const Bytes image = ImageData();
    ASSERT_FALSE(image.empty());
    for (int level : {0, 1, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Bytes stream = Compress(image, level, Z_DEFAULT_STRATEGY, 15);
        Bytes out(image.size());
        for (unsigned long step : {1ul, 641ul, 70000ul}) {
            SCOPED_TRACE("every " + std::to_string(step) + " bytes");
            // `stopAt` lies one past the full size and cannot be reached, so this sink lets the
            // decode run to its end.
            PieceSink sink(image, step, image.size() + 1);
            unsigned long length = out.size();
            EXPECT_TRUE(InflateZlibStream(out.data(), &length, stream.data(), stream.size(), &sink));
            EXPECT_EQ(length, image.size());
            ASSERT_FALSE(sink.counts.empty());
            EXPECT_EQ(sink.counts.front(), 0u);
            // Each count at most one match, or one stored block, past the one asked for.
            for (size_t k = 1; k < sink.counts.size(); ++k)
                EXPECT_LE(sink.counts[k] - (sink.counts[k - 1] + step), level == 0 ? 65535u : 258u) << k;
            // The last request must reach at least to the end of the image; otherwise a call that
            // was due is missing.
            EXPECT_GE(sink.counts.back() + step, image.size());
        }
        PieceSink stopping(image, 1000, 5000);
        unsigned long length = out.size();
        // A decode stopped by its sink returns false, though the stream is sound, and `length`
        // must equal the total the sink saw last: nothing may be written after the stop.
        EXPECT_FALSE(InflateZlibStream(out.data(), &length, stream.data(), stream.size(), &stopping));
        EXPECT_GE(stopping.counts.back(), 5000u);
        EXPECT_EQ(length, stopping.counts.back());
    }
}

} // namespace
