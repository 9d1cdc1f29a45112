/*
 * Names the failure kinds for messages and builds the exception that carries the kind, the message
 * and the file's new place.
 */
#include "platform/storage/StorageError.h"

namespace platform {

const char* ToString(StorageErrorKind kind) {
    switch (kind) {
        case StorageErrorKind::BadIdentifier:
            return "BadIdentifier";
        case StorageErrorKind::Io:
            return "Io";
        case StorageErrorKind::Corrupt:
            return "Corrupt";
        case StorageErrorKind::Foreign:
            return "Foreign";
        case StorageErrorKind::WrongPassword:
            return "WrongPassword";
        case StorageErrorKind::WrongKind:
            return "WrongKind";
    }
    // Reached just for a value outside the enum, such as one made by a cast.
    return "Unknown";
}

StorageError::StorageError(StorageErrorKind kind, const std::string& message,
                           std::filesystem::path movedTo)
    : std::runtime_error(message), kind_(kind), movedTo_(std::move(movedTo)) {}

}  // namespace platform
