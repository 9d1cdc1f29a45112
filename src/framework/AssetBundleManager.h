// AssetBundleManager: the two downloadable bundles of the localization feature, fetched from the game
// server's static content ("<server>/StaticContents/OXConfig/" once the login flow sets
// AssetbundlePath): the language bundle (the language source as the template "QuilloLanguages.prefab"
// in "quillolanguages.assetbundle") and one sprite bundle per display language, from which localized
// sprites are taken by name. Both are cached by the engine once downloaded (cache version 0, never
// fetched again). Download errors are ordinary log lines and a false callback; nothing is retried.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class AssetBundle;
class LanguageSource;
class Prefab;
class Sprite;
}  // namespace platform

namespace Flint {

class AssetBundleManager : public FlintSingleton<AssetBundleManager>, public IManager {
public:
    using Callback = std::function<void(bool)>;

    // Where a game server keeps the bundles, below its address.
    static constexpr const char* StaticContentsPath = "/StaticContents/OXConfig/";
    static constexpr const char* QuilloBundleName = "quillolanguages.assetbundle";
    static constexpr const char* QuilloPrefabName = "QuilloLanguages.prefab";
    // Stored preference: 1 once the language bundle was downloaded (written by the localization manager).
    static constexpr const char* QuilloDownloadedKey = "LanguageQuilloLanguages";
    static constexpr std::uint32_t CacheVersion = 0;

    // The base address the bundle names are appended to; empty until the login flow sets it.
    std::string AssetbundlePath;
    // The base address of a game server's bundles: its address (with the scheme, plain HTTP) and the path.
    static std::string StaticContentsUrl(std::string_view serverAddress) {
        return std::string(serverAddress) + StaticContentsPath;
    }

    // The open sprite bundle, or none.
    const std::shared_ptr<platform::AssetBundle>& AssetBundle() const { return _assetBundle; }
    // The language source, or none.
    platform::LanguageSource* QuilloLanguages() const { return _quilloLanguages.Get(); }

    // Downloads the language bundle unless `isDownloadQuillo` is non-zero, then the sprite bundle;
    // callback(true) once the sprite bundle is open, callback(false) on a download error. Run it on a
    // component of the caller.
    platform::Routine DownloadAsync(std::string spriteAssetbundle, std::int32_t isDownloadQuillo,
                                    Callback callback);
    // Opens the sprite bundle from the cache or downloads it; the previous one is not closed here.
    platform::Routine LoadAssetBundle(std::string assetbundle);
    // Closes the sprite bundle with every object taken from it.
    void Unload();
    // The sprite of that name from the sprite bundle; none, with an error line, without one.
    std::shared_ptr<platform::Sprite> LoadSprite(const std::string& name);
    // The language source, opened from the cached language bundle when the stored flag says it was
    // downloaded; none (an error line on failure) otherwise.
    platform::LanguageSource* LoadQuilloLanguages();
    // Imports a language sheet given as Base64 of UTF-8 CSV text into the language source (made on a
    // "Quillo" object that outlives scene loads when there is none) and registers the source.
    void LoadLanguage(const std::string& txt);

    void ClearAndReset() override {}

private:
    using Self = platform::WeakRef<AssetBundleManager>;

    // Keeps the language source of a bundle's template.
    bool TakeQuillo(const std::shared_ptr<platform::AssetBundle>& bundle);

    std::shared_ptr<platform::AssetBundle> _assetBundle;           // the sprite bundle
    platform::WeakRef<platform::LanguageSource> _quilloLanguages;  // the language source
    std::shared_ptr<platform::Prefab> _quilloTemplate;  // holds a bundle's language source
};

}  // namespace Flint
