/*
 * Switches the display language by way of flags in PlayerPrefs, one per language and one for the
 * shared translations. SetCurrentLanguage either offers a download, whose callback sets both flags
 * and asks for a restart, or reads the downloaded translations and calls Apply.
 * ApplyStoredLanguage takes the second path for the choice that an earlier Apply stored. Reading
 * ends in TakeLanguages, called at once for a cached file or from a coroutine that finishes the
 * switch itself when the fetch is done. Callbacks that outlive a call hold a WeakRef and do
 * nothing once the manager is gone.
 */
#include "ui/localization/LocalizationManager.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "framework/AssetBundleManager.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {

namespace {

// A function-local static is built on first use, so SetMessageBox can be called however early.
LocalizationManager::MessageBox& Box() {
    static LocalizationManager::MessageBox box;
    return box;
}

// Without an installed box the message is only logged and confirm is dropped, so no download or
// quit follows.
void Show(const std::string& message, std::function<void()> confirm) {
    if (Box()) {
        Box()(message, std::move(confirm));
    } else {
        platform::EngineLog::Error("LocalizationManager has no message box for: " + message);
    }
}

// Quits the application: the restart notice's confirm action, made once for the run.
const std::function<void()>& QuitAction() {
    static const std::function<void()> quit = [] { platform::Application::Quit(); };
    return quit;
}

}  // namespace

void LocalizationManager::SetMessageBox(MessageBox box) {
    Box() = std::move(box);
}

std::string LocalizationManager::SpriteBundleOf(std::string_view language) {
    if (language == Traditional)
        return TW;
    if (language == English)
        return EN;
    // ApplyStoredLanguage and Download take the empty name to mean a language that cannot be
    // downloaded.
    return {};
}

const std::string& LocalizationManager::CurrentLanguage() const {
    return platform::Localization::CurrentLanguage();
}

void LocalizationManager::SetCurrentLanguage(const std::string& value) {
    const std::int32_t spriteFlag = platform::PlayerPrefs::GetInt("Language" + value, 0);
    const std::int32_t quilloFlag =
        platform::PlayerPrefs::GetInt(std::string("Language") + QuilloLanguages, 0);
    // Simplified Chinese needs no download, so a flag of 0 does not hold it back.
    if (spriteFlag == 0 && value != Simplified) {
        if (_tipCount.contains(value))
            return;
        // Counted before the box opens, so a declined offer is used up too. While the flag stays
        // 0, another call for this language returns silently until ClearAndReset empties the map.
        _tipCount[value] = 1;
        // The box may be confirmed much later, so the language and flag are captured by copy and
        // the manager weakly.
        Show(TranslationManager::GetTransResultById(10122),
             [self = platform::WeakRef<LocalizationManager>(this), value, quilloFlag] {
                 if (LocalizationManager* manager = self.Get())
                     manager->Download(value, quilloFlag);
             });
        return;
    }
    // Runs before the comparison below, so choosing Simplified Chinese drops a stored choice even
    // when Simplified Chinese is already showing, as it may be after a stored choice could not be
    // applied.
    if (value == Simplified)
        platform::PlayerPrefs::DeleteKey(ChosenLanguageKey);
    const std::string old = platform::Localization::CurrentLanguage();
    if (old == value)
        return;
    platform::EngineLog::Log("Language Changed : " + old + " => " + value);
    // With the shared flag still 0 the language is applied without reading the downloaded
    // translations.
    if (value != Simplified && quilloFlag != 0) {
        // The downloaded translations join the sources before the language shows; a failed read
        // still shows the language's sprites.
        if (!AddDownloadedLanguagesOr(value, false).has_value())
            return;
    }
    Apply(value);
}

void LocalizationManager::ApplyStoredLanguage() {
    const std::optional<std::string> stored =
        platform::PlayerPrefs::TryGetString(ChosenLanguageKey);
    if (!stored || stored->empty() || *stored == CurrentLanguage())
        return;
    // All three must hold: a known sprite bundle, the language's own flag and the shared flag.
    // DownLoadCallback sets the two flags together.
    if (SpriteBundleOf(*stored).empty() ||
        platform::PlayerPrefs::GetInt("Language" + *stored, 0) == 0 ||
        platform::PlayerPrefs::GetInt(std::string("Language") + QuilloLanguages, 0) == 0) {
        KeepLanguage(*stored, "its language data was not downloaded");
        return;
    }
    platform::EngineLog::Log("Language Changed : " + CurrentLanguage() + " => " + *stored +
                             " (the stored choice)");
    const std::optional<bool> read = AddDownloadedLanguagesOr(*stored, true);
    if (!read.has_value())
        return;
    if (*read)
        Apply(*stored);
    else
        KeepLanguage(*stored, "its language bundle does not read");
}

void LocalizationManager::KeepLanguage(const std::string& stored, const std::string& why) {
    platform::EngineLog::Warning("language: the stored choice " + stored + " is not applied (" +
                                 why + "); " + platform::Localization::CurrentLanguage() +
                                 " stays");
}

std::optional<bool> LocalizationManager::AddDownloadedLanguagesOr(const std::string& value,
                                                                  bool stored) {
    Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
    // Once the source has been added, later switches need neither the bundle manager nor the cache
    // for the translations.
    if (_downloadedLanguagesAdded)
        return true;
    if (bundles == nullptr)
        return false;
    const std::string url = bundles->AssetbundlePath + Flint::AssetBundleManager::QuilloBundleName;
    if (!platform::AssetBundleDownload::IsVersionCached(url,
                                                        Flint::AssetBundleManager::CacheVersion)) {
        // The result is not known yet, so the caller must stop without applying; the coroutine
        // finishes the switch after the fetch.
        bundles->StartCoroutine(AddDownloadedLanguagesThenApply(value, stored));
        return std::nullopt;
    }
    std::shared_ptr<platform::AssetBundle> bundle;
    try {
        bundle = platform::AssetBundle::LoadFromFile(
            platform::AssetBundleDownload::CacheFile(url, Flint::AssetBundleManager::CacheVersion));
    } catch (const std::exception& e) {
        // The bundle stays null after a throw, and TakeLanguages below turns that into false.
        platform::EngineLog::Error(std::string("language bundle: ") + e.what());
    }
    return TakeLanguages(bundle, bundle ? "" : "the cached copy does not open");
}

void LocalizationManager::Apply(const std::string& value) {
    if (value != Simplified)
        platform::PlayerPrefs::SetString(ChosenLanguageKey, value);
    platform::Localization::SetCurrentLanguage(value);
    Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
    // Unload runs first, so the new sprite bundle is requested after it; Simplified Chinese stops
    // there. Without a bundle manager the language still switches, but no sprite bundle is loaded.
    if (bundles)
        bundles->Unload();
    if (value == Simplified || !bundles)
        return;
    bundles->StartCoroutine(bundles->LoadAssetBundle(SpriteBundleOf(value)));
}

// The language source of a language bundle joins the package's sources; the source leaves them
// with its template, so the template is kept for the run. The start-up language file holds the
// bundle manager's own language slot, so the bundle is read here.
bool LocalizationManager::TakeLanguages(const std::shared_ptr<platform::AssetBundle>& bundle,
                                        const std::string& error) {
    try {
        // An error handed in is thrown inside the try, so it shares the log line and the false
        // result of a failed load.
        if (!error.empty() || !bundle)
            throw std::runtime_error(error.empty() ? "no bundle" : error);
        const auto templ =
            bundle->LoadAsset<platform::Prefab>(Flint::AssetBundleManager::QuilloPrefabName);
        const platform::LanguageSource* source =
            templ && templ->Root() ? templ->Root()->GetComponent<platform::LanguageSource>()
                                   : nullptr;
        if (source == nullptr)
            throw std::runtime_error(std::string("no language source in ") +
                                     Flint::AssetBundleManager::QuilloPrefabName);
        platform::Localization::AddSource(source->SharedData());
        _downloadedLanguages = templ;
        // Set only after the source was added: a throw above leaves the flag false, and the next
        // switch tries to read again.
        _downloadedLanguagesAdded = true;
        return true;
    } catch (const std::exception& e) {
        platform::EngineLog::Error(std::string("language bundle: ") + e.what());
        return false;
    }
}

// The cache's copy is read at once; a cache without it (another server address) fetches it anew,
// and the language applies once it is read.
platform::Routine LocalizationManager::AddDownloadedLanguagesThenApply(std::string value,
                                                                       bool stored) {
    // The coroutine outlives its caller, so value is a copy, and after the waits the manager is
    // reached only through this reference.
    platform::WeakRef<LocalizationManager> self(this);
    Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
    if (bundles == nullptr)
        co_return;
    const auto request = platform::AssetBundleDownload::GetAssetBundle(
        bundles->AssetbundlePath + Flint::AssetBundleManager::QuilloBundleName,
        Flint::AssetBundleManager::CacheVersion);
    while (!request->IsDone())
        co_await platform::NextFrame{};
    if (LocalizationManager* manager = self.Get()) {
        const bool read = manager->TakeLanguages(request->Bundle(), request->Error());
        // A language set through SetCurrentLanguage is applied even when its texts failed to read;
        // a stored choice is not, and the current language stays.
        if (read || !stored)
            manager->Apply(value);
        else
            KeepLanguage(value, "its language bundle does not read");
    }
}

void LocalizationManager::Download(const std::string& value, std::int32_t quilloFlag) {
    const std::string bundle = SpriteBundleOf(value);
    if (bundle.empty())
        return;
    Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
    if (!bundles)
        return;
    platform::WeakRef<LocalizationManager> self(this);
    bundles->StartCoroutine(bundles->DownloadAsync(bundle, quilloFlag, [self, value](bool ok) {
        // A failed download changes no flag and shows no message from here.
        if (LocalizationManager* manager = self.Get(); ok && manager)
            manager->DownLoadCallback(value);
    }));
}

void LocalizationManager::DownLoadCallback(const std::string& key) {
    // Only the flags are written. ChosenLanguageKey is left to Apply, so after the restart the
    // language has to be set once more; SetCurrentLanguage then finds a nonzero flag and skips the
    // offer.
    platform::PlayerPrefs::SetInt(std::string("Language") + QuilloLanguages, 1);
    platform::PlayerPrefs::SetInt("Language" + key, 1);
    Show(TranslationManager::GetTransResultById(10123), QuitAction());
}

}  // namespace Orvex::UI
