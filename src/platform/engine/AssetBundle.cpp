/*
 * Opens a bundle's bytes into a list of entries and turns single entries into live assets when
 * asked. A name goes through Find, Materialize builds the asset by entry kind, and LoadAsset
 * remembers it by weak reference under the full entry name. Sprites sit one step higher, in a map
 * of their own over the texture that LoadAsset gives. The asynchronous calls run these same
 * synchronous ones later. Unload ends it: the entries go, and a closed bundle loads nothing more.
 */
#include "platform/engine/AssetBundle.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/AssetBundleCreateRequest.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/AssetBundleRequest.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/CodecError.h"
#include "platform/io/Files.h"

namespace platform {

namespace {

// Made on first use and never destroyed, so kinds can be registered from static initialisers in
// other files.
std::map<std::string, AssetBundle::PrefabKindBuilder, std::less<>>& PrefabKinds() {
    static auto* kinds = new std::map<std::string, AssetBundle::PrefabKindBuilder, std::less<>>();
    return *kinds;
}

// "ui/btn_ok.png" -> "btn_ok": the asset's own name.
std::string AssetName(std::string_view entry) {
    const auto slash = entry.rfind('/');
    std::string_view file = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    const auto dot = file.rfind('.');
    // A dot in first place starts the name rather than an extension: ".hidden" stays whole, while
    // "a.tar.gz" gives "a.tar".
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// Keeps the folder, unlike AssetName: "ui/btn_ok.png" gives "ui/btn_ok". A dot before the last
// slash belongs to a folder, so "v1.2/readme" comes back unchanged.
std::string_view WithoutExtension(std::string_view entry) {
    const auto slash = entry.rfind('/');
    const auto dot = entry.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return entry;
    }
    return entry.substr(0, dot);
}

// The explicit size keeps zero bytes inside the data, where a plain C string would end.
std::string Text(const Bytes& data) {
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

void AssetBundle::RegisterPrefabKind(std::string kind, PrefabKindBuilder builder) {
    PrefabKinds()[std::move(kind)] = std::move(builder);
}

AssetBundle::AssetBundle(std::string name, std::vector<AssetBundleEntry> entries)
    : name_(std::move(name)), entries_(std::move(entries)) {}

// Dropping the bundle without Unload leaves the assets taken from it loaded, since the maps hold
// only weak references.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::TryLoadFromMemory(ByteView bytes, std::string name,
                                                            std::string& error) {
    try {
        // make_shared cannot reach the private constructor. A shared owner is required, because
        // the asynchronous loads call shared_from_this.
        return std::shared_ptr<AssetBundle>(
            new AssetBundle(std::move(name), AssetBundleFile::Read(bytes)));
    } catch (const CodecError& e) {
        // Only a CodecError becomes a reason; other exceptions pass on to the caller. On success
        // `error` keeps its old value.
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(ByteView bytes, std::string name) {
    std::string error;
    auto bundle = TryLoadFromMemory(bytes, name, error);
    if (!bundle) {
        EngineLog::Error("The asset bundle '" + name + "' cannot be opened: " + error);
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    auto bytes = Files::TryReadAllBytes(path);
    if (!bytes) {
        if (Files::Exists(path)) {
            EngineLog::Error("The asset bundle file '" + path.string() + "' cannot be read.");
        }
        return nullptr;
    }
    return LoadFromMemory(*bytes, path.filename().string());
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    std::filesystem::path path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    AsyncOperation::CompleteNextFrame(
        request, [request, path = std::move(path)] { request->SetBundle(LoadFromFile(path)); });
    return request;
}

// Exact names are tried over the whole list first, so an entry "btn" wins over a "btn.png" stored
// before it. Without an exact match the first entry in file order wins: with "btn.png" and then
// "btn.json", "btn" gives the picture. The folder must be part of the name. The pointer leads into
// entries_ and dies when Unload clears them.
const AssetBundleEntry* AssetBundle::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    for (const auto& entry : entries_) {
        if (WithoutExtension(entry.Name) == name) {
            return &entry;
        }
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        if (entry.Kind != AssetBundleEntryKind::Scene) {
            names.push_back(entry.Name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        if (entry.Kind == AssetBundleEntryKind::Scene) {
            names.push_back(entry.Name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<Asset> AssetBundle::Materialize(const AssetBundleEntry& entry) {
    const std::string name = AssetName(entry.Name);
    switch (entry.Kind) {
        case AssetBundleEntryKind::Text:
        case AssetBundleEntryKind::Binary:
            // Text and binary entries both become a TextAsset holding the bytes unconverted.
            return TextAsset::Create(name, Text(entry.Data));
        case AssetBundleEntryKind::Texture:
            return Texture2D::Decode(name, entry.Data);
        case AssetBundleEntryKind::Clip:
            return AudioClip::Create(name, AssetBundleFile::ReadClipLength(entry.Data));
        case AssetBundleEntryKind::Manifest:
            return AssetBundleManifest::FromJson(name, Text(entry.Data));
        case AssetBundleEntryKind::Prefab: {
            std::string kind;
            ByteView payload;
            AssetBundleFile::SplitPrefab(entry.Data, kind, payload);
            const auto it = PrefabKinds().find(kind);
            if (it == PrefabKinds().end()) {
                // Thrown rather than logged here: LoadAsset catches it and adds the entry and
                // bundle names to the log.
                throw CodecError("no prefab kind '" + kind + "' is registered");
            }
            const PrefabKindBuilder& builder = it->second;
            // The lambda borrows the builder and the payload by reference, so it is good only
            // while this call runs.
            return Prefab::Build(name, [&](GameObject& root) { builder(root, payload); });
        }
        case AssetBundleEntryKind::Scene:
            return nullptr;
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name) {
    if (!open_) {
        EngineLog::Error("The asset bundle '" + name_ + "' is unloaded; '" + std::string(name) +
                         "' cannot be loaded.");
        return nullptr;
    }
    const AssetBundleEntry* entry = Find(name);
    if (!entry) {
        return nullptr;
    }
    // Keyed by the entry's full name, so "btn_ok" and "btn_ok.png" share one asset. One that was
    // unloaded but is still held does not count: a fresh asset is built and takes its place in the
    // map.
    if (auto it = loaded_.find(entry->Name); it != loaded_.end()) {
        if (auto live = it->second.lock(); live && live->IsLoaded()) {
            return live;
        }
    }
    std::shared_ptr<Asset> asset;
    try {
        // Builders and decoders may throw; whatever they throw ends here as a log line and
        // nullptr, and nothing is remembered, so the next call tries again.
        asset = Materialize(*entry);
    } catch (...) {
        EngineLog::Exception(std::current_exception(),
                             "loading '" + entry->Name + "' from the asset bundle '" + name_ + "'");
        return nullptr;
    }
    if (asset) {
        loaded_[entry->Name] = asset;
    }
    return asset;
}

std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view name) {
    auto texture = std::dynamic_pointer_cast<Texture2D>(LoadAsset(name));
    if (!texture) {
        return nullptr;
    }
    // Find cannot fail here, because LoadAsset has just found the same name in the same entries.
    const AssetBundleEntry* entry = Find(name);
    if (auto it = sprites_.find(entry->Name); it != sprites_.end()) {
        // The texture must be the current one: if the picture was unloaded and decoded again, a
        // sprite over the old texture is passed over and a new one made.
        if (auto live = it->second.lock(); live && live->IsLoaded() && live->Texture() == texture) {
            return live;
        }
    }
    auto sprite = Sprite::Whole(texture);
    sprites_[entry->Name] = sprite;
    return sprite;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<Asset>> assets;
    for (const auto& name : GetAllAssetNames()) {
        // Entries that fail to load are left out, so the result can be shorter than the list of
        // names.
        if (auto asset = LoadAsset(name)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name) {
    auto request = std::make_shared<AssetBundleRequest>();
    // Holding the bundle keeps it alive until the load has run. If it is unloaded in between,
    // LoadAsset logs that and the request ends with an empty list.
    auto self = shared_from_this();
    AsyncOperation::CompleteNextFrame(request, [request, self, name = std::move(name)] {
        std::vector<std::shared_ptr<Asset>> assets;
        if (auto asset = self->LoadAsset(name)) {
            assets.push_back(std::move(asset));
        }
        request->SetAssets(std::move(assets));
    });
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    auto request = std::make_shared<AssetBundleRequest>();
    auto self = shared_from_this();
    AsyncOperation::CompleteNextFrame(
        request, [request, self] { request->SetAssets(self->LoadAllAssets()); });
    return request;
}

// The choice is final: after Unload(false) a later Unload(true) returns at the first check, and
// the assets taken earlier must be unloaded one by one.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!open_) {
        return;
    }
    open_ = false;
    if (unloadAllLoadedObjects) {
        for (auto& [entry, weak] : sprites_) {
            // An asset that nobody holds any more has already gone, so its weak reference is
            // skipped.
            if (auto sprite = weak.lock()) {
                sprite->Unload();
            }
        }
        for (auto& [entry, weak] : loaded_) {
            if (auto asset = weak.lock()) {
                asset->Unload();
            }
        }
    }
    sprites_.clear();
    loaded_.clear();
    entries_.clear();
    entries_.shrink_to_fit();
}

}  // namespace platform
