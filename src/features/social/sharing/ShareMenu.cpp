/*
 * Shows what a draw brought and shares it by one of two routes. InitMenu stores the draw, which
 * the picture later needs, and writes the name line. The LINE route only opens an address with the
 * text in it; the Twitter route logs in, has the picture written and then composes a post from
 * picture and text. Both take the text from the layout's labels, which OnAwake must have collected
 * before. The button and login callbacks hold the menu weakly, since they can fire after it is
 * gone.
 */
#include "features/social/sharing/ShareMenu.h"

#include <exception>
#include <utility>

#include "app/bridges/BridgeSettings.h"
#include "data/gear/SupportTable.h"
#include "ui/widgets/FindPart.h"
#include "features/social/sharing/SavePngShare.h"
#include "framework/FlintLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/sdk/ISharing.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ShareLogin.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/web/WebUtility.h"
#include "state/model/UserDataIncludes.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Sharing {
namespace {

// Replaces the click handler instead of adding one, so running Init again does not make one click
// act twice. A missing button is passed over.
void OnClick(const platform::WeakRef<platform::GameObject>& button, std::function<void()> action) {
    if (auto* go = button.Get())
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [action = std::move(action)](platform::GameObject*) { action(); });
}

// The labels "<group>/0", "<group>/1", ... of a text group.
std::vector<platform::WeakRef<platform::ui::UiLabel>> Group(platform::GameObject* root,
                                                            const std::string& name) {
    // Reads children "0", "1" and so on up to the first missing number. A missing group gives an
    // empty list, and a child without a label an empty entry that GetShareContents skips.
    std::vector<platform::WeakRef<platform::ui::UiLabel>> labels;
    platform::GameObject* group = root != nullptr ? root->FindDescendant(name) : nullptr;
    for (int i = 0; group != nullptr; ++i) {
        platform::GameObject* go = group->Find(std::to_string(i));
        if (go == nullptr)
            break;
        labels.emplace_back(go->GetComponent<platform::ui::UiLabel>());
    }
    return labels;
}

}  // namespace

std::string ShareMenu::NameLine(const Counts& counts) {
    const auto table = Config::SupportTable::Instance();
    if (!table)
        throw std::runtime_error("no supporter table");
    std::string text;
    // Each name is followed by ", " and the last separator is cut off below: A once and B three
    // times gives "A, BX3".
    for (const auto& [id, count] : counts) {
        text += table->GetName(table->GetSupporterConfigById(id));
        if (count > 1)
            text += "X" + std::to_string(count);
        text += ", ";
    }
    // With no counts the text is empty and must not be shortened, as its size minus 2 would wrap
    // around.
    if (text.ends_with(", "))
        text.resize(text.size() - 2);
    return text;
}

void ShareMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, _myInviteCode, "_myInviteCode");
    UI::FindNamedPart(root, _heroName, "_heroName");
    UI::FindNamedPart(root, _btnClose, "_btnClose");
    UI::FindNamedPart(root, _btnTwitter, "_btnTwitter");
    UI::FindNamedPart(root, _btnLine, "_btnLine");
    UI::FindNamedPart(root, _savePng, "_savePng");
    // The first list stands for all four: once it holds labels, none of them is searched again.
    if (_shareTexts1.empty()) {
        _shareTexts1 = Group(root, "_shareTexts1");
        _shareTexts2 = Group(root, "_shareTexts2");
        _shareTexts3 = Group(root, "_shareTexts3");
        _shareTexts4 = Group(root, "_shareTexts4");
    }
}

platform::Routine ShareMenu::Init() {
    platform::WeakRef<ShareMenu> self = this;
    OnClick(_btnClose, [self] {
        if (self)
            self->unpopMe();
    });
    OnClick(_btnTwitter, [self] {
        if (self)
            self->ShareWithTwitter();
    });
    OnClick(_btnLine, [self] {
        if (self)
            self->ShareWithLine();
    });
    // The code is escaped so that the label shows it literally and does not read parts of it as
    // markup; a player without a code gets an empty label.
    if (auto* label = _myInviteCode.Get())
        label->SetText(UI::NewUIText::EscapeMarkup(
            Data::UserData::Instance().InviteCode()->Value().value_or("")));
    co_await MenuBase::Init();
}

// The draw is stored before the names are looked up, so a failed lookup leaves the picture's ids
// up to date while _shareName and the label keep their former text.
void ShareMenu::InitMenu(Counts supportIdCount, std::vector<std::uint32_t> allSupports) {
    _allSupportsQuality = std::move(supportIdCount);
    _allSupports = std::move(allSupports);
    try {
        _shareName = NameLine(_allSupportsQuality);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ShareMenu: ") + e.what());
        return;
    }
    if (auto* label = _heroName.Get())
        label->SetText(_shareName);
}

std::string ShareMenu::GetShareContents() const {
    std::string text;
    const std::vector<platform::WeakRef<platform::ui::UiLabel>>* groups[] = {
        &_shareTexts1, &_shareTexts2, &_shareTexts3, &_shareTexts4};
    // Labels within a group run together; a line break separates the groups. An empty group still
    // adds its break, so four groups make three breaks whatever they hold.
    for (std::size_t g = 0; g < 4; ++g) {
        for (const auto& label : *groups[g]) {
            if (const auto* l = label.Get())
                text += l->Text();
        }
        if (g < 3)
            text += "\n";
    }
    return text;
}

void ShareMenu::ShareWithLine() {
    // The text holds line breaks and can hold "#", which unescaped would cut the address off as a
    // fragment.
    const std::string escaped = platform::WebUtility::EscapeURL(GetShareContents());
    std::string url = App::BridgeSettings::LineShareUrl;
    // Only the first "{0}" is filled, its three characters giving way to the text; an address
    // without one gets the text at its end.
    if (const auto slot = url.find("{0}"); slot != std::string::npos)
        url.replace(slot, 3, escaped);
    else
        url += escaped;
    platform::Application::OpenURL(url);
}

void ShareMenu::ShareWithTwitter() {
    auto& kit = platform::sdk::Sdk::Sharing();
    kit.Init();
    kit.Logout();
    platform::WeakRef<ShareMenu> self = this;
    kit.Login(
        [self](const platform::sdk::ShareLogin& login) {
            if (self)
                self->StartCoroutine(self->Share(login));
        },
        [](const std::string& error) { Flint::FlintLog::LogError("Twitter login Err:" + error); });
}

// Runs as a coroutine of the menu after login. The login is taken by value because it is needed
// again after the picture's waits.
platform::Routine ShareMenu::Share(platform::sdk::ShareLogin login) {
    Flint::FlintLog::Log("Twitter login success and start share");
    SavePngShare* picture = _savePng.Get();
    if (picture == nullptr) {
        Flint::FlintLog::LogError("ShareMenu: no picture layout");
        co_return;
    }
    // The picture layout is built inactive and has to be switched on before it can be drawn.
    picture->GetGameObject()->SetActive(true);
    const std::filesystem::path folder = platform::Paths::PersistentDataPath();
    // One supporter uses the portrait layout. Any other number, zero included, goes to the
    // landscape one, which hides the positions it has no id for.
    if (_allSupports.size() == 1) {
        const std::uint32_t id =
            !_allSupportsQuality.empty() ? _allSupportsQuality.front().first : _allSupports.front();
        co_await picture->ShowAndSaveOne(folder, PictureName, id);
    } else {
        co_await picture->ShowAndSaveTen(folder, PictureName, _allSupports);
    }
    if (!picture->Saved()) {
        Flint::FlintLog::LogError("ShareMenu: the picture was not written; nothing is posted");
        co_return;
    }
    Flint::FlintLog::Log("Twitter save png in:" + folder.string());
    // The path has to match what SavePngShare wrote, the folder plus "Screenshot.png". The
    // callbacks only log and capture nothing, so they do not depend on the menu still being open.
    platform::sdk::Sdk::Sharing().Compose(
        login, "file://" + folder.string() + "/" + PictureName + ".png", GetShareContents(), {},
        [](const std::string& postId) { Flint::FlintLog::Log("Share Success,twid=" + postId); },
        [](const std::string& error) { Flint::FlintLog::LogError("Share Fail: " + error); },
        [] { Flint::FlintLog::Log("Compose cancelled"); });
}

}  // namespace Orvex::Sharing
