/*
 * Runs storage operations against store files through one shared table of open connections. Most
 * operations go through WithFile, which takes the table's lock, finds or opens the connection,
 * runs the operation on it and turns failures into StorageError. File stamps decide whether a kept
 * connection may be used again, so they are renewed after this process's own changes. Existence
 * checks and whole-file deletion work on the path directly, without opening the store.
 */
#include "platform/storage/Storage.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "platform/io/Files.h"
#include "platform/io/IoError.h"
#include "platform/engine/Engine.h"
#include "platform/io/Paths.h"
#include "platform/storage/StorageCodec.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFile.h"

namespace platform {

namespace {

// SQLite keeps these beside a database; they travel with it when it is moved or deleted.
const std::vector<std::string>& SideSuffixes() {
    static const auto* suffixes = new std::vector<std::string>{"-journal", "-wal", "-shm"};
    return *suffixes;
}

// The kinds that condemn the whole file, so that WithFile moves it aside; with other kinds, such
// as WrongKind or Io, the file stays where it is.
bool IsFileFault(StorageErrorKind kind) {
    return kind == StorageErrorKind::Corrupt || kind == StorageErrorKind::Foreign ||
           kind == StorageErrorKind::WrongPassword;
}

// What the file at a path is: its identity and its last change. A stamp that differs from the one
// taken after this process's own last call means someone else replaced, moved, removed or changed
// the file, and its connection is opened afresh (and checked again).
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileStamp Of(const std::filesystem::path& path) {
        struct stat st {};
        FileStamp stamp;
        // A failed stat, for whatever reason, gives the default stamp, so two missing files
        // compare equal.
        if (::stat(path.c_str(), &st) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.modified = st.st_mtim;
        return stamp;
    }
    // Device and inode reveal a file swapped for another of the same size and time; the time is
    // compared down to nanoseconds.
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// The open connections, one per file path, kept between calls (each with its prepared statements);
// closed by CloseAll (logout, quit, engine reset), when a call fails, and before a file is deleted or
// moved aside.
struct Connections {
    struct Open {
        std::unique_ptr<StorageFile> file;
        FileStamp stamp;
    };
    // Guards the table and the use of the connections in it: a pointer from Get is good only while
    // the lock is held and the entry is not erased. Recursive, so the holding thread may lock it
    // again.
    std::recursive_mutex lock;
    std::map<std::filesystem::path, Open> open;

    static Connections& Instance() {
        static Connections* made = [] {
            auto* c = new Connections();
            // Registered once, when the table is first used; the table itself is never freed, so
            // the hooks can run late.
            Engine::Instance().AddResetHook([] { Storage::CloseAll(); });
            Engine::Instance().AddQuitHook([] { Storage::CloseAll(); });
            return c;
        }();
        return *made;
    }

    // The connection to the file at path for id, opened (and checked) when there is none that still
    // fits; nullptr when no file exists and none is to be created.
    StorageFile* Get(const std::filesystem::path& path, const StorageIdentifier& id, bool create) {
        auto it = open.find(path);
        if (it != open.end()) {
            // A connection opened with another password doesn't count as a match, even if the file
            // is unchanged.
            if (it->second.file->Password() == id.Password() &&
                FileStamp::Of(path) == it->second.stamp) {
                return it->second.file.get();
            }
            // Destroys the outdated connection before the same path is opened again.
            open.erase(it);
        }
        std::unique_ptr<StorageFile> file =
            create ? StorageFile::OpenOrCreate(path, id) : StorageFile::OpenExisting(path, id);
        // Returns before open[path] below, which would otherwise leave an entry with a null file
        // for the next call to dereference.
        if (!file)
            return nullptr;
        Open& entry = open[path];
        entry.file = std::move(file);
        // Taken after opening, because creating the file changes what stat reports.
        entry.stamp = FileStamp::Of(path);
        return entry.file.get();
    }
    // Without this, the process's own write would look like someone else's change, and the next
    // call would reopen the file.
    void Touched(const std::filesystem::path& path) {
        auto it = open.find(path);
        if (it != open.end())
            it->second.stamp = FileStamp::Of(path);
    }
    void Close(const std::filesystem::path& path) { open.erase(path); }
};

// Runs fn on the opened file (nullptr when missing and not creating); `writes`: fn may change it. A
// file fault moves the file aside once the connection is closed, then reports it.
template <class Fn>
auto WithFile(const StorageIdentifier& id, bool create, bool writes, Fn&& fn) {
    const std::filesystem::path path = Storage::FilePath(id);
    Connections& connections = Connections::Instance();
    std::lock_guard guard(connections.lock);
    try {
        StorageFile* file = connections.Get(path, id, create);
        // A void result can't be held in a variable while the stamp is renewed, hence the two
        // branches.
        if constexpr (std::is_void_v<decltype(fn(file))>) {
            fn(file);
            if (writes)
                connections.Touched(path);
        } else {
            auto result = fn(file);
            if (writes)
                connections.Touched(path);
            return result;
        }
    } catch (const StorageError& e) {
        // Any StorageError drops the connection, even a harmless WrongKind; the next call simply
        // opens the file again. For a file fault the close must come before the move.
        connections.Close(path);
        if (!IsFileFault(e.Kind()))
            throw;
        std::filesystem::path moved;
        try {
            moved = Files::MoveAside(path, SideSuffixes());
        } catch (const IoError& io) {
            // Keeps the original kind but carries no new path, so callers can tell that the file
            // was not moved.
            throw StorageError(e.Kind(),
                               std::string(e.what()) + "; moving it aside failed: " + io.what());
        }
        throw StorageError(
            e.Kind(),
            std::string(e.what()) + "; moved aside to '" + moved.filename().string() + "'", moved);
    } catch (const IoError& e) {
        // File errors leave here as StorageError of kind Io, so callers need to catch one type
        // only.
        connections.Close(path);
        throw StorageError(StorageErrorKind::Io, e.what());
    } catch (...) {
        connections.Close(path);
        throw;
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

// Looks only for the file, so a damaged one or one with another password still counts as existing.
bool Storage::Exists(const StorageIdentifier& id) {
    return Files::Exists(FilePath(id));
}

bool Storage::KeyExists(const StorageIdentifier& id) {
    return WithFile(id, false, false,
                    [&](StorageFile* file) { return file && file->Has(id.Tag()); });
}

template <StorageValue T>
void Storage::Save(const StorageIdentifier& id, const T& value) {
    // Encoded before the lock is taken and the file opened, so a value that fails to encode
    // creates or changes nothing.
    const Bytes bytes = StorageCodec::Encode(value);
    WithFile(id, true, true,
             [&](StorageFile* file) { file->Write(id.Tag(), StorageKindOf<T>::Kind, bytes); });
}

template <StorageValue T>
StorageEntry Storage::Entry(std::string tag, const T& value) {
    return StorageEntry{std::move(tag), StorageKindOf<T>::Kind, StorageCodec::Encode(value)};
}

void Storage::SaveAll(const StorageIdentifier& file, const std::vector<StorageEntry>& entries) {
    // An empty list must return here, since WithFile would otherwise create the file.
    if (entries.empty())
        return;
    WithFile(file, true, true, [&](StorageFile* opened) { opened->WriteAll(entries); });
}

template <StorageValue T>
std::optional<T> Storage::TryLoad(const StorageIdentifier& id) {
    return WithFile(id, false, false, [&](StorageFile* file) -> std::optional<T> {
        if (!file)
            return std::nullopt;
        std::optional<StorageFile::Entry> entry = file->Read(id.Tag());
        if (!entry)
            return std::nullopt;
        constexpr StorageValueKind wanted = StorageKindOf<T>::Kind;
        if (entry->Kind != wanted) {
            // Passes through WithFile's handler, which rethrows it unchanged because WrongKind is
            // no file fault.
            throw StorageError(StorageErrorKind::WrongKind,
                               "entry \"" + id.ToString() + "\" holds a " + ToString(entry->Kind) +
                                   ", not a " + ToString(wanted));
        }
        try {
            return StorageCodec::Decode<T>(entry->Value);
        } catch (const std::invalid_argument& e) {
            // Corrupt is a file fault, so one entry that does not decode makes WithFile move the
            // whole file aside, with its other entries.
            throw StorageError(StorageErrorKind::Corrupt,
                               "store file '" + id.FileName() + "' Corrupt: entry \"" +
                                   id.ToString() + "\" does not read as a " + ToString(wanted) +
                                   " (" + e.what() + ")");
        }
    });
}

bool Storage::DeleteKey(const StorageIdentifier& id) {
    // Opened without creating, so deleting from a missing file answers false and leaves no new
    // file behind.
    return WithFile(id, false, true,
                    [&](StorageFile* file) { return file && file->Remove(id.Tag()); });
}

std::size_t Storage::DeleteAllKeys(const StorageIdentifier& id) {
    return WithFile(id, false, true,
                    [&](StorageFile* file) { return file ? file->RemoveAll() : std::size_t{0}; });
}

bool Storage::DeleteFile(const StorageIdentifier& id) {
    const std::filesystem::path path = FilePath(id);
    Connections& connections = Connections::Instance();
    std::lock_guard guard(connections.lock);
    // The connection must be closed first. The lock is kept until the end, so no other thread can
    // reopen the file between the deletions.
    connections.Close(path);
    try {
        // Only the main file decides the answer; side files are removed even when it was already
        // gone.
        const bool existed = Files::Delete(path);
        for (const std::string& side : SideSuffixes()) {
            std::filesystem::path sideFile = path;
            // Appends to the name without a separator: "PlayerPrefs.db" becomes
            // "PlayerPrefs.db-wal", whereas /= would make a path below it.
            sideFile += side;
            Files::Delete(sideFile);
        }
        return existed;
    } catch (const IoError& e) {
        throw StorageError(StorageErrorKind::Io, e.what());
    }
}

Bytes Storage::ReadRaw(const StorageIdentifier& id) {
    return WithFile(id, false, false,
                    [&](StorageFile* file) { return file ? file->ReadRaw() : Bytes{}; });
}

void Storage::AppendRaw(const StorageIdentifier& id, std::string_view text) {
    WithFile(id, true, true, [&](StorageFile* file) { file->AppendRaw(AsBytes(text)); });
}

void Storage::ReplaceRaw(const StorageIdentifier& id, std::string_view text) {
    WithFile(id, true, true, [&](StorageFile* file) { file->ReplaceRaw(AsBytes(text)); });
}

void Storage::CloseAll() {
    Connections& connections = Connections::Instance();
    std::lock_guard guard(connections.lock);
    connections.open.clear();
}

// The template bodies live in this source file, so callers elsewhere link only against the types
// instantiated here. A new value type must be in the list below.
#define ULMARCH_STORAGE_VALUE(T)                                                 \
    template void Storage::Save<T>(const StorageIdentifier& id, const T& value); \
    template std::optional<T> Storage::TryLoad<T>(const StorageIdentifier& id);  \
    template StorageEntry Storage::Entry<T>(std::string tag, const T& value);
ULMARCH_STORAGE_VALUE_TYPES(ULMARCH_STORAGE_VALUE)
#undef ULMARCH_STORAGE_VALUE

}  // namespace platform
