#include "net/Integrity.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Orvex::Net {

std::uint64_t Integrity::Compute(std::string_view body, std::string_view token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(context, body.data(), body.size()) == 1 &&
            EVP_DigestUpdate(context, token.data(), token.size()) == 1 &&
            EVP_DigestFinal_ex(context, digest, &length) == 1;
  EVP_MD_CTX_free(context);
  if (!ok || length < 8) throw std::runtime_error("SHA-256 is not available");
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | digest[i];
  return value;
}

std::string Integrity::ComputeText(std::string_view body, std::string_view token) {
  return std::to_string(Compute(body, token));
}

bool Integrity::Check(std::string_view text, std::string_view body, std::string_view token) {
  return !text.empty() && text == ComputeText(body, token);
}

}  // namespace Orvex::Net
