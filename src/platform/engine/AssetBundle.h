// An open asset bundle: named assets of one bundle file (AssetBundleFile), loaded on demand. Loading
// an asset twice gives the same asset while someone holds it. Unloading the bundle with its objects
// unloads every asset taken from it; without them, those assets stay usable and the bundle just closes.
//
// Prefab entries name a prefab kind that code registers (RegisterPrefabKind): its builder fills the
// template from the entry's payload (the language source of a language bundle, for one). Scene entries
// only list scene names; the scenes themselves are built by the builders registered with SceneManager.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AssetBundleEntry.h"
#include "platform/io/Bytes.h"

namespace platform {

class AssetBundleCreateRequest;
class AssetBundleRequest;
class GameObject;
class Sprite;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    using PrefabKindBuilder = std::function<void(GameObject& root, ByteView payload)>;

    // Kept across Engine::Reset; registering a kind again replaces its builder.
    static void RegisterPrefabKind(std::string kind, PrefabKindBuilder builder);

    // The bundle in these bytes, named `name`; nullptr (the reason logged) when they are no bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(ByteView bytes, std::string name = {});
    // The same, or nullptr and the reason in `error`, without logging.
    static std::shared_ptr<AssetBundle> TryLoadFromMemory(ByteView bytes, std::string name,
                                                          std::string& error);
    // The bundle in that file, named after it; nullptr when the file is missing, unreadable or no
    // bundle (logged unless missing).
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // The same, done in the routine pass of the next frame.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::filesystem::path path);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    const std::string& Name() const { return name_; }
    // False once Unload has run.
    bool IsOpen() const { return open_; }

    // An entry of that name, or of that name plus an extension ("btn_ok" finds "btn_ok.png").
    bool Contains(std::string_view name) const;
    // Entry names of everything but scenes, in name order.
    std::vector<std::string> GetAllAssetNames() const;
    // Scene names, in name order.
    std::vector<std::string> GetAllScenePaths() const;

    // The asset of that entry, named without its extension; nullptr when there is none, it is a
    // scene, the bundle is closed or the entry does not read (logged).
    std::shared_ptr<Asset> LoadAsset(std::string_view name);
    // The same when it is a T. A picture entry also loads as a Sprite of the whole picture.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        if constexpr (std::is_same_v<T, Sprite>) {
            return LoadSprite(name);
        } else {
            return std::dynamic_pointer_cast<T>(LoadAsset(name));
        }
    }
    std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    // Every asset but scenes, in entry-name order.
    std::vector<std::shared_ptr<Asset>> LoadAllAssets();
    // The same, done in the routine pass of the next frame.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string name);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

    // Closes the bundle; with `unloadAllLoadedObjects` every asset taken from it is unloaded too.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string name, std::vector<AssetBundleEntry> entries);

    const AssetBundleEntry* Find(std::string_view name) const;
    std::shared_ptr<Asset> Materialize(const AssetBundleEntry& entry);

    std::string name_;
    bool open_ = true;
    std::vector<AssetBundleEntry> entries_;                            // as stored, in file order
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> loaded_;  // taken assets by entry name
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>>
        sprites_;  // sprites of picture entries
};

}  // namespace platform
