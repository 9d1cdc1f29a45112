// The settings menu "SettingMenu", opened from the side bar over the town or the battle: music and
// sound volume with their mute marks, image quality, the exit to the account screen, the channel
// SDK's service pages, the gift-code layer and the rebate button; the Japanese edition adds the
// account binding and move and the legal and contact pages. Every close saves the per-player
// settings, then the device-wide ones.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/HandlerList.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/SubMenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::UI {
class UISlide;
}

namespace Orvex::Hub {

class SettingMenu final : public UI::SubMenuBase {
public:
    static constexpr const char* MenuName = "SettingMenu";
    static constexpr int UserCenterFunction = 102;
    static constexpr int ForumFunction = 101;
    static constexpr int CustomerServiceFunction = 108;
    static constexpr std::int32_t QuitQuestionText = 10803;
    static constexpr std::int32_t AlreadyBoundText = 10931;
    static constexpr const char* MoveConfirmMenu = "AccountMoveConfirm";
    // The language choice's buttons under Center/Language, in the order of LanguageNames.
    static constexpr const char* LanguageButtons[3] = {"BtnSimplified", "BtnTraditional",
                                                       "BtnEnglish"};
    static constexpr const char* LanguageNames[3] = {"Chinese(Simplified)", "Chinese(Traditional)",
                                                     "English(United States)"};
    // Each language's name in its own words, the same in every language (no caption to translate).
    static constexpr const char* LanguageCaptions[3] = {"简体中文", "繁體中文", "English"};

    SettingMenu() = default;
    SettingMenu(const SettingMenu& other) : UI::SubMenuBase(other) {}
    PLATFORM_CLONABLE(SettingMenu)

    void OnAwake() override;
    platform::Routine Init() override;
    using UI::MenuBase::unpopMe;
    void unpopMe(bool cached) override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    void InitNormalSettings();
    void SetImgQuailty(bool high);
    void SetImgQuailtyAndApply(bool high);
    void BtnNotificationClick();
    void LogSwitch();
    void ReportBug();
    void GetQuit();
    void BindingGameCenter();
    void MoveAccount();
    void MoveAccountConfirm();
    void ShowJapaneseButton();
    // Opens the web view on url and completes, true, once it has closed.
    platform::Task<bool> PopWebView(std::string url);
    // The contact page's address with the player's, the device's and the client's ids.
    static std::string ContactUrl();
    // Grows or shrinks the panel by the grid's rows beyond three (two buttons a row).
    void AdjustMenuSize();

    // Parts, found by name under the menu when it wakes.
    UI::UISlide *MusicSlide = nullptr, *SoundSlide = nullptr;
    platform::GameObject *_btnForbidMusic = nullptr, *_btnForbidSound = nullptr;
    platform::GameObject *_musicForbid = nullptr, *_soundForbid = nullptr;
    platform::GameObject *btnOpenHighLevelImg = nullptr, *btnCloseHighLevelImg = nullptr;
    platform::GameObject *btnClose = nullptr, *btnQuit = nullptr, *btnNotification = nullptr;
    platform::GameObject *btnUserCenter = nullptr, *btnForum = nullptr, *btnCS = nullptr;
    platform::GameObject *btnBinding = nullptr, *btnAccountMove = nullptr;
    platform::GameObject *BtnLaw = nullptr, *BtnStatute = nullptr, *BtnTolvan = nullptr;
    platform::GameObject *_btnBugReport = nullptr, *_bugReportMenu = nullptr;
    platform::ui::UiLabel* _bugDesctription = nullptr;
    platform::GameObject *_btnBugReportCancel = nullptr, *_btnBugReportConfirm = nullptr;
    platform::GameObject* btnLogSwitch = nullptr;
    platform::ui::UiLabel* Tips = nullptr;
    platform::GameObject* Language = nullptr;
    platform::GameObject* LanguageChoice[3] = {};
    platform::ui::UiGrid* BtnGrid = nullptr;
    platform::ui::UiWidget* Center = nullptr;

private:
    platform::Routine SwitchPrint();
    void LabelNotification(bool off);
    // Marks the button of the language shown: the source's when another edition's language is
    // current, since its texts are the source's.
    void MarkLanguage();

    platform::rx::CompositeDisposable _lifetime;
    platform::SubscriptionToken _languageWatch = 0;
};

}  // namespace Orvex::Hub
