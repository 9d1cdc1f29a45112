/*
 * Turns passwords into keys and encrypts or decrypts byte strings with AES-256-GCM. Derived keys
 * are remembered for the life of the process, because the derivation is slow by design. A sealed
 * value is the nonce, the ciphertext and the tag in a row, and opening it needs the same key and
 * the same context bytes that sealed it.
 */
#include "platform/storage/StorageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <bit>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/io/Hashes.h"
#include "platform/io/SecureRandom.h"

namespace platform {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw std::runtime_error("cipher context allocation failed");
    return ctx;
}

// OpenSSL takes lengths as int. Anything above half of INT_MAX is refused rather than cut off by
// the cast.
int Length(std::size_t n) {
    if (n > INT_MAX / 2)
        throw std::length_error("store value too large to encrypt");
    return static_cast<int>(n);
}

// PBKDF2-HMAC-SHA256 for one 32-byte block, the output of PKCS5_PBKDF2_HMAC. OpenSSL's own loop
// copies and finalises a MAC context each round, which costs twice the hash itself on CPUs with
// SHA instructions; here each round is two block transforms from the key's inner and outer states
// with the round's message block padded once. The low-level SHA-256 calls are deprecated but still the only way to
// run one transform with the library's CPU-specific code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
StorageCipher::Key Pbkdf2HmacSha256(std::string_view password, ByteView salt,
                                    std::uint32_t iterations) {
    constexpr std::size_t BlockSize = SHA256_CBLOCK;
    std::uint8_t pad[BlockSize] = {};
    // HMAC needs a key of exactly one 64-byte block: a longer password is replaced by its 32-byte
    // hash, while one of up to 64 bytes is copied and keeps the zeros behind it.
    if (password.size() > BlockSize)
        SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), pad);
    else
        std::memcpy(pad, password.data(), password.size());
    SHA256_CTX inner, outer;
    for (std::uint8_t& b : pad)
        b ^= 0x36;
    SHA256_Init(&inner);
    SHA256_Update(&inner, pad, BlockSize);
    // The pad already holds key ^ 0x36, so this XOR cancels the 0x36 and leaves key ^ 0x5c without
    // a second copy of the key.
    for (std::uint8_t& b : pad)
        b ^= 0x36 ^ 0x5c;
    SHA256_Init(&outer);
    SHA256_Update(&outer, pad, BlockSize);
    OPENSSL_cleanse(pad, sizeof pad);

    // Round 1 over salt || INT(1).
    StorageCipher::Key u{};
    static constexpr std::uint8_t BlockIndex[4] = {0, 0, 0, 1};
    // Copying the state resumes the hash just after the key block, which therefore is never hashed
    // again.
    SHA256_CTX ctx = inner;
    SHA256_Update(&ctx, salt.data(), salt.size());
    SHA256_Update(&ctx, BlockIndex, sizeof BlockIndex);
    SHA256_Final(u.data(), &ctx);
    ctx = outer;
    SHA256_Update(&ctx, u.data(), u.size());
    SHA256_Final(u.data(), &ctx);

    // Later rounds hash one 32-byte digest after a 64-byte key block: the message is the digest,
    // 0x80, zeros and the bit length 768 in its last two bytes. Only the chaining words are
    // reset and read per transform; the sum is XORed a word at a time.
    std::uint8_t message[BlockSize] = {};
    message[u.size()] = 0x80;
    // The length counts the key block too: (64 + 32) * 8 = 768 = 0x0300, so the last byte stays 0.
    message[BlockSize - 2] = 0x03;
    auto digestInto = [](const SHA256_CTX& c, std::uint8_t* to) {
        for (int i = 0; i < 8; ++i) {
            std::uint32_t word = c.h[i];
            // The state words are in the machine's byte order, but a SHA-256 digest is big-endian.
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap32(word);
            std::memcpy(to + 4 * i, &word, sizeof word);
        }
    };
    std::uint64_t sum[4], next[4];
    static_assert(sizeof sum == sizeof(StorageCipher::Key));
    std::memcpy(sum, u.data(), sizeof sum);
    std::memcpy(message, u.data(), u.size());
    // Round 1 is already in sum, so 1 iteration skips the loop and 3 run it twice. digestInto
    // overwrites only the first 32 bytes of message, so the padding behind them serves every
    // transform.
    for (std::uint32_t round = 1; round < iterations; ++round) {
        std::memcpy(ctx.h, inner.h, sizeof ctx.h);
        SHA256_Transform(&ctx, message);
        digestInto(ctx, message);
        std::memcpy(ctx.h, outer.h, sizeof ctx.h);
        SHA256_Transform(&ctx, message);
        digestInto(ctx, message);
        std::memcpy(next, message, sizeof next);
        for (int i = 0; i < 4; ++i)
            sum[i] ^= next[i];
    }
    StorageCipher::Key out{};
    std::memcpy(out.data(), sum, out.size());
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&ctx, sizeof ctx);
    OPENSSL_cleanse(message, sizeof message);
    OPENSSL_cleanse(u.data(), u.size());
    OPENSSL_cleanse(sum, sizeof sum);
    OPENSSL_cleanse(next, sizeof next);
    return out;
}
#pragma GCC diagnostic pop

}  // namespace

// Answers from the cache when salt, password hash and round count match an earlier call. The map
// holds the password's hash, not the password. The lock is held during the derivation too, so a
// second thread asking for the same key waits and then finds it.
StorageCipher::Key StorageCipher::DeriveKey(std::string_view password, ByteView salt,
                                            std::uint32_t iterations) {
    static std::mutex lock;
    static std::map<std::string, Key> cache;

    const auto passwordHash = Hashes::Sha256(password);
    std::string cacheKey(salt.begin(), salt.end());
    cacheKey.append(reinterpret_cast<const char*>(passwordHash.data()), passwordHash.size());
    cacheKey += std::to_string(iterations);
    std::lock_guard guard(lock);
    if (auto it = cache.find(cacheKey); it != cache.end())
        return it->second;

    // Zero must be refused here, as the derivation would treat it like one round. Refused counts
    // never enter the cache.
    if (iterations == 0 || iterations > INT_MAX)
        throw std::invalid_argument("bad PBKDF2 round count");
    const Key key = Pbkdf2HmacSha256(password, salt, iterations);
    cache.emplace(std::move(cacheKey), key);
    return key;
}

Bytes StorageCipher::Seal(const Key& key, ByteView context, ByteView plaintext) {
    // GCM ciphertext is as long as its plaintext, so the final size is known up front and the
    // parts are written in place.
    Bytes out(NonceSize + plaintext.size() + TagSize);
    // A fresh nonce for each value: GCM loses its protection when a nonce repeats under the same
    // key.
    SecureRandom::Fill(std::span(out.data(), NonceSize));
    Context ctx = NewContext();
    int n = 0;
    // The order matters: cipher, nonce length, then key and nonce. The context goes in with a null
    // output, so it is authenticated but not encrypted, and the tag exists only after the final
    // step.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, context.data(), Length(context.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + NonceSize, &n, plaintext.data(),
                          Length(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + NonceSize + n, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize,
                            out.data() + NonceSize + plaintext.size()) != 1) {
        throw std::runtime_error("AES-GCM encryption failed");
    }
    return out;
}

std::optional<Bytes> StorageCipher::Open(const Key& key, ByteView context, ByteView sealed) {
    // Too short to hold even a nonce and a tag. A value of exactly that size passes and stands for
    // an empty plaintext.
    if (sealed.size() < NonceSize + TagSize)
        return std::nullopt;
    const std::size_t size = sealed.size() - NonceSize - TagSize;
    Bytes plain(size);
    std::uint8_t tag[TagSize];
    std::copy(sealed.end() - TagSize, sealed.end(), tag);
    Context ctx = NewContext();
    int n = 0;
    // A failure in these steps throws, unlike a value that fails authentication, which gives no
    // result. The stored tag must be set before the final call compares it.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), sealed.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, context.data(), Length(context.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &n, sealed.data() + NonceSize, Length(size)) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag) != 1) {
        throw std::runtime_error("AES-GCM decryption could not start");
    }
    int last = 0;
    // Only this call verifies the tag; it fails for a wrong key, a different context or altered
    // bytes. Until then the decrypted bytes are unproven, so they are wiped and not returned.
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &last) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace platform
