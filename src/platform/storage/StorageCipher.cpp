#include "platform/storage/StorageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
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

int Length(std::size_t n) {
    if (n > INT_MAX / 2)
        throw std::length_error("store value too large to encrypt");
    return static_cast<int>(n);
}

}  // namespace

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

    if (iterations == 0 || iterations > INT_MAX)
        throw std::invalid_argument("bad PBKDF2 round count");
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), Length(password.size()), salt.data(),
                          Length(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("key derivation failed");
    }
    cache.emplace(std::move(cacheKey), key);
    return key;
}

Bytes StorageCipher::Seal(const Key& key, ByteView context, ByteView plaintext) {
    Bytes out(NonceSize + plaintext.size() + TagSize);
    SecureRandom::Fill(std::span(out.data(), NonceSize));
    Context ctx = NewContext();
    int n = 0;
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
    if (sealed.size() < NonceSize + TagSize)
        return std::nullopt;
    const std::size_t size = sealed.size() - NonceSize - TagSize;
    Bytes plain(size);
    std::uint8_t tag[TagSize];
    std::copy(sealed.end() - TagSize, sealed.end(), tag);
    Context ctx = NewContext();
    int n = 0;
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
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &last) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace platform
