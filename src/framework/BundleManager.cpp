/*
 * Loads asset bundles on demand, counts their uses and unloads them when the count runs out.
 * Initialize downloads the manifest, whose list becomes a table from short names to full bundle
 * names, and requests are mapped through it. A load tries the local folder, then the streaming
 * folder, then downloads into the local folder and tries again; the bundle's dependencies follow
 * the same way. The loading coroutines reach the manager through a Self handle, as it may be
 * destroyed while they wait.
 */
#include "framework/BundleManager.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "framework/BundleUtility.h"
#include "framework/WebDownload.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleCreateRequest.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/AssetBundleRequest.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/SceneManager.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/rx/ObservableAwaiter.h"
#include "platform/rx/Timers.h"

namespace Flint {

using platform::EngineLog;
using platform::SafeFormat;
using platform::Task;

namespace {

Task<void> OneFrame() {
    co_await platform::rx::TimerFrame(1);
}

// A null result means that the file could not be opened, and LoadInternal then tries the next
// place.
Task<std::shared_ptr<platform::AssetBundle>> OpenFile(std::filesystem::path path) {
    const auto request = platform::AssetBundle::LoadFromFileAsync(std::move(path));
    co_await request->AsTask();
    co_return request->Bundle();
}

}  // namespace

// Asked again after a co_await, since a reference taken before it may dangle by then.
BundleManager& BundleManager::Alive(const Self& self) {
    BundleManager* manager = self.Get();
    if (!manager)
        throw std::runtime_error("BundleManager was destroyed");
    return *manager;
}

void BundleManager::Awake() {
    const std::string platformName = BundleUtility::GetPlatformName().value_or("");
    // A failure with the folders is logged and goes no further, so the download address below is
    // still completed. The local folder ends in "/" because names are appended to it directly.
    try {
        _baseLocalFolder = SafeFormat("{0}/AssetBundles/{1}/",
                                      platform::Paths::PersistentDataPath().string(), platformName);
        platform::Files::CreateDirectories(_baseLocalFolder);
        _streamingLocalFolder =
            SafeFormat("{0}/{1}", platform::Paths::StreamingAssetsPath().string(), platformName);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("BundleManager: ") + e.what());
    }
    // The field is extended in place, so the base has to be set before Awake, and a second run
    // would append the platform name twice.
    _baseDownloadingUrl = SafeFormat("{0}{1}/", _baseDownloadingUrl, platformName);
}

void BundleManager::SetAssetBundleManifestObject(
    std::shared_ptr<platform::AssetBundleManifest> manifest) {
    // MapNames can throw, so it runs before any field changes. A null manifest empties the table
    // and clears _isInitialized, so the next load initializes again.
    _allAssetBundleNames =
        manifest ? MapNames(manifest->GetAllAssetBundles()) : std::map<std::string, std::string>{};
    _mAssetBundleManifest = std::move(manifest);
    _isInitialized = _mAssetBundleManifest != nullptr;
}

// Cuts the part from the last "_" off and keeps a variant suffix: "ui/main_ab12.hd" is filed under
// "ui/main.hd", and "ui/main_ab12" under "ui/main".
std::map<std::string, std::string> BundleManager::MapNames(
    const std::vector<std::string>& bundles) {
    std::map<std::string, std::string> names;
    for (const std::string& name : bundles) {
        // A refused path costs just this entry, while a name without "_" or a repeated key, as
        // from "main_a1" and "main_b2", throws and fails the whole list.
        if (!platform::SafeName::IsSafeRelativePath(name)) {
            EngineLog::Error("BundleManager: refused bundle name " + name);
            continue;
        }
        const std::size_t underscore = name.rfind('_');
        if (underscore == std::string::npos)
            throw platform::ArgumentException("BundleManager: no \"_\" in bundle name " + name);
        std::string key = name.substr(0, underscore);
        const std::size_t firstDot = name.find('.');
        if (firstDot != std::string::npos && firstDot >= 1)
            key += name.substr(name.rfind('.'));
        if (!names.emplace(key, name).second) {
            throw platform::ArgumentException(
                "An item with the same key has already been added. Key: " + key);
        }
    }
    return names;
}

// A suffix in the request is dropped first: with "hd" and "sd" active, "main.sd" looks for "main",
// "main.hd" and "main.sd" in that order and takes the first hit. An unlisted name comes back
// without its suffix.
std::string BundleManager::RemapVariantName(const std::string& assetBundleName) const {
    const std::string plain = assetBundleName.substr(0, assetBundleName.find('.'));
    if (const auto it = _allAssetBundleNames.find(plain); it != _allAssetBundleNames.end())
        return it->second;
    for (const std::string& variant : _activeVariants) {
        if (const auto it = _allAssetBundleNames.find(SafeFormat("{0}.{1}", plain, variant));
            it != _allAssetBundleNames.end()) {
            return it->second;
        }
    }
    return plain;
}

Task<void> BundleManager::Initialize() {
    return Initialize(BundleUtility::GetPlatformName().value_or(""));
}

Task<void> BundleManager::Initialize(std::string manifestAssetBundleName) {
    return InitializeIn(Self(this), std::move(manifestAssetBundleName));
}

Task<void> BundleManager::InitializeIn(Self self, std::string manifestAssetBundleName) {
    // A call that waited returns if the other one succeeded and makes its own attempt if it
    // failed. No co_await lies between the last check and setting the flag, so no other coroutine
    // can slip in there.
    while (Alive(self)._isInitializing)
        co_await OneFrame();
    if (Alive(self)._isInitialized)
        co_return;
    Alive(self)._isInitializing = true;
    try {
        EngineLog::Log("开始初始化");
        const auto request = platform::AssetBundleDownload::GetAssetBundle(
            Alive(self)._baseDownloadingUrl + manifestAssetBundleName);
        EngineLog::Log("加载AssetBundle Manifest...");
        co_await request->AsTask();
        if (!request->Bundle())
            throw std::runtime_error("AssetBundleManifest初始化错误");
        EngineLog::Log("done.");
        auto manifest =
            request->Bundle()->LoadAsset<platform::AssetBundleManifest>("AssetBundleManifest");
        if (!manifest)
            throw std::runtime_error("AssetBundleManifest初始化错误");
        // No co_await follows, so the reference stays valid. The flag is set after MapNames, so a
        // list that throws does not count as initialized.
        BundleManager& manager = Alive(self);
        manager._allAssetBundleNames = MapNames(manifest->GetAllAssetBundles());
        manager._mAssetBundleManifest = std::move(manifest);
        manager._isInitialized = true;
        manager._isInitializing = false;
        EngineLog::Log("初始化完成");
    } catch (...) {
        // Cleared, so that a later call tries again instead of waiting for ever.
        if (BundleManager* manager = self.Get())
            manager->_isInitializing = false;
        throw;
    }
}

Task<void> BundleManager::LoadAssetBundleAsync(std::string bundleName, ProgressHandler) {
    return LoadAndCount(Self(this), std::move(bundleName));
}

Task<void> BundleManager::LoadAndCount(Self self, std::string bundleName) {
    // The name can be mapped only once initialization has filled the table.
    if (!Alive(self)._isInitialized)
        co_await Alive(self).Initialize();
    co_await LoadInternal(self, Alive(self).RemapVariantName(bundleName), false);
}

Task<void> BundleManager::LoadInternal(Self self, std::string name, bool asDependency) {
    // A direct request waits until the bundle's dependencies are done too, but a dependency goes
    // on as soon as the bundle is open. If A needs B and B needs A, B finds A open and counts it,
    // where waiting would never end.
    while (Alive(self)._loadingBundles.count(name) != 0 &&
           !(asDependency && Alive(self)._mLoadedAssetBundles.count(name) != 0)) {
        co_await OneFrame();
    }
    if (auto it = Alive(self)._mLoadedAssetBundles.find(name);
        it != Alive(self)._mLoadedAssetBundles.end()) {
        ++it->second->ReferencedCount;
        co_return;
    }
    // Names from a dependency list arrive here without passing MapNames, and they become part of a
    // file path and an address. The check comes before the name is marked as loading, so its throw
    // leaves no mark behind.
    if (!platform::SafeName::IsSafeRelativePath(name)) {
        EngineLog::Error("BundleManager: refused bundle name " + name);
        throw platform::ArgumentException("BundleManager: refused bundle name " + name);
    }
    Alive(self)._loadingBundles.insert(name);
    try {
        // Opening comes first in each pass, so a downloaded file is opened from disk by the next
        // one. A MaxDownloads of 2 would allow three passes: open, download, open, download, open,
        // then the throw.
        for (int downloads = 0;; ++downloads) {
            const std::filesystem::path local = Alive(self)._baseLocalFolder + name;
            std::shared_ptr<platform::AssetBundle> bundle = co_await OpenFile(local);
            if (!bundle)
                bundle = co_await OpenFile(
                    SafeFormat("{0}/{1}", Alive(self)._streamingLocalFolder, name));
            if (bundle) {
                BundleManager& manager = Alive(self);
                manager._mLoadedAssetBundles.emplace(
                    name, std::make_unique<LoadedAssetBundle>(std::move(bundle)));
                const std::vector<std::string> dependencies =
                    manager._mAssetBundleManifest
                        ? manager._mAssetBundleManifest->GetAllDependencies(name)
                        : std::vector<std::string>{};
                for (const std::string& dependency : dependencies)
                    co_await LoadInternal(self, dependency, true);
                break;
            }
            if (downloads == MaxDownloads)
                throw std::runtime_error(SafeFormat("AssetBundle下载失败：{0}", name));
            const std::string url = Alive(self)._baseDownloadingUrl + name;
            EngineLog::Log(SafeFormat("Downloading {0}", url));
            const platform::WebResponse response = co_await WebDownload::GetAsync(url);
            EngineLog::Log(SafeFormat("HTTP:{0}", response.StatusCode));
            if (response.Body.empty())
                throw std::runtime_error(SafeFormat("AssetBundle下载失败：{0}", name));
            // A bundle name may contain folders, so the file's own parent is created.
            platform::Files::CreateDirectories(local.parent_path());
            platform::Files::WriteAllBytes(local, platform::AsBytes(response.Body));
        }
    } catch (...) {
        // If the name stayed in the set, later requests for it would wait at the top for ever.
        if (BundleManager* manager = self.Get())
            manager->_loadingBundles.erase(name);
        throw;
    }
    Alive(self)._loadingBundles.erase(name);
}

// The bundle has to be loaded beforehand. After the co_await just the request in the coroutine
// frame is used, not the manager.
Task<std::shared_ptr<platform::Asset>> BundleManager::LoadAnyAssetAsync(std::string bundleName,
                                                                        std::string assetName) {
    const std::string name = RemapVariantName(bundleName);
    const auto it = _mLoadedAssetBundles.find(name);
    if (it == _mLoadedAssetBundles.end()) {
        throw platform::ArgumentException(
            SafeFormat("BundleManager: 尚未加载这个Bundle {0}", name));
    }
    const auto request = it->second->AssetBundle()->LoadAssetAsync(std::move(assetName));
    co_await request->AsTask();
    co_return request->Asset();
}

// The bundle is merely checked for; the scene is then loaded by its own name.
Task<void> BundleManager::LoadSceneAsync(std::string bundleName, std::string sceneName,
                                         bool isAdditive) {
    const std::string name = RemapVariantName(bundleName);
    if (_mLoadedAssetBundles.find(name) == _mLoadedAssetBundles.end()) {
        throw platform::ArgumentException(
            SafeFormat("BundleManager: 无法加载指定的bundle {0}", name));
    }
    const auto request = platform::SceneManager::LoadSceneAsync(
        std::move(sceneName),
        isAdditive ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
    co_await request->AsTask();
}

// With a count of 2 the first call lowers it to 1 and returns, and the second reaches 0 and
// unloads. A bundle that is not loaded is ignored.
void BundleManager::UnloadAssetBundle(const std::string& bundleName) {
    const auto it = _mLoadedAssetBundles.find(RemapVariantName(bundleName));
    if (it == _mLoadedAssetBundles.end())
        return;
    if (--it->second->ReferencedCount > 0)
        return;
    it->second->AssetBundle()->Unload(true);
    _mLoadedAssetBundles.erase(it);
}

// Use counts are ignored. The manifest and the names table stay, so later loads need no new
// initialization.
void BundleManager::UnloadAllAssetBundles() {
    for (auto& [name, loaded] : _mLoadedAssetBundles)
        loaded->AssetBundle()->Unload(true);
    _mLoadedAssetBundles.clear();
}

// Tells whether the bundle is open in memory, not whether its file is on disk. This is already
// true while its dependencies are still loading.
bool BundleManager::IsAssetBundleDownloaded(const std::string& assetBundleName) const {
    return _mLoadedAssetBundles.count(RemapVariantName(assetBundleName)) != 0;
}

}  // namespace Flint
