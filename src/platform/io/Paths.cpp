/*
 * Holds three process-wide folder settings in one struct behind one mutex. The public getters and
 * setters name a field by member pointer and leave the locking to Get and Set. An empty path
 * stands for "not set", so setting an empty path makes the getter throw again.
 */
#include "platform/io/Paths.h"

#include <mutex>

#include "platform/io/IoError.h"

namespace platform {

namespace {

struct Folders {
    std::mutex Lock;
    std::filesystem::path Persistent;
    std::filesystem::path Streaming;
    std::filesystem::path Data;
};

// Built on first use, so it works even when called while other static objects are being
// constructed.
Folders& State() {
    static Folders folders;
    return folders;
}

std::filesystem::path Get(std::filesystem::path Folders::*member, const char* what) {
    Folders& f = State();
    std::lock_guard lock(f.Lock);
    if ((f.*member).empty())
        throw IoError(std::string("the ") + what + " is not set");
    // The caller's copy is made before the lock is released; a reference could change under the
    // reader.
    return f.*member;
}

void Set(std::filesystem::path Folders::*member, const std::filesystem::path& folder) {
    Folders& f = State();
    std::lock_guard lock(f.Lock);
    f.*member = folder;
}

}  // namespace

std::filesystem::path Paths::PersistentDataPath() {
    return Get(&Folders::Persistent, "persistent data folder");
}
std::filesystem::path Paths::StreamingAssetsPath() {
    return Get(&Folders::Streaming, "streaming-assets folder");
}
std::filesystem::path Paths::DataPath() {
    return Get(&Folders::Data, "data folder");
}

void Paths::SetPersistentDataPath(const std::filesystem::path& folder) {
    Set(&Folders::Persistent, folder);
}
void Paths::SetStreamingAssetsPath(const std::filesystem::path& folder) {
    Set(&Folders::Streaming, folder);
}
void Paths::SetDataPath(const std::filesystem::path& folder) {
    Set(&Folders::Data, folder);
}

}  // namespace platform
