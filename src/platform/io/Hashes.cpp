/*
 * Computes digests through OpenSSL's EVP interface and an HMAC through its one-call function,
 * returning fixed-size arrays. The three digest methods differ only in algorithm and size: each
 * looks its algorithm up once, on first use, and runs the shared Digest template. A digest or HMAC
 * that fails raises std::runtime_error.
 */
#include "platform/io/Hashes.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

// N must be the digest size of md: EVP_DigestFinal_ex writes that many bytes into out before
// length is compared with N.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, ByteView data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 || length != N) {
        throw std::runtime_error("computing a digest failed");
    }
    return out;
}

// The provider's implementation, fetched once: a digest started from EVP_sha256() and the like
// looks its implementation up again on every call (a few microseconds a request's integrity value).
// Falls back to the built-in handle when the fetch fails, as before.
const EVP_MD* Fetched(const char* name, const EVP_MD* builtIn) {
    const EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    return md != nullptr ? md : builtIn;
}

}  // namespace

Hashes::Md5Digest Hashes::Md5(ByteView data) {
    // A function-local static is initialised once, even with several threads calling, and keeps
    // the handle for the life of the process.
    static const EVP_MD* const md = Fetched("MD5", EVP_md5());
    return Digest<16>(md, data);
}
Hashes::Sha1Digest Hashes::Sha1(ByteView data) {
    static const EVP_MD* const md = Fetched("SHA1", EVP_sha1());
    return Digest<20>(md, data);
}
Hashes::Sha256Digest Hashes::Sha256(ByteView data) {
    static const EVP_MD* const md = Fetched("SHA256", EVP_sha256());
    return Digest<32>(md, data);
}

Hashes::Sha256Digest Hashes::HmacSha256(ByteView key, ByteView data) {
    // HMAC takes the key length as an int, so a longer key would not survive the cast below.
    if (key.size() > INT_MAX)
        throw std::length_error("HMAC key too long");
    Sha256Digest out{};
    unsigned int length = 0;
    // Gives an empty key a non-null address, as a null key can mean "keep the earlier key" in
    // OpenSSL's HMAC functions.
    static const std::uint8_t empty = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
             data.data(), data.size(), out.data(), &length) == nullptr ||
        length != out.size()) {
        throw std::runtime_error("computing an HMAC failed");
    }
    return out;
}

std::string Hashes::ToHex(ByteView bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Leading zeros stay: 0x0F gives "0f", so a 32-byte digest is always 64 characters.
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace platform
