/*
 * Turns identifier text into a checked file name, password and tag, and back into text that can be
 * shown. Parse builds the masked form of its input first, so the messages it wraps around a
 * refusal quote that form. Both ways of building an identifier from outside, Parse and the public
 * constructor, pass the file name through CheckName; WithTag copies a file name that has already
 * passed. Whether an identifier is encrypted is not stored separately: a non-empty password is the
 * switch.
 */
#include "platform/storage/StorageIdentifier.h"

#include <optional>

#include "platform/io/SafeName.h"
#include "platform/io/UnsafeNameError.h"
#include "platform/storage/StorageError.h"

namespace platform {

namespace {

// Folds ASCII letters by hand, so the result does not depend on the locale. Nothing is trimmed:
// "TRUE" equals "true", but "true " does not because the lengths differ.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Rethrows a refused name as BadIdentifier, so callers have one error type to handle. Callers must
// pass shownAs already masked, because it goes into the message as it is.
void CheckName(const std::string& name, std::string_view shownAs) {
    try {
        SafeName::CheckPlainName(name);
    } catch (const UnsafeNameError& e) {
        throw StorageError(StorageErrorKind::BadIdentifier,
                           "storage identifier \"" + std::string(shownAs) + "\": " + e.what());
    }
}

}  // namespace

// The members are initialised before the body runs, so ToString() can already build the masked
// text here.
StorageIdentifier::StorageIdentifier(std::string fileName, std::string password, std::string tag)
    : fileName_(std::move(fileName)), password_(std::move(password)), tag_(std::move(tag)) {
    CheckName(fileName_, ToString());
}

StorageIdentifier StorageIdentifier::Parse(std::string_view text) {
    const std::string shown = Masked(text);
    // Always throws, and the code after each call relies on that: eq and *password are used below
    // without another check.
    auto fail = [&](const std::string& why) {
        throw StorageError(StorageErrorKind::BadIdentifier,
                           "storage identifier \"" + shown + "\": " + why);
    };
    StorageIdentifier id;
    // With no '?', question is npos and substr(0, npos) takes the whole text as the file name.
    const std::size_t question = text.find('?');
    id.fileName_ = std::string(text.substr(0, question));
    CheckName(id.fileName_, shown);

    // Optionals tell an option that is absent from one given as false or empty, so "tag=&tag=x" is
    // still refused as a repeat.
    std::optional<bool> encrypt;
    std::optional<std::string> password;
    std::optional<std::string> tag;
    if (question != std::string_view::npos) {
        std::string_view query = text.substr(question + 1);
        while (!query.empty()) {
            const std::size_t amp = query.find('&');
            const std::string_view piece = query.substr(0, amp);
            query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
            // Empty pieces are skipped, so "name?&tag=a&" reads the same as "name?tag=a".
            if (piece.empty())
                continue;
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                fail("option \"" + std::string(piece) + "\" has no value");
            const std::string_view key = piece.substr(0, eq);
            const std::string_view value = piece.substr(eq + 1);
            if (key == "encrypt") {
                if (encrypt)
                    fail("encrypt given twice");
                if (EqualsIgnoreCase(value, "true")) {
                    encrypt = true;
                } else if (EqualsIgnoreCase(value, "false")) {
                    encrypt = false;
                } else {
                    fail("encrypt must be true or false, not \"" + std::string(value) + "\"");
                }
            } else if (key == "password") {
                if (password)
                    fail("password given twice");
                password = std::string(value);
            } else if (key == "tag") {
                if (tag)
                    fail("tag given twice");
                tag = std::string(value);
            } else {
                fail("unknown option \"" + std::string(key) + "\"");
            }
        }
    }
    if (encrypt.value_or(false)) {
        if (!password || password->empty())
            fail("encrypt=true needs a password");
        id.password_ = *password;
    } else if (password) {
        // Tests presence, not content: even an empty "password=" is refused unless encrypt=true is
        // there too.
        fail("a password is given without encrypt=true");
    }
    id.tag_ = tag.value_or(std::string{});
    return id;
}

StorageIdentifier StorageIdentifier::WithTag(std::string tag) const {
    StorageIdentifier copy = *this;
    copy.tag_ = std::move(tag);
    return copy;
}

std::string StorageIdentifier::ToString() const {
    std::string text = fileName_;
    char separator = '?';
    // The tag needs '?' when it is the first option and '&' after the password, giving
    // "name?tag=a" or "name?encrypt=true&password=***&tag=a".
    if (Encrypt()) {
        text += "?encrypt=true&password=***";
        separator = '&';
    }
    if (!tag_.empty()) {
        text += separator;
        text += "tag=" + tag_;
    }
    return text;
}

// Works on raw text without parsing it, so the key is masked wherever it occurs, even with no '?'.
// "a?password=x&tag=t" becomes "a?password=***&tag=t".
std::string StorageIdentifier::Masked(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    const std::string_view key = "password=";
    while (i < text.size()) {
        const std::size_t at = text.find(key, i);
        if (at == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, at - i + key.size());
        out += "***";
        const std::size_t amp = text.find('&', at);
        // Resumes at the '&' itself, so the separator is copied and a later repeated password is
        // masked as well.
        i = amp == std::string_view::npos ? text.size() : amp;
    }
    return out;
}

}  // namespace platform
