/*
 * Turns bytes into Base64 text through OpenSSL and decodes with its own strict loop over a lookup
 * table built at compile time. Decoding packs four characters into a 24-bit group and cuts one to
 * three bytes from it; refused input leaves through Fail as a CodecError.
 */
#include "platform/io/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <string>

#include "platform/io/CodecError.h"

namespace platform {

namespace {

constexpr std::array<signed char, 256> DecodeTable() {
    std::array<signed char, 256> table{};
    // -1 marks bytes outside the alphabet; '=' is among them, so Decode handles it before the
    // lookup.
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr auto Table = DecodeTable();

[[noreturn]] void Fail(const std::string& what, std::size_t position) {
    throw CodecError("invalid Base64: " + what + " at position " + std::to_string(position));
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    // Four characters for every started group of three bytes: 4 bytes need 4 * ((4 + 2) / 3) = 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock takes an int length: encode in chunks that are multiples of 3 bytes.
    constexpr std::size_t Chunk = 3 * (1 << 20);
    std::size_t in = 0, out = 0;
    while (in < bytes.size()) {
        const std::size_t n = std::min(Chunk, bytes.size() - in);
        // Each call also writes a closing NUL, which the next chunk overwrites or which lands on
        // the string's own terminator.
        out += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + out), bytes.data() + in,
                            static_cast<int>(n)));
        in += n;
    }
    text.resize(out);
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        Fail("length " + std::to_string(text.size()) + " is not a multiple of 4", text.size());
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int value;
            if (c == '=') {
                // One byte already needs two characters, so '=' may stand only in the last two
                // places of the last group.
                if (!last || j < 2)
                    Fail("padding in the middle", i + j);
                ++padding;
                value = 0;
            } else {
                if (padding > 0)
                    Fail("data after padding", i + j);
                value = Table[static_cast<unsigned char>(c)];
                if (value < 0)
                    Fail("character outside the alphabet", i + j);
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits that no output byte takes must be zero: "Zg==" gives the group 0x660000 and the
        // byte 0x66, while "Zh==" gives 0x661000 and is refused at position 1.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
            Fail("stray bits before the padding", i + 3 - static_cast<std::size_t>(padding));
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
            out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1)
            out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

}  // namespace platform
