#include "platform/storage/Storage.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/io/Files.h"
#include "platform/io/IoError.h"
#include "platform/io/Paths.h"
#include "platform/storage/StorageCodec.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFile.h"

namespace platform {

namespace {

// SQLite keeps these beside a database; they travel with it when it is moved or deleted.
constexpr const char* SideSuffixes[] = {"-journal", "-wal", "-shm"};

bool IsFileFault(StorageErrorKind kind) {
  return kind == StorageErrorKind::Corrupt || kind == StorageErrorKind::Foreign ||
         kind == StorageErrorKind::WrongPassword;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

// Moves the file and its side files to a fresh "<file>.bad-<stamp>[-n]" name; returns it.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
  const std::string stamp = ".bad-" + UtcStamp();
  for (int n = 0;; ++n) {
    const std::filesystem::path target = WithSuffix(path, n == 0 ? stamp : stamp + "-" + std::to_string(n));
    bool taken = Files::Exists(target);
    for (const char* side : SideSuffixes) taken = taken || Files::Exists(WithSuffix(target, side));
    if (taken) continue;
    try {
      Files::MoveNoReplace(path, target);
    } catch (const IoError& e) {
      if (e.ErrorNumber() == EEXIST) continue;
      throw;
    }
    for (const char* side : SideSuffixes) {
      if (Files::Exists(WithSuffix(path, side))) Files::MoveNoReplace(WithSuffix(path, side), WithSuffix(target, side));
    }
    return target;
  }
}

// Runs fn on the opened file (nullptr when missing and not creating). A file fault moves the file
// aside once the connection is closed, then reports it.
template <class Fn>
auto WithFile(const StorageIdentifier& id, bool create, Fn&& fn) {
  const std::filesystem::path path = Storage::FilePath(id);
  try {
    std::unique_ptr<StorageFile> file =
        create ? StorageFile::OpenOrCreate(path, id) : StorageFile::OpenExisting(path, id);
    return fn(file.get());
  } catch (const StorageError& e) {
    if (!IsFileFault(e.Kind())) throw;
    std::filesystem::path moved;
    try {
      moved = MoveAside(path);
    } catch (const IoError& io) {
      throw StorageError(e.Kind(), std::string(e.what()) + "; moving it aside failed: " + io.what());
    }
    throw StorageError(e.Kind(), std::string(e.what()) + "; moved aside to '" + moved.filename().string() + "'", moved);
  } catch (const IoError& e) {
    throw StorageError(StorageErrorKind::Io, e.what());
  }
}

}  // namespace

std::filesystem::path Storage::FilePath(const StorageIdentifier& id) {
  try {
    return Paths::PersistentDataPath() / id.FileName();
  } catch (const IoError& e) {
    throw StorageError(StorageErrorKind::Io, e.what());
  }
}

bool Storage::Exists(const StorageIdentifier& id) { return Files::Exists(FilePath(id)); }

bool Storage::KeyExists(const StorageIdentifier& id) {
  return WithFile(id, false, [&](StorageFile* file) { return file && file->Has(id.Tag()); });
}

template <StorageValue T>
void Storage::Save(const StorageIdentifier& id, const T& value) {
  const Bytes bytes = StorageCodec::Encode(value);
  WithFile(id, true, [&](StorageFile* file) {
    file->Write(id.Tag(), StorageKindOf<T>::Kind, bytes);
    return 0;
  });
}

template <StorageValue T>
std::optional<T> Storage::TryLoad(const StorageIdentifier& id) {
  return WithFile(id, false, [&](StorageFile* file) -> std::optional<T> {
    if (!file) return std::nullopt;
    std::optional<StorageFile::Entry> entry = file->Read(id.Tag());
    if (!entry) return std::nullopt;
    constexpr StorageValueKind wanted = StorageKindOf<T>::Kind;
    if (entry->Kind != wanted) {
      throw StorageError(StorageErrorKind::WrongKind, "entry \"" + id.ToString() + "\" holds a " +
                                                          ToString(entry->Kind) + ", not a " + ToString(wanted));
    }
    try {
      return StorageCodec::Decode<T>(entry->Value);
    } catch (const std::invalid_argument& e) {
      throw StorageError(StorageErrorKind::Corrupt, "store file '" + id.FileName() + "' Corrupt: entry \"" +
                                                        id.ToString() + "\" does not read as a " +
                                                        ToString(wanted) + " (" + e.what() + ")");
    }
  });
}

bool Storage::DeleteKey(const StorageIdentifier& id) {
  return WithFile(id, false, [&](StorageFile* file) { return file && file->Remove(id.Tag()); });
}

std::size_t Storage::DeleteAllKeys(const StorageIdentifier& id) {
  return WithFile(id, false, [&](StorageFile* file) { return file ? file->RemoveAll() : std::size_t{0}; });
}

bool Storage::DeleteFile(const StorageIdentifier& id) {
  const std::filesystem::path path = FilePath(id);
  try {
    const bool existed = Files::Delete(path);
    for (const char* side : SideSuffixes) Files::Delete(WithSuffix(path, side));
    return existed;
  } catch (const IoError& e) {
    throw StorageError(StorageErrorKind::Io, e.what());
  }
}

Bytes Storage::ReadRaw(const StorageIdentifier& id) {
  return WithFile(id, false, [&](StorageFile* file) { return file ? file->ReadRaw() : Bytes{}; });
}

void Storage::AppendRaw(const StorageIdentifier& id, std::string_view text) {
  WithFile(id, true, [&](StorageFile* file) {
    file->AppendRaw(AsBytes(text));
    return 0;
  });
}

void Storage::ReplaceRaw(const StorageIdentifier& id, std::string_view text) {
  WithFile(id, true, [&](StorageFile* file) {
    file->ReplaceRaw(AsBytes(text));
    return 0;
  });
}

#define ULMARCH_STORAGE_VALUE(T)                                                   \
  template void Storage::Save<T>(const StorageIdentifier& id, const T& value);     \
  template std::optional<T> Storage::TryLoad<T>(const StorageIdentifier& id);
ULMARCH_STORAGE_VALUE_TYPES(ULMARCH_STORAGE_VALUE)
#undef ULMARCH_STORAGE_VALUE

}  // namespace platform
