// The fixture of the language tests that download: the local server's static content, the bundle
// manager pointed at it, the language manager with a recording message box, Simplified Chinese as
// the current language, and the stored preferences emptied.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../framework/StaticServerFixture.h"
#include "framework/AssetBundleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiSnapshot.h"
#include "ui/localization/LocalizationManager.h"

namespace Orvex::UI::test {

class LanguageServerFixture : public Flint::test::StaticServerFixture {
protected:
    void SetUp() override {
        StaticServerFixture::SetUp();
        platform::PlayerPrefs::DeleteAll();
        platform::LanguageSource::RegisterBundlePrefabKind();
        bundles = platform::GameObject::Create("AssetBundleManager")
                      ->AddComponent<Flint::AssetBundleManager>();
        bundles->AssetbundlePath = BundleUrl();
        manager = platform::GameObject::Create("LocalizationManager")
                      ->AddComponent<LocalizationManager>();
        LocalizationManager::SetMessageBox(
            [this](const std::string& message, std::function<void()> confirm) {
                messages.emplace_back(message, std::move(confirm));
            });
        platform::Localization::SetCurrentLanguage(std::string(LocalizationManager::Simplified));
    }
    void TearDown() override {
        LocalizationManager::SetMessageBox({});
        platform::PlayerPrefs::DeleteAll();
        platform::Localization::ClearSources();
        platform::Localization::SetCurrentLanguage("");
        StaticServerFixture::TearDown();
    }

    // Confirms the last message and waits for the next one.
    bool ConfirmAndWait() {
        const std::size_t before = messages.size();
        messages.back().second();
        return StepUntil([&] { return messages.size() > before; });
    }

#ifdef ULMARCH_UI_SNAPSHOTS
    // Draws the screen into the build's snapshot folder for people to look at.
    static bool WriteSnapshot(const std::string& name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name;
        platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
        return std::filesystem::exists(path);
    }
#endif

    Flint::AssetBundleManager* bundles = nullptr;
    LocalizationManager* manager = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> messages;
};

}  // namespace Orvex::UI::test
