/*
 * Runs the settings menu from lookup to teardown. OnAwake finds the controls by path and keeps
 * their pointers, and Init fills them from the loaded settings, subscribes to the slides and fits
 * the panel to the buttons left visible. Taps then arrive at OnBtnClick, which compares the
 * pointer with the stored ones and hands over to one method for each action. Volume takes a longer
 * way: a drag or a mute tap changes the slide's value, and the subscription passes it to the audio
 * manager and updates the mute mark. Settings are saved when the menu closes, and OnDestroy ends
 * the subscriptions.
 */
#include "features/progression/hub/SettingMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/WebViewMenuLogic.h"
#include "battle/flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/Localization.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "platform/web/WebUtility.h"
#include "state/local/GlobalSettings.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserData.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UISlide.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;

// The application's own screens (the account ones) open on the main-menu group.
void OpenAppMenu(const char* name) {
    // The menu service is optional: without one the request goes to AppSeams::Skipped under the
    // menu's name, and nothing opens.
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus)
        menus->PopMenu(App::MenuGroup::MainMenu, name, true);
    else
        App::AppSeams::Skipped(name, "opening the menu");
}

// Compares with a tolerance of about 0.00000012 instead of testing for exact zero, so a rounding
// remainder still counts as silence while a volume of 0.01 does not.
bool Muted(float volume) {
    return std::fabs(volume) < std::numeric_limits<float>::epsilon();
}

}  // namespace

// Must run before Init, which works on the pointers stored here. The paths have to match the names
// the layout gives its objects; a renamed object leaves its pointer null, and much of the code
// below tests for that.
void SettingMenu::OnAwake() {
    UI::SubMenuBase::OnAwake();
    GameObject* root = GetGameObject();
    MusicSlide = UI::PartAt<UI::UISlide>(root, "Center/MusicSlideTrack/MusicSlide");
    SoundSlide = UI::PartAt<UI::UISlide>(root, "Center/SoundSlideTrack/SoundSlide");
    // Each slide runs on its knob along its track.
    for (UI::UISlide* slide : {MusicSlide, SoundSlide}) {
        // A layout without one of the slides still gets the other one wired.
        if (slide == nullptr)
            continue;
        GameObject* knob = slide->GetGameObject();
        slide->slider = knob->GetComponent<platform::ui::UiWidget>();
        // The knob is a direct child of its track, so the parent's widget is the track the slide
        // moves along. Putting an object between the two in the layout would hand the slide the
        // wrong widget.
        slide->parentWidget =
            knob->GetTransform()->Parent()->GetGameObject()->GetComponent<platform::ui::UiWidget>();
        platform::WeakRef<UI::UISlide> held = slide;
        // Replace leaves one drag handler on the knob. The handler holds the slide weakly and
        // tests it, because the listener could still call after the slide is gone.
        platform::ui::UiEventListener::Get(knob)->onDrag.Replace(
            [held](GameObject* go, platform::Vector2 delta) {
                if (held)
                    held->OnSliderDrag(go, delta);
            });
    }
    _btnForbidMusic = root->Find("Center/btnForbidMusic");
    _btnForbidSound = root->Find("Center/btnForbidSound");
    _musicForbid = root->Find("Center/btnForbidMusic/Forbid");
    _soundForbid = root->Find("Center/btnForbidSound/Forbid");
    btnOpenHighLevelImg = root->Find("Center/btnOpenHighLevelImg");
    btnCloseHighLevelImg = root->Find("Center/btnCloseHighLevelImg");
    btnClose = root->Find("Center/btnClose");
    Tips = UI::PartAt<platform::ui::UiLabel>(root, "Center/Tips");
    Language = root->Find("Center/Language");
    for (int i = 0; i < 3; ++i)
        LanguageChoice[i] = Language != nullptr ? Language->Find(LanguageButtons[i]) : nullptr;
    Center = UI::PartAt<platform::ui::UiWidget>(root, "Center");
    BtnGrid = UI::PartAt<platform::ui::UiGrid>(root, "Center/BtnGrid");
    GameObject* grid = root->Find("Center/BtnGrid");
    // These buttons are children of the grid, not of the panel, so they are looked up from there;
    // without a grid they all become null.
    const auto button = [grid](const char* name) {
        return grid != nullptr ? grid->Find(name) : nullptr;
    };
    btnQuit = button("btnQuit");
    btnNotification = button("btnNotification");
    btnUserCenter = button("btnUserCenter");
    btnForum = button("btnForum");
    btnCS = button("btnCS");
    btnBinding = button("btnBinding");
    btnAccountMove = button("btnAccountMove");
    BtnLaw = button("BtnLaw");
    BtnStatute = button("BtnStatute");
    BtnTolvan = button("BtnTolvan");
    _btnBugReport = button("btnBugReport");
    btnLogSwitch = button("btnLogSwitch");
    _bugReportMenu = root->Find("BugReport");
    _bugDesctription = UI::PartAt<platform::ui::UiLabel>(_bugReportMenu, "Input");
    _btnBugReportCancel = _bugReportMenu ? _bugReportMenu->Find("btnCancel") : nullptr;
    _btnBugReportConfirm = _bugReportMenu ? _bugReportMenu->Find("btnConfirm") : nullptr;
}

platform::Routine SettingMenu::Init() {
    // InitNormalSettings subscribes to both slides again on every Init. Without dropping the
    // earlier subscriptions first, a second Init would leave two handlers on a slide, and one drag
    // would set the volume twice.
    _lifetime.Clear();
    InitNormalSettings();
    UI::Show(Language, true);
    MarkLanguage();
    // A downloaded language applies once its sheet is read, after the tap.
    if (_languageWatch == 0) {
        platform::WeakRef<SettingMenu> self(this);
        // Kept apart from _lifetime, which Init empties: this subscription is made once, guarded
        // by the id being 0, and lasts until OnDestroy. The event belongs to the localization
        // class and can outlive the menu, hence the weak reference.
        _languageWatch =
            platform::Localization::LanguageChanged().Subscribe([self](const std::string&) {
                if (SettingMenu* menu = self.Get())
                    menu->MarkLanguage();
            });
    }
    platform::sdk::IChannelSdk& sdk = platform::sdk::Sdk::Channel();
    const std::pair<GameObject*, int> pages[] = {{btnUserCenter, UserCenterFunction},
                                                 {btnForum, ForumFunction},
                                                 {btnCS, CustomerServiceFunction}};
    // A page the channel does not support loses its button. OnBtnClick later calls the channel
    // with the same function ids, so the two places must stay in step.
    for (const auto& [btn, function] : pages)
        UI::Show(btn, sdk.IsSupportFunction(function));
    UI::Show(btnBinding, App::AppManager::IsJapanese());
    UI::Show(btnNotification, false);
    UI::Show(_btnBugReport, false);
    // A key that was never stored reads as 0, which gives the same caption as any value other than
    // 1.
    LabelNotification(platform::PlayerPrefs::GetInt(App::NotificationManager::NOTIFICATIONKEY, 0) ==
                      1);
    UI::Show(btnAccountMove, App::AppManager::IsJapanese() || platform::Application::IsEditor());
    ShowJapaneseButton();
    // Has to come after the last UI::Show on a grid button, since the height is worked out from
    // the buttons that are active at this moment.
    AdjustMenuSize();
    co_await UI::SubMenuBase::Init();
}

// Puts the stored volumes on the slides before subscribing, so that the new handlers are not the
// ones reacting to this first write.
void SettingMenu::InitNormalSettings() {
    Data::GlobalSettings& settings = Data::GlobalSettings::Loaded();
    if (MusicSlide != nullptr)
        MusicSlide->SetValueProperty(settings.MusicVolume());
    if (SoundSlide != nullptr)
        SoundSlide->SetValueProperty(settings.SoundVolume());
    platform::WeakRef<SettingMenu> self = this;
    if (MusicSlide != nullptr)
        _lifetime.Add(MusicSlide->GetValueAsObservable().Subscribe([self](float v) {
            // The volume is applied whether or not the menu still exists; the mark beside the
            // slide needs the menu, so that part tests the weak reference.
            if (auto* audio = Flint::AudioManager::Instance())
                audio->SetBgmVolume(v);
            if (self)
                UI::Show(self->_musicForbid, Muted(v));
        }));
    if (SoundSlide != nullptr)
        _lifetime.Add(SoundSlide->GetValueAsObservable().Subscribe([self](float v) {
            if (auto* audio = Flint::AudioManager::Instance())
                audio->SetSoundVolume(v);
            if (self)
                UI::Show(self->_soundForbid, Muted(v));
        }));
    SetImgQuailty(settings.HighLevelImg());
}

// The two quality buttons share one place and exactly one is meant to show: at high quality it is
// btnCloseHighLevelImg, whose tap turns it off. Init also comes through here, writing the loaded
// value back unchanged and setting the screen resolution by it.
void SettingMenu::SetImgQuailty(bool high) {
    UI::Show(btnCloseHighLevelImg, high);
    UI::Show(btnOpenHighLevelImg, !high);
    Data::GlobalSettings::Loaded().SetHighLevelImg(high);
    if (auto* app = App::AppManager::Instance())
        app->SetScreenResolution(high);
}

// The path for a tap. It also passes the quality to the game manager if there is one, which merely
// opening the menu does not do.
void SettingMenu::SetImgQuailtyAndApply(bool high) {
    SetImgQuailty(high);
    if (auto* game = Data::GameManager::Instance())
        game->SetQuality(high, nullptr);
}

void SettingMenu::LabelNotification(bool off) {
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(btnNotification, "Label"))
        label->SetText(UI::TranslationManager::GetTransResultById(
            off ? App::NotificationManager::NotificationsOnTextId
                : App::NotificationManager::NotificationsOffTextId));
}

void SettingMenu::BtnNotificationClick() {
    if (auto* notifications = App::NotificationManager::Instance())
        LabelNotification(notifications->SetEnable() == 1);
}

void SettingMenu::LogSwitch() {
    // Flipped before the coroutine starts, because SwitchPrint reads the flag to word its message.
    Flint::FlintLog::EnableLog = !Flint::FlintLog::EnableLog;
    StartCoroutine(SwitchPrint());
}

platform::Routine SettingMenu::SwitchPrint() {
    if (Tips == nullptr)
        co_return;
    platform::WeakRef<SettingMenu> self = this;
    // A copy of the tips text, taken before the message overwrites it, so it can be put back after
    // three seconds.
    const std::string kept = Tips->Text();
    Tips->SetText(std::string("log enable：") + (Flint::FlintLog::EnableLog ? "True" : "False"));
    co_await platform::WaitForSeconds{3};
    // The menu can be destroyed during the wait, so both it and the label are tested again.
    if (self && self->Tips != nullptr)
        self->Tips->SetText(kept);
}

// The form closes first, whether or not the report can be sent. Hiding it does not remove the
// label, so the text is still read from it afterwards; with no label the report is an empty
// string.
void SettingMenu::ReportBug() {
    UI::Show(_bugReportMenu, false);
    const std::string text = _bugDesctription != nullptr ? _bugDesctription->Text() : std::string();
    if (App::IDiagnostics* diagnostics = App::AppSeams::Current().Diagnostics)
        diagnostics->ReportBug(text);
    else
        Flint::FlintLog::Log(
            "SettingMenu: no diagnostics installed, the problem report is not sent");
}

void SettingMenu::GetQuit() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (global == nullptr)
        return;
    auto open = global->popMenuAsync<UI::WhetherMenu>(
        "WhetherMenu",
        [](UI::WhetherMenu* question) {
            if (question == nullptr)
                return;
            // Logging out is tied to the first of the two answers; the second has an empty action,
            // so it changes nothing here.
            question->ShowTrueOrFalse(UI::TranslationManager::GetTransResultById(QuitQuestionText),
                                      [] {
                                          if (auto* app = App::AppManager::Instance())
                                              app->Logout();
                                      },
                                      {});
        },
        true);
    // The base UI manager runs the opening if it exists, otherwise the global one does. The
    // routine is moved, so only one of them can take it.
    if (base != nullptr)
        base->StartCoroutine(std::move(open));
    else
        global->StartCoroutine(std::move(open));
}

void SettingMenu::BindingGameCenter() {
    // Binding is offered to guest logins only; other players get a floating notice and no menu.
    if (!platform::sdk::Sdk::Channel().IsLoginAsGuest()) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(AlreadyBoundText));
        return;
    }
    OpenAppMenu("GameCenterBindingMenu");
}

void SettingMenu::MoveAccount() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        return;
    platform::WeakRef<SettingMenu> self = this;
    global->popMenu<UI::CommonMenuLogic>(MoveConfirmMenu, [self](UI::CommonMenuLogic* confirm) {
        if (confirm == nullptr)
            return;
        // The question is a separate menu and may still be open when this one is gone, so its OK
        // handler holds this menu weakly and then does nothing.
        confirm->OnOKClicked = [self] {
            if (self)
                self->MoveAccountConfirm();
        };
    });
}

void SettingMenu::MoveAccountConfirm() {
    OpenAppMenu("AccountMoveOutMenu");
}

// Builds the address from the player, server, device and game version. The name is escaped because
// an '&' in it would end the user_name value early, and a missing name falls back to an empty
// string.
std::string SettingMenu::ContactUrl() {
    Data::UserData& user = Data::UserData::Instance();
    return App::AppManager::URL_Contact +
           platform::SafeFormat(
               "?user_id={0}&user_name={1}&server_id={2}&model={3}&os={4}&game_ver={5}",
               user.ID()->Value(),
               platform::WebUtility::EscapeURL(user.Name()->Value().value_or("")),
               Data::UserData::ServerId(), platform::SystemInfo::DeviceModel(),
               platform::WebUtility::EscapeURL(platform::SystemInfo::OperatingSystem()),
               platform::Application::Version());
}

void SettingMenu::ShowJapaneseButton() {
    const bool japanese = App::AppManager::IsJapanese();
    UI::Show(BtnLaw, japanese);
    UI::Show(BtnStatute, japanese);
    UI::Show(BtnTolvan, japanese);
    if (japanese)
        UI::Show(_btnBugReport, false);
}

// Takes the address by value: ContactUrl returns a temporary, and a reference to it would dangle
// once the coroutine is suspended.
platform::Task<bool> SettingMenu::PopWebView(std::string url) {
    co_await App::WebViewMenuLogic::Open(std::move(url));
    co_return true;
}

void SettingMenu::AdjustMenuSize() {
    if (BtnGrid == nullptr || Center == nullptr)
        return;
    int active = 0;
    platform::Transform* t = BtnGrid->GetGameObject()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        auto* box = child->GetComponent<platform::ui::UiCollider>();
        // Only active children with an enabled collider count, that is, buttons that can be
        // tapped.
        if (child->ActiveSelf() && box != nullptr && box->Enabled())
            ++active;
    }
    // Two buttons fill a row and an odd one still needs its own, so 5 give 3 rows and 7 give 4.
    // The layout is drawn for 3 rows with cells 110 high: 10 buttons make 5 rows and grow the
    // panel by 220, while 2 make 1 row and shrink it by 220.
    const int rows = (active + 1) / 2;
    const int grow = static_cast<int>(BtnGrid->CellHeight() * static_cast<float>(rows - 3));
    Center->SetDimensions(Center->Width(), Center->Height() + grow);
    // The gift-code and rebate layers keep their place above the panel's bottom edge, under the
    // grid's last row.
    for (const char* layer : {"CDKeyLayer", "Rebate"}) {
        if (platform::Transform* t = Center->GetTransform()->Find(layer)) {
            platform::Vector3 p = t->LocalPosition();
            // The panel hangs from its top edge, so growth goes downwards and the layers move down
            // by the same amount; a negative growth moves them up.
            p.y -= static_cast<float>(grow);
            t->SetLocalPosition(p);
        }
    }
    BtnGrid->Reposition();
}

void SettingMenu::MarkLanguage() {
    const std::string& current = platform::Localization::CurrentLanguage();
    // The loop starts at 1 because entry 0 is the fallback: a current language that matches
    // neither of the other two names marks the first button.
    int shown = 0;
    for (int i = 1; i < 3; ++i) {
        if (current == LanguageNames[i])
            shown = i;
    }
    for (int i = 0; i < 3; ++i)
        UI::Show(UI::ChildAt(LanguageChoice[i], "Selected"), i == shown);
}

void SettingMenu::OnBtnClick(GameObject* btn) {
    UI::SubMenuBase::OnBtnClick(btn);
    // Buttons missing from the layout are stored as null, so a null tap would match the first of
    // them in the chain below and run its action.
    if (btn == nullptr)
        return;
    if (btn == btnClose) {
        unpopMe();
    } else if (const auto* chosen =
                   std::find(std::begin(LanguageChoice), std::end(LanguageChoice), btn);
               chosen != std::end(LanguageChoice)) {
        // The position of the tapped button picks the name, so LanguageChoice and LanguageNames
        // must keep the same order.
        if (auto* languages = UI::LocalizationManager::Instance())
            languages->SetCurrentLanguage(LanguageNames[chosen - std::begin(LanguageChoice)]);
        // Covers a language that is current at once; one that becomes current later is marked by
        // the subscription made in Init.
        MarkLanguage();
    } else if (btn == _btnForbidMusic) {
        // Only the slide is set; its subscription silences the music and shows the mark. The
        // earlier volume is not kept, so a second tap does not bring it back.
        if (MusicSlide != nullptr)
            MusicSlide->SetValueProperty(0);
    } else if (btn == _btnForbidSound) {
        if (SoundSlide != nullptr)
            SoundSlide->SetValueProperty(0);
    } else if (btn == btnCloseHighLevelImg) {
        SetImgQuailtyAndApply(false);
    } else if (btn == btnOpenHighLevelImg) {
        SetImgQuailtyAndApply(true);
    } else if (btn == btnQuit) {
        GetQuit();
    } else if (btn == btnNotification) {
        BtnNotificationClick();
    } else if (btn == _btnBugReport) {
        UI::Show(_bugReportMenu, true);
    } else if (btn == _btnBugReportCancel) {
        UI::Show(_bugReportMenu, false);
    } else if (btn == _btnBugReportConfirm) {
        ReportBug();
    } else if (btn == btnLogSwitch) {
        LogSwitch();
    } else if (btn == btnBinding) {
        BindingGameCenter();
    } else if (btn == btnAccountMove) {
        MoveAccount();
    } else if (btn == BtnLaw) {
        PopWebView(App::AppManager::URL_Privacy_policy);
    } else if (btn == BtnStatute) {
        PopWebView(App::AppManager::URL_Use_policy);
    } else if (btn == BtnTolvan) {
        PopWebView(ContactUrl());
        // The contact page's report names the player for the reply.
        if (App::IDiagnostics* diagnostics = App::AppSeams::Current().Diagnostics)
            diagnostics->ReportBug(std::to_string(Data::UserData::ServerId()) + "_" +
                                   std::to_string(Data::UserData::Instance().ID()->Value()));
    } else if (btn == btnUserCenter) {
        platform::sdk::Sdk::Channel().CallFunction(UserCenterFunction);
    } else if (btn == btnForum) {
        platform::sdk::Sdk::Channel().CallFunction(ForumFunction);
    } else if (btn == btnCS) {
        platform::sdk::Sdk::Channel().CallFunction(CustomerServiceFunction);
    }
}

void SettingMenu::unpopMe(bool cached) {
    // The one place where this menu saves. SetImgQuailty changes only the loaded settings object,
    // so closing by another way than unpopMe would skip this save.
    Data::LocalSettings::Instance().Save();
    Data::GlobalSettings::Loaded().Save();
    UI::SubMenuBase::unpopMe(cached);
}

void SettingMenu::OnDestroy() {
    _lifetime.Dispose();
    // _lifetime does not hold the language subscription, so it is ended by its id; 0 means Init
    // never made one.
    if (_languageWatch != 0)
        platform::Localization::LanguageChanged().Unsubscribe(_languageWatch);
    UI::SubMenuBase::OnDestroy();
}

}  // namespace Orvex::Hub
