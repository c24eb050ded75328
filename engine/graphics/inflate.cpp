#include "engine/graphics/inflate.h"

#include "engine/core/trace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace {

const int MaxCodeBits = 15;
const int MaxSymbols = 288;
const int LengthSymbols = 29;
const int DistanceSymbols = 30;
const int CodeLengthSymbols = 19;

// Codes up to this many bits are looked up in one step; longer ones (and bit
// patterns the code does not cover) are walked one bit at a time.
const int FastBits = 10;
const int FastLengthShift = 9;
const unsigned FastSymbolMask = (1u << FastLengthShift) - 1;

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

// A canonical Huffman code: how many codes each length has, and the symbols
// in code order. `fast` caches the walk for every FastBits-bit pattern: the
// symbol and its code length, or 0 where the walk needs more bits.
struct HuffmanTable {
    uint16_t count[MaxCodeBits + 1];
    uint16_t symbol[MaxSymbols];
    uint16_t fast[1 << FastBits];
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
void BuildFastLookup(HuffmanTable& table)
{
    std::memset(table.fast, 0, sizeof(table.fast));
    int first = 0;
    int index = 0;
    for (int length = 1; length <= FastBits; ++length) {
        const int count = table.count[length];
        for (int k = 0; k < count && first + k < (1 << length); ++k) {
            const uint16_t entry = static_cast<uint16_t>(table.symbol[index + k] | (length << FastLengthShift));
            for (unsigned pattern = ReverseBits(first + k, length); pattern < (1u << FastBits);
                 pattern += 1u << length)
                table.fast[pattern] = entry;
        }
        index += count;
        first = (first + count) << 1;
    }
}

void BuildTable(HuffmanTable& table, const uint8_t* lengths, int symbols)
{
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
    BuildFastLookup(table);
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
        BuildTable(tables.literal, lengths, MaxSymbols);
        std::fill(lengths, lengths + DistanceSymbols, 5);
        BuildTable(tables.distance, lengths, DistanceSymbols);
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

// One decode: the input with its bit buffer and the output. Bits above
// bitCount in `bits` are either 0 or the true next bits of the input.
class Decoder {
public:
    Decoder(unsigned char* dest, unsigned long capacity, const unsigned char* source, unsigned long sourceLength)
        : out(dest), outCapacity(capacity), in(source), inLength(sourceLength)
    {
    }

    unsigned long GetWritten() const { return outCount; }

    int Run()
    {
        for (;;) {
            unsigned final = 0;
            unsigned type = 0;
            if (!TakeBits(1, final) || !TakeBits(2, type)) {
                std::cerr << "Error decompressing block" << std::endl;
                return 1;
            }
            if (type == 3) {
                std::cerr << "Invalid block type" << std::endl;
                return 1;
            }
            if (!DecodeBlock(type)) {
                std::cerr << "Error decompressing block" << std::endl;
                return 1;
            }
            if (final)
                return 0;
        }
    }

private:
    void Refill()
    {
        if (inLength - inPos >= 8) {
            bits |= LoadLittleEndian64(in + inPos) << bitCount;
            inPos += (63 - bitCount) >> 3;
            bitCount |= 56;
            return;
        }
        while (bitCount <= 56 && inPos < inLength) {
            bits |= static_cast<uint64_t>(in[inPos++]) << bitCount;
            bitCount += 8;
        }
    }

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

    int DecodeSymbol(const HuffmanTable& table)
    {
        if (bitCount < MaxCodeBits)
            Refill();
        const unsigned entry = table.fast[bits & ((1u << FastBits) - 1)];
        const unsigned length = entry >> FastLengthShift;
        if (entry != 0 && length <= bitCount) {
            bits >>= length;
            bitCount -= length;
            return static_cast<int>(entry & FastSymbolMask);
        }
        return DecodeByBits(table);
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
        inPos -= bitCount >> 3;
        bits = 0;
        bitCount = 0;
        if (inLength - inPos < 4)
            return false;
        const unsigned length = in[inPos] | (in[inPos + 1] << 8);
        const unsigned complement = in[inPos + 2] | (in[inPos + 3] << 8);
        inPos += 4;
        if (length != (~complement & 0xFFFFu)) {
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
        return copied == length;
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

    bool DecodeCompressed(const HuffmanTable& literal, const HuffmanTable& distance)
    {
        for (;;) {
            int symbol = DecodeSymbol(literal);
            if (symbol < 0)
                return false;
            if (symbol < 256) {
                if (outCount == outCapacity)
                    return false;
                out[outCount++] = static_cast<unsigned char>(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            symbol -= 257;
            if (symbol >= LengthSymbols)
                return false;
            unsigned extra = 0;
            if (!TakeBits(lengthExtra[symbol], extra))
                return false;
            const unsigned long length = lengthBase[symbol] + extra;
            const int distanceSymbol = DecodeSymbol(distance);
            if (distanceSymbol < 0 || distanceSymbol >= DistanceSymbols)
                return false;
            if (!TakeBits(distanceExtra[distanceSymbol], extra))
                return false;
            const unsigned long back = distanceBase[distanceSymbol] + extra;
            if (back > outCount)
                return false;
            if (!CopyMatch(length, back))
                return false;
        }
    }

    bool ReadCodeLengths(uint8_t* lengths, int total, const HuffmanTable& codeLengths)
    {
        int index = 0;
        while (index < total) {
            const int symbol = DecodeSymbol(codeLengths);
            if (symbol < 0)
                return false;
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

        uint8_t codeLengthLengths[CodeLengthSymbols] = {};
        for (unsigned k = 0; k < codeLengthCount; ++k) {
            unsigned length = 0;
            if (!TakeBits(3, length))
                return false;
            codeLengthLengths[codeLengthOrder[k]] = static_cast<uint8_t>(length);
        }
        HuffmanTable codeLengths;
        BuildTable(codeLengths, codeLengthLengths, CodeLengthSymbols);
        uint8_t lengths[MaxSymbols + 32];
        if (!ReadCodeLengths(lengths, static_cast<int>(literals + distances), codeLengths))
            return false;

        HuffmanTable literal;
        HuffmanTable distance;
        BuildTable(literal, lengths, static_cast<int>(literals));
        BuildTable(distance, lengths + literals, static_cast<int>(distances));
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
};

} // namespace

int Inflate(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
            unsigned long sourceLength)
{
    ASSERT(destLength != nullptr);
    Decoder decoder(dest, *destLength, source, sourceLength);
    const int result = decoder.Run();
    *destLength = decoder.GetWritten();
    return result;
}
