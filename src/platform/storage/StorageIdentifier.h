// The address of a store file or of one tagged entry in it: "name?encrypt=true&password=...&tag=...".
// The name is a plain file name in the persistent data folder; printing an identifier masks the
// password.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class StorageIdentifier {
public:
    // Options after the first '?', separated by '&', each "key=value" split at its first '=' and taken
    // verbatim (so a password or tag cannot hold '&'). Keys: "encrypt" ("true"/"false", any letter
    // case), "password" (needed, and only allowed, with encrypt=true), "tag" (empty or absent: the
    // file's untagged entry). Unknown or repeated keys and refused file names raise StorageError
    // (BadIdentifier) with the password masked.
    static StorageIdentifier Parse(std::string_view text);

    // Built from parts; the tag may hold any character. An empty password means no encryption.
    StorageIdentifier(std::string fileName, std::string password, std::string tag);

    const std::string& FileName() const { return fileName_; }
    bool Encrypt() const { return !password_.empty(); }
    const std::string& Password() const { return password_; }
    const std::string& Tag() const { return tag_; }

    // The same file with another tag.
    StorageIdentifier WithTag(std::string tag) const;
    // The identifier text with the password shown as "***".
    std::string ToString() const;
    // Masks every "password=" value of a raw identifier text, for messages about text that did not parse.
    static std::string Masked(std::string_view text);

private:
    StorageIdentifier() = default;

    std::string fileName_;
    std::string password_;  // empty: not encrypted
    std::string tag_;
};

}  // namespace platform
