#include "engine/graphics/inflate.h"

#include "engine/core/trace.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace {

const int MaxCodeBits = 15;
const int MaxSymbols = 288;
const int LengthSymbols = 29;
const int DistanceSymbols = 30;
const int CodeLengthSymbols = 19;
const int EndOfBlock = 256;
const unsigned MaxMatchLength = 258;

// zlib refuses dynamic blocks that declare codes the format never uses.
const unsigned ZlibLiteralCodes = 286;
const unsigned ZlibDistanceCodes = 30;

const uint16_t lengthBase[LengthSymbols] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                            35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t lengthExtra[LengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t distanceBase[DistanceSymbols] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
                                                4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t distanceExtra[DistanceSymbols] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t codeLengthOrder[CodeLengthSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                    11, 4, 12, 3, 13, 2, 14, 1, 15};

// What a symbol means, decoded once when a table is built: an entry holds
// the code's length (0 in a lookup slot the walk must settle), flags, the
// number of extra bits and a value: the literal byte, the base length or
// distance, or the code-length symbol.
const uint32_t EntryLengthMask = 0x1F;
const uint32_t EntryLiteral = 0x20;
const uint32_t EntryEnd = 0x40;
const uint32_t EntryInvalid = 0x80;
// In the pair lookup only: a second literal follows in the value's high byte.
const uint32_t EntryPair = 0x1000;
const int EntryExtraShift = 8;
const uint32_t EntryExtraMask = 0xF;
const int EntryValueShift = 16;

enum class CodeKind { CodeLengths, Literals, Distances };

uint32_t CodedEntry(uint32_t value, uint32_t extra)
{
    return value << EntryValueShift | extra << EntryExtraShift;
}

uint32_t MakeEntry(CodeKind kind, int symbol)
{
    if (kind == CodeKind::CodeLengths)
        return CodedEntry(static_cast<uint32_t>(symbol), 0);
    if (kind == CodeKind::Distances)
        return symbol < DistanceSymbols ? CodedEntry(distanceBase[symbol], distanceExtra[symbol]) : EntryInvalid;
    if (symbol < EndOfBlock)
        return CodedEntry(static_cast<uint32_t>(symbol), 0) | EntryLiteral;
    if (symbol == EndOfBlock)
        return EntryEnd;
    const int length = symbol - EndOfBlock - 1;
    return length < LengthSymbols ? CodedEntry(lengthBase[length], lengthExtra[length]) : EntryInvalid;
}

// Codes up to this many bits are looked up in one step; longer ones, and
// bit patterns that no code covers, are walked one bit at a time.
int LookupBitsOf(CodeKind kind)
{
    if (kind == CodeKind::CodeLengths)
        return 7;
    return kind == CodeKind::Literals ? 11 : 9;
}

const int MaxLookupBits = 11;

// A canonical Huffman code: how many codes each length has, and the symbols
// in code order, which the bit walk reads; the walk's result for every
// lookupBits-bit pattern it settles within those bits; and what zlib, which
// checks the code set as a whole, makes of it. A literal/length code also
// has `pairs`: the lookup with two literals in one entry wherever both
// codes fit the pattern, as short literal codes of image data mostly do.
struct HuffmanTable {
    uint16_t count[MaxCodeBits + 1];
    uint16_t symbol[MaxSymbols];
    CodeKind kind;
    int lookupBits;
    bool acceptedByZlib;
    uint32_t lookup[1 << MaxLookupBits];
    uint32_t pairs[1 << MaxLookupBits];
};

unsigned ReverseBits(unsigned code, int length)
{
    unsigned reversed = 0;
    for (int bit = 0; bit < length; ++bit) {
        reversed = (reversed << 1) | (code & 1);
        code >>= 1;
    }
    return reversed;
}

// Only codes below 2^L can be reached at length L, and their ranges never
// overlap shorter ones, so the lookup gives exactly what the bit walk gives,
// even for over-subscribed or incomplete code sets.
void BuildLookup(HuffmanTable& table)
{
    std::fill(table.lookup, table.lookup + (1 << table.lookupBits), 0u);
    int first = 0;
    int index = 0;
    for (int length = 1; length <= table.lookupBits; ++length) {
        const int count = table.count[length];
        for (int k = 0; k < count && first + k < (1 << length); ++k) {
            const uint32_t entry = MakeEntry(table.kind, table.symbol[index + k]) | static_cast<uint32_t>(length);
            for (unsigned pattern = ReverseBits(first + k, length); pattern < (1u << table.lookupBits);
                 pattern += 1u << length)
                table.lookup[pattern] = entry;
        }
        index += count;
        first = (first + count) << 1;
    }
}

void BuildPairs(HuffmanTable& table)
{
    const unsigned patterns = 1u << table.lookupBits;
    for (unsigned pattern = 0; pattern < patterns; ++pattern) {
        const uint32_t entry = table.lookup[pattern];
        table.pairs[pattern] = entry;
        if (!(entry & EntryLiteral))
            continue;
        const unsigned length = entry & EntryLengthMask;
        // The high bits of `pattern >> length` are not known yet: the second
        // entry holds only if its code is within the bits that are.
        const uint32_t second = table.lookup[pattern >> length];
        const unsigned both = length + (second & EntryLengthMask);
        if ((second & EntryLiteral) && both <= static_cast<unsigned>(table.lookupBits))
            table.pairs[pattern] = (entry & ~EntryLengthMask) | both | EntryPair | (second >> EntryValueShift) << 24;
    }
}

// zlib counts the codes left free at each length: fewer than none is
// over-subscribed, which it always refuses; some left at the end is
// incomplete, which it allows only for a literal/length or distance code
// set of one-bit codes (a single code, or none).
bool IsAcceptedByZlib(const HuffmanTable& table)
{
    int left = 1;
    int longest = 0;
    for (int length = 1; length <= MaxCodeBits; ++length) {
        left = 2 * left - table.count[length];
        if (left < 0)
            return false;
        if (table.count[length] != 0)
            longest = length;
    }
    return left == 0 || (table.kind != CodeKind::CodeLengths && longest <= 1);
}

void BuildTable(HuffmanTable& table, CodeKind kind, const uint8_t* lengths, int symbols)
{
    table.kind = kind;
    table.lookupBits = LookupBitsOf(kind);
    std::memset(table.count, 0, sizeof(table.count));
    std::memset(table.symbol, 0, sizeof(table.symbol));
    for (int s = 0; s < symbols; ++s)
        ++table.count[lengths[s]];
    int offset[MaxCodeBits + 2];
    offset[1] = 0;
    for (int length = 1; length <= MaxCodeBits; ++length)
        offset[length + 1] = offset[length] + table.count[length];
    for (int s = 0; s < symbols; ++s) {
        if (lengths[s] == 0)
            continue;
        const int slot = offset[lengths[s]]++;
        if (slot < MaxSymbols)
            table.symbol[slot] = static_cast<uint16_t>(s);
    }
    table.acceptedByZlib = IsAcceptedByZlib(table);
    BuildLookup(table);
    if (kind == CodeKind::Literals)
        BuildPairs(table);
}

struct FixedTables {
    HuffmanTable literal;
    HuffmanTable distance;
};

bool fixedTablesPending = true;

const FixedTables& GetFixedTables()
{
    static FixedTables tables;
    if (fixedTablesPending) {
        uint8_t lengths[MaxSymbols];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + MaxSymbols, 8);
        BuildTable(tables.literal, CodeKind::Literals, lengths, MaxSymbols);
        std::fill(lengths, lengths + DistanceSymbols, 5);
        BuildTable(tables.distance, CodeKind::Distances, lengths, DistanceSymbols);
        fixedTablesPending = false;
    }
    return tables;
}

uint64_t LoadLittleEndian64(const unsigned char* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
#else
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = (word << 8) | bytes[i];
    return word;
#endif
}

// Tops a bit buffer up to 56 bits or more from the 8 bytes at `next`;
// returns how many of them it took in whole.
unsigned long TopUp(const unsigned char* next, uint64_t& bits, unsigned& count)
{
    bits |= LoadLittleEndian64(next) << count;
    const unsigned long taken = (63 - count) >> 3;
    count |= 56;
    return taken;
}

void Copy8(unsigned char* to, const unsigned char* from)
{
    uint64_t word;
    std::memcpy(&word, from, sizeof(word));
    std::memcpy(to, &word, sizeof(word));
}

// How a decode reads its stream: as Inflate, printing why it fails, or as
// zlib does, silently and with zlib's stricter rules for code sets.
enum class Rules { Inflate, Zlib };

const unsigned long NeverReport = ULONG_MAX;

// One decode: the input with its bit buffer and the output. Bits above
// bitCount in `bits` are either 0 or the true next bits of the input.
class Decoder {
public:
    Decoder(unsigned char* dest, unsigned long capacity, const unsigned char* source, unsigned long sourceLength,
            Rules rules, InflateSink* sink)
        : out(dest), outCapacity(capacity), in(source), inLength(sourceLength), rules(rules), sink(sink)
    {
    }

    unsigned long GetWritten() const { return outCount; }

    // zlib's Adler-32 of the output so far.
    unsigned long GetCheck()
    {
        Check();
        return check;
    }

    // The first input byte after the final block.
    unsigned long GetEnd() const { return inPos - (bitCount >> 3); }

    int Run()
    {
        if (sink != nullptr && !Report())
            return 1;
        for (;;) {
            unsigned final = 0;
            unsigned type = 0;
            if (!TakeBits(1, final) || !TakeBits(2, type)) {
                Complain("Error decompressing block");
                return 1;
            }
            if (type == 3) {
                Complain("Invalid block type");
                return 1;
            }
            if (!DecodeBlock(type)) {
                Complain("Error decompressing block");
                return 1;
            }
            if (final)
                return 0;
        }
    }

private:
    enum class Step { Going, Ended, Failed };

    // Room the fast loop needs for six literals and a match, written in
    // whole words that may run up to 7 bytes past its end.
    static const unsigned long FastOutputRoom = 6 + MaxMatchLength + 8;

    void Check()
    {
        if (rules == Rules::Zlib) {
            check = adler32_z(check, out + checked, outCount - checked);
            checked = outCount;
        }
    }

    void Complain(const char* message) const
    {
        if (rules == Rules::Inflate)
            std::cerr << message << std::endl;
    }

    // Checks the output while it is still in the cache, then hands it on.
    bool Report()
    {
        Check();
        reportAt = sink->GotOutput(out, outCount);
        return reportAt != 0;
    }

    bool ReportIfDue() { return outCount < reportAt || Report(); }

    void Refill()
    {
        if (inLength - inPos >= 8) {
            RefillWord();
            return;
        }
        while (bitCount <= 56 && inPos < inLength) {
            bits |= static_cast<uint64_t>(in[inPos++]) << bitCount;
            bitCount += 8;
        }
    }

    // At least 56 bits afterwards; needs 8 bytes of input left.
    void RefillWord() { inPos += TopUp(in + inPos, bits, bitCount); }

    bool TakeBits(unsigned count, unsigned& value)
    {
        if (bitCount < count) {
            Refill();
            if (bitCount < count)
                return false;
        }
        value = static_cast<unsigned>(bits & ((1u << count) - 1));
        bits >>= count;
        bitCount -= count;
        return true;
    }

    // The bit walk itself: one bit per code length.
    int DecodeByBits(const HuffmanTable& table)
    {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= MaxCodeBits; ++length) {
            unsigned bit = 0;
            if (!TakeBits(1, bit))
                return -1;
            code |= static_cast<int>(bit);
            const int count = table.count[length];
            if (code - first < count)
                return table.symbol[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    bool DecodeEntry(const HuffmanTable& table, uint32_t& entry)
    {
        if (bitCount < MaxCodeBits)
            Refill();
        entry = table.lookup[bits & ((1u << table.lookupBits) - 1)];
        const unsigned length = entry & EntryLengthMask;
        if (length != 0 && length <= bitCount) {
            bits >>= length;
            bitCount -= length;
            return true;
        }
        const int symbol = DecodeByBits(table);
        if (symbol < 0)
            return false;
        entry = MakeEntry(table.kind, symbol);
        return true;
    }

    bool TakeExtra(uint32_t entry, unsigned long& value)
    {
        unsigned extra = 0;
        if (!TakeBits((entry >> EntryExtraShift) & EntryExtraMask, extra))
            return false;
        value = (entry >> EntryValueShift) + extra;
        return true;
    }

    bool DecodeBlock(unsigned type)
    {
        if (type == 0)
            return CopyStored();
        if (type == 1) {
            const FixedTables& fixed = GetFixedTables();
            return DecodeCompressed(fixed.literal, fixed.distance);
        }
        return DecodeDynamic();
    }

    bool CopyStored()
    {
        // Back to the first whole byte not yet used; the buffer holds only
        // copies of input bytes, so nothing is lost.
        inPos = GetEnd();
        bits = 0;
        bitCount = 0;
        if (inLength - inPos < 4)
            return false;
        const unsigned length = in[inPos] | (in[inPos + 1] << 8);
        const unsigned complement = in[inPos + 2] | (in[inPos + 3] << 8);
        inPos += 4;
        if (length != (~complement & 0xFFFFu)) {
            if (rules == Rules::Inflate)
                std::cerr << "Stored block has invalid length: " << length << " " << complement << std::endl;
            return false;
        }
        const unsigned long copied =
            std::min<unsigned long>({length, inLength - inPos, outCapacity - outCount});
        // An empty destination may be a null pointer, which memcpy must not
        // see even for no bytes.
        if (copied > 0)
            std::memcpy(out + outCount, in + inPos, copied);
        outCount += copied;
        inPos += copied;
        return copied == length && ReportIfDue();
    }

    // Gives what a byte-at-a-time copy gives: an overlapping copy repeats the
    // last `distance` bytes. Stops at the capacity and reports it.
    bool CopyMatch(unsigned long length, unsigned long distance)
    {
        const unsigned long room = outCapacity - outCount;
        const unsigned long copied = std::min(length, room);
        unsigned char* target = out + outCount;
        const unsigned char* from = target - distance;
        if (distance >= copied) {
            std::memcpy(target, from, copied);
        } else if (distance == 1) {
            std::memset(target, *from, copied);
        } else {
            // The bytes between `from` and the write position repeat with the
            // period `distance`, so each chunk may be as long as that span.
            unsigned long done = 0;
            while (done < copied) {
                const unsigned long chunk = std::min(copied - done, static_cast<unsigned long>(target + done - from));
                std::memcpy(target + done, from, chunk);
                done += chunk;
            }
        }
        outCount += copied;
        return copied == length;
    }

    // CopyMatch with FastOutputRoom to spare: whole words where the source
    // lies at least a word behind, so that each reads only bytes already
    // final; bytes past the match are written over by what follows.
    static void CopyNearMatch(unsigned char* target, unsigned long length, unsigned long distance)
    {
        const unsigned char* from = target - distance;
        if (distance >= 8) {
            for (unsigned long done = 0; done < length; done += 8)
                Copy8(target + done, from + done);
        } else {
            for (unsigned long k = 0; k < length; ++k)
                target[k] = from[k];
        }
    }

    // One symbol with every check: the way through at the ends of the
    // buffers and for whatever the fast loop leaves.
    Step DecodeCarefully(const HuffmanTable& literal, const HuffmanTable& distance)
    {
        uint32_t entry = 0;
        if (!DecodeEntry(literal, entry) || (entry & EntryInvalid))
            return Step::Failed;
        if (entry & EntryLiteral) {
            if (outCount == outCapacity)
                return Step::Failed;
            out[outCount++] = static_cast<unsigned char>(entry >> EntryValueShift);
            return ReportIfDue() ? Step::Going : Step::Failed;
        }
        if (entry & EntryEnd)
            return Step::Ended;
        unsigned long length = 0;
        unsigned long back = 0;
        uint32_t far = 0;
        if (!TakeExtra(entry, length) || !DecodeEntry(distance, far) || (far & EntryInvalid)
            || !TakeExtra(far, back) || back > outCount || !CopyMatch(length, back))
            return Step::Failed;
        return ReportIfDue() ? Step::Going : Step::Failed;
    }

    // Symbols decoded without the checks at the ends of the buffers, while
    // both are far away: each refill then finds 8 input bytes, giving 56 bits
    // or more, enough for three lookups of literals or for a whole match.
    // Any symbol that needs more, the block's end aside, is left unread to
    // DecodeCarefully. The state lives in locals meanwhile: the compiler must
    // assume that every byte written to the output might change a member.
    Step DecodeFast(const HuffmanTable& literal, const HuffmanTable& distance)
    {
        const uint64_t literalMask = (1u << literal.lookupBits) - 1;
        const uint64_t distanceMask = (1u << distance.lookupBits) - 1;
        const unsigned long stop =
            outCapacity >= FastOutputRoom ? std::min(reportAt, outCapacity - FastOutputRoom + 1) : 0;
        unsigned char* const output = out;
        const unsigned char* const input = in;
        unsigned long written = outCount;
        unsigned long position = inPos;
        uint64_t word = bits;
        unsigned count = bitCount;
        auto refill = [&] { position += TopUp(input + position, word, count); };
        Step step = Step::Going;
        while (inLength - position >= 16 && written < stop) {
            refill();
            uint32_t entry = literal.pairs[word & literalMask];
            if (entry & EntryLiteral) {
                for (int k = 0; k < 3 && (entry & EntryLiteral); ++k) {
                    word >>= entry & EntryLengthMask;
                    count -= entry & EntryLengthMask;
                    output[written] = static_cast<unsigned char>(entry >> EntryValueShift);
                    output[written + 1] = static_cast<unsigned char>(entry >> 24);
                    written += (entry & EntryPair) ? 2 : 1;
                    entry = literal.pairs[word & literalMask];
                }
                if (entry & EntryLiteral)
                    continue;
                // Adds bits above those the entry was looked up with.
                refill();
            }
            const unsigned codeLength = entry & EntryLengthMask;
            if (codeLength == 0 || (entry & EntryInvalid))
                break;
            if (entry & EntryEnd) {
                word >>= codeLength;
                count -= codeLength;
                step = Step::Ended;
                break;
            }
            uint64_t rest = word >> codeLength;
            const unsigned extra = (entry >> EntryExtraShift) & EntryExtraMask;
            const unsigned long length = (entry >> EntryValueShift) + (rest & ((1u << extra) - 1));
            rest >>= extra;
            const uint32_t far = distance.lookup[rest & distanceMask];
            const unsigned farLength = far & EntryLengthMask;
            if (farLength == 0 || (far & EntryInvalid))
                break;
            rest >>= farLength;
            const unsigned farExtra = (far >> EntryExtraShift) & EntryExtraMask;
            const unsigned long back = (far >> EntryValueShift) + (rest & ((1u << farExtra) - 1));
            if (back > written)
                break;
            word = rest >> farExtra;
            count -= codeLength + extra + farLength + farExtra;
            CopyNearMatch(output + written, length, back);
            written += length;
        }
        outCount = written;
        inPos = position;
        bits = word;
        bitCount = count;
        if (step == Step::Going && !ReportIfDue())
            return Step::Failed;
        return step;
    }

    bool DecodeCompressed(const HuffmanTable& literal, const HuffmanTable& distance)
    {
        for (;;) {
            Step step = DecodeFast(literal, distance);
            if (step == Step::Going)
                step = DecodeCarefully(literal, distance);
            if (step != Step::Going)
                return step == Step::Ended;
        }
    }

    bool ReadCodeLengths(uint8_t* lengths, int total, const HuffmanTable& codeLengths)
    {
        int index = 0;
        while (index < total) {
            uint32_t entry = 0;
            if (!DecodeEntry(codeLengths, entry))
                return false;
            const unsigned symbol = entry >> EntryValueShift;
            if (symbol < 16) {
                lengths[index++] = static_cast<uint8_t>(symbol);
                continue;
            }
            uint8_t value = 0;
            unsigned repeat = 0;
            if (symbol == 16) {
                if (index == 0 || !TakeBits(2, repeat))
                    return false;
                value = lengths[index - 1];
                repeat += 3;
            } else if (symbol == 17) {
                if (!TakeBits(3, repeat))
                    return false;
                repeat += 3;
            } else {
                if (!TakeBits(7, repeat))
                    return false;
                repeat += 11;
            }
            if (index + static_cast<int>(repeat) > total)
                return false;
            std::fill(lengths + index, lengths + index + repeat, value);
            index += static_cast<int>(repeat);
        }
        return true;
    }

    bool DecodeDynamic()
    {
        unsigned literals = 0;
        unsigned distances = 0;
        unsigned codeLengthCount = 0;
        if (!TakeBits(5, literals) || !TakeBits(5, distances) || !TakeBits(4, codeLengthCount))
            return false;
        literals += 257;
        distances += 1;
        codeLengthCount += 4;
        const bool zlibRules = rules == Rules::Zlib;
        if (zlibRules && (literals > ZlibLiteralCodes || distances > ZlibDistanceCodes))
            return false;

        uint8_t codeLengthLengths[CodeLengthSymbols] = {};
        for (unsigned k = 0; k < codeLengthCount; ++k) {
            unsigned length = 0;
            if (!TakeBits(3, length))
                return false;
            codeLengthLengths[codeLengthOrder[k]] = static_cast<uint8_t>(length);
        }
        HuffmanTable codeLengths;
        BuildTable(codeLengths, CodeKind::CodeLengths, codeLengthLengths, CodeLengthSymbols);
        if (zlibRules && !codeLengths.acceptedByZlib)
            return false;
        uint8_t lengths[MaxSymbols + 32];
        if (!ReadCodeLengths(lengths, static_cast<int>(literals + distances), codeLengths))
            return false;

        HuffmanTable literal;
        HuffmanTable distance;
        BuildTable(literal, CodeKind::Literals, lengths, static_cast<int>(literals));
        BuildTable(distance, CodeKind::Distances, lengths + literals, static_cast<int>(distances));
        if (zlibRules && (!literal.acceptedByZlib || !distance.acceptedByZlib))
            return false;
        return DecodeCompressed(literal, distance);
    }

    unsigned char* out;
    unsigned long outCapacity;
    unsigned long outCount = 0;
    const unsigned char* in;
    unsigned long inLength;
    unsigned long inPos = 0;
    uint64_t bits = 0;
    unsigned bitCount = 0;
    Rules rules;
    InflateSink* sink;
    unsigned long reportAt = NeverReport;
    unsigned long check = adler32(0, nullptr, 0);
    unsigned long checked = 0;
};

// The zlib header PNG files use: DEFLATE with a window of at most 32 KiB, a
// valid check value and no preset dictionary.
bool IsZlibHeader(const unsigned char* header, unsigned long length)
{
    return length >= 2 && (header[0] & 0x0F) == 8 && (header[0] >> 4) <= 7 && (header[1] & 0x20) == 0
        && ((header[0] << 8) | header[1]) % 31 == 0;
}

} // namespace

int Inflate(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
            unsigned long sourceLength)
{
    ASSERT(destLength != nullptr);
    Decoder decoder(dest, *destLength, source, sourceLength, Rules::Inflate, nullptr);
    const int result = decoder.Run();
    *destLength = decoder.GetWritten();
    return result;
}

bool InflateZlibStream(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
                       unsigned long sourceLength, InflateSink* sink)
{
    TraceScope scope("", "InflateZlibStream");
    ASSERT(destLength != nullptr);
    const unsigned long headerBytes = 2;
    const unsigned long checkBytes = 4;
    if (!IsZlibHeader(source, sourceLength)) {
        *destLength = 0;
        return false;
    }
    Decoder decoder(dest, *destLength, source + headerBytes, sourceLength - headerBytes, Rules::Zlib, sink);
    const int result = decoder.Run();
    *destLength = decoder.GetWritten();
    const unsigned long end = headerBytes + decoder.GetEnd();
    if (result != 0 || sourceLength - end < checkBytes)
        return false;
    const unsigned char* check = source + end;
    const unsigned long expected = (static_cast<unsigned long>(check[0]) << 24) | (check[1] << 16)
        | (check[2] << 8) | check[3];
    return decoder.GetCheck() == expected;
}
