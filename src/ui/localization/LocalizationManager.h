// Switches the display language later than start-up: a language whose downloaded data is missing is
// offered for download once per login (text 10122), downloaded (the shared language bundle and the
// language's sprite bundle), and answered with a restart notice (text 10123) that quits; a language
// whose data is present is applied and its sprite bundle loaded. A downloaded language applied is
// remembered (Simplified Chinese forgets it) and applied again at the next start once the server,
// which serves its bundle, is bound. The message box is the menu layer's, installed with
// SetMessageBox. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/FlintSingleton.h"
#include "platform/engine/Routine.h"
#include "framework/IManager.h"

namespace platform {
class AssetBundle;
class Prefab;
}  // namespace platform

namespace Orvex::UI {

class LocalizationManager : public Flint::FlintSingleton<LocalizationManager>,
                            public Flint::IManager {
public:
    static constexpr const char* TW = "artifact5.assetbundle";
    static constexpr const char* EN = "artifact5_android.assetbundle";
    static constexpr const char* QuilloLanguages = "QuilloLanguages";
    static constexpr std::string_view Simplified = "Chinese(Simplified)";
    static constexpr std::string_view Traditional = "Chinese(Traditional)";
    static constexpr std::string_view English = "English(United States)";
    // The stored preference: the downloaded language last applied.
    static constexpr const char* ChosenLanguageKey = "ChosenLanguage";

    // The common message box: a message and the action of its confirm button.
    using MessageBox =
        std::function<void(const std::string& message, std::function<void()> confirm)>;
    static void SetMessageBox(MessageBox box);

    const std::string& CurrentLanguage() const;
    void SetCurrentLanguage(const std::string& value);
    // The stored choice, once the bundles' address is known: applied as soon as its language bundle
    // is read; a choice whose data is missing or does not read leaves the language as it is (a
    // log line) and stays stored.
    void ApplyStoredLanguage();
    // Records a finished download of the language and shows the restart notice.
    void DownLoadCallback(const std::string& key);
    // Every missing language is offered again (logout).
    void ClearAndReset() override { _tipCount.clear(); }

    // The sprite bundle of a language; empty for a language without one.
    static std::string SpriteBundleOf(std::string_view language);

private:
    void Download(const std::string& value, std::int32_t quilloFlag);
    // Sets the package's language and loads its sprite bundle.
    void Apply(const std::string& value);
    // Reads the downloaded translations into the sources, from the cache when it holds them
    // (false: the read failed), else fetched first (nullopt: the fetch applies when it is done).
    std::optional<bool> AddDownloadedLanguagesOr(const std::string& value, bool stored);
    // `stored`: the next start's choice, which the edition's language replaces when it fails.
    platform::Routine AddDownloadedLanguagesThenApply(std::string value, bool stored);
    bool TakeLanguages(const std::shared_ptr<platform::AssetBundle>& bundle,
                       const std::string& error);
    static void KeepLanguage(const std::string& stored, const std::string& why);

    std::map<std::string, std::int32_t> _tipCount;
    bool _downloadedLanguagesAdded = false;  // the language bundle's source is among the sources
    std::shared_ptr<platform::Prefab> _downloadedLanguages;  // the template holding that source
};

}  // namespace Orvex::UI
