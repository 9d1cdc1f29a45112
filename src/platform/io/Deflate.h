// Raw DEFLATE streams (no zlib or gzip wrapper, window bits -15) as the socket bodies and the
// config bundle use them.
#pragma once

#include <cstddef>

#include "platform/io/Bytes.h"

namespace platform {

class Deflate {
public:
    // level: 0 (store) to 9 (smallest), -1 for zlib's default.
    static Bytes Compress(ByteView data, int level = -1);
    // The whole input must be exactly one complete stream. Output beyond maxOutputBytes raises
    // CodecError before more memory is taken, as do a damaged, truncated or over-long stream.
    static Bytes Inflate(ByteView data, std::size_t maxOutputBytes);
};

}  // namespace platform
