// The base of the local stores: one loaded object per store class, its members (one member table,
// kinds V and K) kept as one tagged entry each in an encrypted file of the storage package. A store
// is loaded on first use for the player id current then, saved whole in one transaction by an
// explicit Save, and dropped without saving by Unload. A file that does not read is moved aside by the storage package:
// the store keeps its defaults and logs one line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

namespace Orvex::Data {

// The player id the per-player stores are named by (the signed-in player's, 0 before a login).
std::string LocalStorePlayerId();

template <class T>
class LocalSingleton {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            slot->Load();
        }
        return *slot;
    }
    static bool IsLoaded() { return Slot() != nullptr; }
    // Drops the loaded object without saving; the next Instance loads again.
    static void Unload() { Slot().reset(); }

    // The entry of one member: id, file name, options and tag.
    std::string EntryId(std::string_view member) const {
        return FileId() + "&tag=" + std::string(member);
    }
    // The store's file alone.
    std::string FileId() const {
        return GetId() + T::FileName + "?encrypt=true&password=" + std::string(T::Password);
    }
    std::string GetId() const { return T::PerPlayer ? LocalStorePlayerId() : std::string(); }

    // The whole store in one transaction: a crash or a failed write never leaves it half saved.
    void Save() {
        std::vector<platform::StorageEntry> entries;
        static_cast<T&>(*this).ForEachMember([&entries](std::string_view name, auto, auto& member) {
            entries.push_back(platform::Storage::Entry(std::string(name), member));
        });
        platform::Storage::SaveAll(platform::StorageIdentifier::Parse(FileId()), entries);
    }
    // Saves one member at once (the members whose setter writes through).
    template <class V>
    void SaveMember(std::string_view name, const V& value) {
        platform::Storage::Save(EntryId(name), value);
    }

protected:
    void Load() {
        try {
            static_cast<T&>(*this).ForEachMember([this](std::string_view name, auto, auto& member) {
                using V = std::remove_cvref_t<decltype(member)>;
                member = platform::Storage::Load<V>(EntryId(name), member);
            });
        } catch (const platform::StorageError& e) {
            *static_cast<T*>(this) = T();
            Flint::FlintLog::LogError(std::string(T::FileName) + ": " + e.what());
        }
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace Orvex::Data
