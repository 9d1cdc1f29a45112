// BundleManager: a general loader of named asset bundles described by a manifest bundle: variant
// names, dependencies, a local bundle folder in the persistent data folder, the built-in
// streaming-assets folder as fallback, downloads into the local folder, and unloading by holder count.
// Bundles found locally are never downloaded; overlapping loads of one bundle, and overlapping
// initializations, wait frame by frame for the one under way.
//
// Bundle names of the manifest become local paths only when they are plain relative paths; other
// names are logged and skipped. A bundle that still does not open after two downloads fails its load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/LoadedAssetBundle.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Asset;
class AssetBundleManifest;
}  // namespace platform

namespace Flint {

class BundleManager : public FlintSingleton<BundleManager> {
public:
    using ProgressHandler = std::function<void(float)>;  // passed down, never called

    static constexpr int MaxDownloads = 2;  // downloads of one bundle that does not open

    // Base address of the bundle server, set before creation; creation appends the platform's folder
    // name and "/".
    std::string _baseDownloadingUrl;

    const std::vector<std::string>& ActiveVariants() const { return _activeVariants; }
    void SetActiveVariants(std::vector<std::string> variants) {
        _activeVariants = std::move(variants);
    }
    // Sets the manifest from outside (then Initialize finds it loaded).
    void SetAssetBundleManifestObject(std::shared_ptr<platform::AssetBundleManifest> manifest);

    // Initialize(the platform's folder name).
    platform::Task<void> Initialize();
    // Loads the manifest bundle once; fails with "AssetBundleManifest初始化错误" when it does not come,
    // and with ArgumentException for a bundle name without "_" or two names of one key. A failure
    // clears the in-progress mark, so a later call tries again.
    platform::Task<void> Initialize(std::string manifestAssetBundleName);
    // Initializes when needed, then opens the bundle and its dependencies, or counts one more holder.
    platform::Task<void> LoadAssetBundleAsync(std::string bundleName,
                                              ProgressHandler progress = {});
    // The asset of an open bundle when it is a T, else none; ArgumentException
    // "BundleManager: 尚未加载这个Bundle <name>" for a bundle that is not open.
    template <class T>
    platform::Task<std::shared_ptr<T>> LoadAssetAsync(std::string bundleName, std::string assetName,
                                                      ProgressHandler = {}) {
        std::shared_ptr<platform::Asset> asset =
            co_await LoadAnyAssetAsync(std::move(bundleName), std::move(assetName));
        co_return std::dynamic_pointer_cast<T>(asset);
    }
    // Loads the named scene (added, or replacing the open ones) of an open bundle; ArgumentException
    // "BundleManager: 无法加载指定的bundle <name>" for a bundle that is not open.
    platform::Task<void> LoadSceneAsync(std::string bundleName, std::string sceneName,
                                        bool isAdditive);
    // One holder less; at none the bundle closes with its objects. Dependencies are not touched.
    void UnloadAssetBundle(const std::string& bundleName);
    void UnloadAllAssetBundles();
    bool IsAssetBundleDownloaded(const std::string& assetBundleName) const;
    // The full bundle name for a plain name (by its key, else by the active variants, else unchanged).
    std::string RemapVariantName(const std::string& assetBundleName) const;

    const std::string& BaseLocalFolder() const { return _baseLocalFolder; }
    const std::string& StreamingLocalFolder() const { return _streamingLocalFolder; }

    void Awake() override;

private:
    using Self = platform::WeakRef<BundleManager>;

    static platform::Task<void> InitializeIn(Self self, std::string manifestAssetBundleName);
    static platform::Task<void> LoadAndCount(Self self, std::string bundleName);
    // A dependency that is open already counts at once, so a cycle of dependencies cannot wait on itself.
    static platform::Task<void> LoadInternal(Self self, std::string name, bool asDependency);
    platform::Task<std::shared_ptr<platform::Asset>> LoadAnyAssetAsync(std::string bundleName,
                                                                       std::string assetName);
    // The name map of the manifest's bundles; ArgumentException for a name without "_" or a repeated key.
    static std::map<std::string, std::string> MapNames(const std::vector<std::string>& bundles);
    static BundleManager& Alive(const Self& self);

    std::string _baseLocalFolder;       // "<persistent>/AssetBundles/<platform>/"
    std::string _streamingLocalFolder;  // "<streaming assets>/<platform>"
    std::shared_ptr<platform::AssetBundleManifest> _mAssetBundleManifest;
    std::map<std::string, std::string> _allAssetBundleNames;  // key -> full name
    std::map<std::string, std::unique_ptr<LoadedAssetBundle>>
        _mLoadedAssetBundles;                  // open bundles by full name
    std::vector<std::string> _activeVariants;  // tried in order
    bool _isInitialized = false;
    bool _isInitializing = false;
    std::set<std::string> _loadingBundles;  // full names being loaded
};

}  // namespace Flint
