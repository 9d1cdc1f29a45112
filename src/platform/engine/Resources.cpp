/*
 * Loads assets by path and keeps them in a cache until they are unloaded, found unused or dropped
 * by an engine reset. Load checks the path, looks in the cache and only then calls Build, which
 * asks the registered builder, the audio catalogue and the data folder in turn. LoadAsync runs the
 * same Load later, and LoadTaskAsync awaits that request and turns a missing asset into an
 * exception.
 */
#include "platform/engine/Resources.h"

#include <array>
#include <exception>
#include <map>
#include <utility>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/ResourcePaths.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/Files.h"
#include "platform/io/IoError.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/io/UnsafeNameError.h"

namespace platform {

namespace {

// Tried in this order, text before pictures: where star.txt and star.png both exist, the path
// "star" gives the text.
constexpr std::array<const char*, 5> TextExtensions = {".txt", ".json", ".bytes", ".csv", ".xml"};
constexpr std::array<const char*, 3> PictureExtensions = {".png", ".jpg", ".jpeg"};

struct ResourceState {
    std::map<std::string, Resources::Builder, std::less<>> Builders;   // kept across resets
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> Cache;  // by path
    ResourceStats Stats;
};

// Never destroyed: cached prefabs destroy their templates, which needs the engine to be there.
ResourceState& State() {
    static ResourceState* state = [] {
        auto* made = new ResourceState();
        // Added once, with the state. Builders are left alone, so registered paths can be loaded
        // again after a reset.
        Engine::Instance().AddResetHook([made] {
            made->Cache.clear();
            made->Stats = ResourceStats();
        });
        return made;
    }();
    return *state;
}

// Gives an asset its name: "ui/icons/star" becomes "star", and a path without a slash is used
// whole.
std::string LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A text or picture file below <data folder>/Resources, or nullptr.
std::shared_ptr<Asset> LoadFile(std::string_view path) {
    std::filesystem::path base;
    try {
        base = SafeName::ResolveUnder(Paths::DataPath() / "Resources", path);
    } catch (const IoError&) {
        return nullptr;  // no data folder set: nothing to find there
    }
    for (const char* extension : TextExtensions) {
        std::filesystem::path file = base;
        // Appending keeps a dot in the name: "level.1" becomes "level.1.txt", where
        // replace_extension would give "level.txt".
        file += extension;
        if (auto text = Files::TryReadAllText(file)) {
            return TextAsset::Create(LastPart(path), std::move(*text));
        }
    }
    for (const char* extension : PictureExtensions) {
        std::filesystem::path file = base;
        file += extension;
        if (auto bytes = Files::TryReadAllBytes(file)) {
            return Texture2D::Decode(LastPart(path), *bytes);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> Build(std::string_view path) {
    ResourceState& state = State();
    if (auto it = state.Builders.find(path); it != state.Builders.end()) {
        // A builder's answer is final: when it returns nullptr, the catalogue and the files are
        // not tried.
        return it->second();
    }
    if (auto clip = AudioClipCatalog::Load(path)) {
        return clip;
    }
    return LoadFile(path);
}

}  // namespace

void Resources::Register(std::string path, Builder builder) {
    // Registering a path again replaces its builder, but an asset already cached under that path
    // is still returned until it leaves the cache.
    State().Builders[std::move(path)] = std::move(builder);
}

void Resources::RegisterPrefab(std::string path, Prefab::Builder builder) {
    // Taken first, because the path is moved away in the next statement.
    std::string name = LastPart(path);
    Register(std::move(path),
             [name = std::move(name), builder = std::move(builder)]() -> std::shared_ptr<Asset> {
                 return Prefab::Build(name, builder);
             });
}

bool Resources::IsRegistered(std::string_view path) {
    return State().Builders.count(path) != 0;
}

std::vector<std::string> RegisteredResourcePaths(std::string_view prefix) {
    std::vector<std::string> paths;
    // The map is sorted, so paths sharing a prefix stand together: the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix lists every path.
    for (auto it = State().Builders.lower_bound(prefix);
         it != State().Builders.end() && it->first.starts_with(prefix); ++it)
        paths.push_back(it->first);
    return paths;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    try {
        // This comes before the cache and the builders, so even a registered path is refused if it
        // fails the check.
        SafeName::CheckSafeRelativePath(path);
    } catch (const UnsafeNameError& e) {
        EngineLog::Error(std::string("Resources: refused the path: ") + e.what());
        return nullptr;
    }
    ResourceState& state = State();
    if (auto it = state.Cache.find(path); it != state.Cache.end()) {
        // An asset can be unloaded while its entry is still here; such an entry is dropped and the
        // asset built anew.
        if (it->second->IsLoaded()) {
            return it->second;
        }
        state.Cache.erase(it);
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = Build(path);
    } catch (...) {
        // Whatever a builder or decoder throws ends here as a log entry, so callers see a failed
        // load as nullptr.
        EngineLog::Exception(std::current_exception(),
                             "loading the resource '" + std::string(path) + "'");
        return nullptr;
    }
    // Failures are not cached, so the next Load of the path tries again.
    if (asset) {
        state.Cache.emplace(std::string(path), asset);
        ++state.Stats.Built;
    }
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string path) {
    auto request = std::make_shared<ResourceRequest>(path);
    // The callback holds the request, keeping it alive until completion even if the caller lets
    // go. Load runs inside the callback, so a cached asset arrives late too.
    AsyncOperation::CompleteNextFrame(
        request, [request, path = std::move(path)] { request->SetAsset(Load(path)); });
    return request;
}

Task<std::shared_ptr<Asset>> Resources::LoadTaskAsync(std::string path, ProgressHandler progress) {
    // The path is passed as a copy because the failure text below still needs it.
    auto request = LoadAsync(path);
    if (progress) {
        progress(request->Progress());
    }
    co_await request->AsTask();
    if (progress) {
        progress(request->Progress());
    }
    // A refused path, a builder that threw and a path with nothing behind it all look the same
    // here: the log has the details of the first two.
    if (!request->Asset()) {
        throw ArgumentException(FailureText(path));
    }
    co_return request->Asset();
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) {
        return;
    }
    ResourceState& state = State();
    // The cache is keyed by path, so the asset is searched for by pointer. One that is not cached
    // is still unloaded below.
    for (auto it = state.Cache.begin(); it != state.Cache.end(); ++it) {
        if (it->second == asset) {
            state.Cache.erase(it);
            break;
        }
    }
    if (asset->IsLoaded()) {
        asset->Unload();
        ++state.Stats.Unloaded;
    }
}

int Resources::UnloadUnusedAssets() {
    ResourceState& state = State();
    int released = 0;
    // Releasing one asset may drop the last outside reference to another, for instance one its
    // builder held on to, so passes repeat until one frees nothing.
    for (bool freedAny = true; freedAny;) {
        freedAny = false;
        for (auto it = state.Cache.begin(); it != state.Cache.end();) {
            // A count of 1 means that the cache is the only owner.
            if (it->second.use_count() == 1) {
                // The local pointer keeps the asset alive through Unload after its entry has gone,
                // and lets go of it at the end of the block.
                std::shared_ptr<Asset> asset = std::move(it->second);
                it = state.Cache.erase(it);
                asset->Unload();
                ++released;
                freedAny = true;
            } else {
                ++it;
            }
        }
    }
    state.Stats.Released += released;
    return released;
}

ResourceStats Resources::Stats() {
    ResourceStats stats = State().Stats;
    // Cached is read off the map at each call, while the other counts are running totals.
    stats.Cached = static_cast<int>(State().Cache.size());
    return stats;
}

std::string Resources::FailureText(std::string_view path) {
    return "资源加载失败:" + std::string(path);
}

}  // namespace platform
