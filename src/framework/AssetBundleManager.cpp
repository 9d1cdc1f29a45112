/*
 * Fetches, opens and releases the language and sprite bundles, and hands out what they contain.
 * The downloads are coroutines that poll once per frame and hold the manager weakly, since it can
 * be destroyed between frames. TakeQuillo is the common step by which a downloaded or cached
 * language bundle becomes the held language source, while LoadLanguage can fill that source from
 * text instead. Sprites come from a single current bundle, so one has to be loaded before
 * LoadSprite is called.
 */
#include "framework/AssetBundleManager.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/base/StringFormat.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Sprite.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/storage/PlayerPrefs.h"

namespace Flint {

using platform::AssetBundleDownload;
using platform::EngineLog;
using platform::SafeFormat;

// The members change only after the template has loaded and its root has yielded a language
// source. A failure therefore returns false and leaves an earlier source in place.
bool AssetBundleManager::TakeQuillo(const std::shared_ptr<platform::AssetBundle>& bundle) {
    std::shared_ptr<platform::Prefab> templ;
    try {
        templ = bundle ? bundle->LoadAsset<platform::Prefab>(QuilloPrefabName) : nullptr;
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("The language source does not read: ") + e.what());
        return false;
    }
    platform::LanguageSource* source =
        templ && templ->Root() ? templ->Root()->GetComponent<platform::LanguageSource>() : nullptr;
    if (!source)
        return false;
    // The source belongs to the template and is held only weakly, so the template has to be kept
    // for as long as the source is used.
    _quilloTemplate = std::move(templ);
    _quilloLanguages = source;
    return true;
}

platform::Routine AssetBundleManager::DownloadAsync(std::string spriteAssetbundle,
                                                    std::int32_t isDownloadQuillo,
                                                    Callback callback) {
    Self self(this);
    // Capturing by reference works because the callback is a by-value parameter and so lives in
    // the coroutine's frame across the waits.
    const auto report = [&callback](bool ok) {
        if (callback)
            callback(ok);
    };
    // Zero means the language bundle is still to be fetched; any other value goes straight to the
    // sprites.
    if (isDownloadQuillo == 0) {
        const auto quillo =
            AssetBundleDownload::GetAssetBundle(AssetbundlePath + QuilloBundleName, CacheVersion);
        while (!quillo->IsDone()) {
            EngineLog::Log(SafeFormat("downloading quillo ... {0}", quillo->Progress()));
            co_await platform::NextFrame{};
        }
        if (!quillo->Error().empty() || !quillo->Bundle()) {
            EngineLog::Log(quillo->Error());
            report(false);
            co_return;
        }
        // When the manager died during the wait, the routine ends without calling back, so a
        // caller must not count on hearing either result.
        if (!self)
            co_return;
        // A bundle without the language source, or with a sheet that does not read, is no download:
        // its cached copy goes, so the next try fetches it anew.
        if (!self->TakeQuillo(quillo->Bundle())) {
            EngineLog::Error(
                SafeFormat("{0} holds no readable {1}", QuilloBundleName, QuilloPrefabName));
            quillo->Bundle()->Unload(true);
            std::error_code ignored;
            // The error_code overload keeps a failed delete from throwing, so the caller still
            // gets its false.
            std::filesystem::remove(AssetBundleDownload::CacheFile(
                                        self->AssetbundlePath + QuilloBundleName, CacheVersion),
                                    ignored);
            report(false);
            co_return;
        }
    }
    if (!self)
        co_return;
    const auto sprites = AssetBundleDownload::GetAssetBundle(
        self->AssetbundlePath + spriteAssetbundle, CacheVersion);
    while (!sprites->IsDone()) {
        EngineLog::Log(
            SafeFormat("downloading {0} ... {1}", spriteAssetbundle, sprites->Progress()));
        co_await platform::NextFrame{};
    }
    // A failure here does not undo the language step: a source taken above stays in use although
    // the callback reports false.
    if (!sprites->Error().empty()) {
        EngineLog::Log(sprites->Error());
        report(false);
        co_return;
    }
    if (!self)
        co_return;
    // The bundle is stored before the report, so the callback can already call LoadSprite.
    self->_assetBundle = sprites->Bundle();
    EngineLog::Log("download " + spriteAssetbundle + " OK.");
    report(true);
}

platform::Routine AssetBundleManager::LoadAssetBundle(std::string assetbundle) {
    Self self(this);
    const auto request =
        AssetBundleDownload::GetAssetBundle(AssetbundlePath + assetbundle, CacheVersion);
    while (!request->IsDone()) {
        EngineLog::Log(SafeFormat("loadding... {0} ... {1}", assetbundle, request->Progress()));
        co_await platform::NextFrame{};
    }
    // On an error the previous sprite bundle stays current, and the caller learns of the failure
    // only from the log.
    if (!request->Error().empty()) {
        EngineLog::Log(request->Error());
        co_return;
    }
    EngineLog::Log("load " + assetbundle + " OK.");
    if (self)
        self->_assetBundle = request->Bundle();
}

void AssetBundleManager::Unload() {
    if (_assetBundle)
        _assetBundle->Unload(true);
    _assetBundle.reset();
}

std::shared_ptr<platform::Sprite> AssetBundleManager::LoadSprite(const std::string& name) {
    // A bundle can be held and yet be closed, so both are checked before anything is loaded from
    // it.
    if (!_assetBundle || !_assetBundle->IsOpen()) {
        EngineLog::Error(SafeFormat("LoadSprite {0} failed, AssetBundle == null", name));
        return nullptr;
    }
    auto sprite = _assetBundle->LoadAsset<platform::Sprite>(name);
    if (!sprite)
        EngineLog::Error(SafeFormat("LoadSprite {0} failed, asset == null", name));
    return sprite;
}

// Tries the cheapest way first: the source already held, then the stored flag, and only then the
// cached file. A flag of 0 is the normal state before any download and returns none without an
// error line.
platform::LanguageSource* AssetBundleManager::LoadQuilloLanguages() {
    if (platform::LanguageSource* source = QuilloLanguages())
        return source;
    try {
        if (platform::PlayerPrefs::GetInt(QuilloDownloadedKey) == 0)
            return nullptr;
        // The cached copy of the download, opened at once.
        const auto bundle = platform::AssetBundle::LoadFromFile(
            AssetBundleDownload::CacheFile(AssetbundlePath + QuilloBundleName, CacheVersion));
        // The failures are thrown so that they end in the one handler below, which logs them and
        // returns none.
        if (!bundle)
            throw std::runtime_error("no cached " + std::string(QuilloBundleName));
        if (!TakeQuillo(bundle))
            throw std::runtime_error(std::string("no language source in ") + QuilloPrefabName);
        EngineLog::Log("AssetBundleManager.QuilloLanguages load OK");
        return QuilloLanguages();
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

void AssetBundleManager::LoadLanguage(const std::string& txt) {
    platform::LanguageSource* source = QuilloLanguages();
    // A source from a bundle or an earlier call is reused, so repeated imports go into the same
    // object. The new object is made only when none is alive, and a leftover template is then
    // released because it no longer backs the source.
    if (!source) {
        platform::GameObject* quillo = platform::GameObject::Create("Quillo");
        source = quillo->AddComponent<platform::LanguageSource>();
        platform::GameObject::DontDestroyOnLoad(quillo);
        _quilloLanguages = source;
        _quilloTemplate.reset();
    }
    // The text is imported before the source is registered, so Localization receives it already
    // filled.
    source->SourceData().ImportBase64Csv(txt);
    platform::Localization::AddSource(source->SharedData());
}

}  // namespace Flint
