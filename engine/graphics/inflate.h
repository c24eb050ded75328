#ifndef QUARN_GRAPHICS_INFLATE_H
#define QUARN_GRAPHICS_INFLATE_H

// Decodes raw DEFLATE data (no zlib header, no checksum) from `source`
// (`sourceLength` bytes) into `dest`. `*destLength` is the capacity on entry
// and the number of bytes written on return, failures included. Returns 0
// when the final block was decoded, 1 otherwise, after printing the reason.
// Never reads past the source nor writes past the capacity.
int Inflate(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
            unsigned long sourceLength);

#endif
