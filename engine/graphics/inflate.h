#ifndef QUARN_GRAPHICS_INFLATE_H
#define QUARN_GRAPHICS_INFLATE_H

// Decodes raw DEFLATE data (no zlib header, no checksum) from `source`
// (`sourceLength` bytes) into `dest`. `*destLength` is the capacity on entry
// and the number of bytes written on return, failures included. Returns 0
// when the final block was decoded, 1 otherwise, after printing the reason.
// Never reads past the source nor writes past the capacity.
int Inflate(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
            unsigned long sourceLength);

// Is handed a decode's output as it grows, while it is still in the cache.
class InflateSink {
public:
    // The first `written` bytes of `dest` are final. Returns the count of
    // bytes at which to be called next (beyond the capacity: never again),
    // or 0 to stop the decode there, which then fails.
    virtual unsigned long GotOutput(const unsigned char* dest, unsigned long written) = 0;

protected:
    ~InflateSink() = default;
};

// Decodes a whole zlib stream, as zlib's `uncompress` reads it: the two
// header bytes, the DEFLATE data and the Adler-32 check of the output, with
// zlib's rules where they are stricter than Inflate's: no preset dictionary,
// no more than 286 literal/length and 30 distance codes, and no code set
// that is over-subscribed or (but for a single one-bit code) incomplete.
// True exactly when `uncompress` would succeed, with the same bytes and
// count in `dest` and `*destLength` (as for Inflate). Prints nothing.
// `sink`, unless null, is called first with 0 bytes written.
bool InflateZlibStream(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
                       unsigned long sourceLength, InflateSink* sink);

#endif
