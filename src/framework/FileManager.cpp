/*
 * Maps file names to paths under a root folder and passes them to platform::Files. PathOf is the
 * shared route, checking the name before joining it to the root. FileExist and ReadFile turn
 * failures into a plain result, while WriteFile lets them reach its caller.
 */
#include "framework/FileManager.h"

#include <exception>

#include "platform/engine/EngineLog.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"

namespace Flint {

std::string FileManager::basePath() {
    std::string root = platform::Paths::PersistentDataPath().string();
    // Any number of trailing slashes becomes one: a folder /data// gives /data/.
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + "/";
}

std::string FileManager::PathOf(std::string_view filename, const std::optional<std::string>& root) {
    platform::SafeName::CheckSafeRelativePath(filename);
    // No separator is added to a given root: /tmp/x with a.bin gives /tmp/xa.bin.
    return (root ? *root : basePath()) + std::string(filename);
}

bool FileManager::FileExist(std::string_view filename, std::optional<std::string> root) {
    if (!platform::SafeName::IsSafeRelativePath(filename))
        return false;
    try {
        return platform::Files::Exists(PathOf(filename, root));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<platform::Bytes> FileManager::ReadFile(std::string_view filename,
                                                     std::optional<std::string> root) {
    try {
        return platform::Files::TryReadAllBytes(PathOf(filename, root));
    } catch (const std::exception& e) {
        platform::EngineLog::Error(std::string("FileManager.ReadFile: ") + e.what());
        return std::nullopt;
    }
}

void FileManager::WriteFile(std::string_view filename, platform::ByteView contents,
                            std::optional<std::string> root) {
    platform::Files::WriteAllBytes(PathOf(filename, root), contents);
}

}  // namespace Flint
