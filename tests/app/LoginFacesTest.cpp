// The login menu's views through the running local server: the creation panel's sex choice, preview
// model and fade before entering; the character view's numbers, escaped names, switching, drag turn,
// held id display and hidden developer controls; the advertisement reward claim.
#include "LoginFixture.h"

#include "../data/shop/RecordingShopSink.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/bridges/FluctRequests.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/login/UIShowCreateUser.h"
#include "data/core/ConfigsExtensions.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;

void Click(GameObject* o) {
    ASSERT_NE(o, nullptr);
    o->GetComponent<platform::ui::UiButton>()->OnClick();
}

class LoginFacesTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        platform::PlayerPrefs::DeleteAll();
        platform::Resources::RegisterPrefab("Client/Characters/PlayerUI", [](GameObject&) {});
        GameObject::Create("GlobalGroup")->AddComponent<Orvex::UI::GlobalMenuUIGroupManager>();
    }
    void TearDown() override {
        Orvex::Data::StateTargets::Install(nullptr);
        platform::PlayerPrefs::DeleteAll();
        LoginFixture::TearDown();
    }
    AppManager* Start() {
        GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
        return CreateApp();
    }
    // Logs the auto-login's character out and opens the character face without the auto-login.
    CreateRoleMenuLogic2* CharacterFace(AppManager* app) {
        app->Logout();
        if (!Wait([&] { return !app->IsLoggingOut(); }))
            return nullptr;
        StopLoginFinger();
        auto* menu = GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
        if (menu == nullptr)
            return nullptr;
        menu->Auth();
        const bool shown = Wait([&] {
            return menu->State() == CreateRoleMenuLogic2::CreateType::ShowCharacter &&
                   !menu->_btnSwitch->ActiveSelf();
        });
        return shown ? menu : nullptr;
    }
};

TEST_F(LoginFacesTest, TheCreationPanelSendsTheChosenSexWithTheTypedNameAndFadesBeforeEntering) {
    StopLoginFinger();
    Start();
    CreateRoleMenuLogic2* menu = nullptr;
    bool pressed = false;
    ASSERT_TRUE(Wait([&] {
        menu = GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
        // One press, as a finger behind the waiting mask: a press each frame until the centre
        // answers sent thousands of logins on a loaded machine and ran out of file descriptors.
        if (!pressed && menu != nullptr &&
            menu->State() == CreateRoleMenuLogic2::CreateType::Auth) {
            pressed = true;
            menu->Auth();
        }
        return menu != nullptr && menu->CreateUser().IsWaiting();
    })) << Tail();
    UIShowCreateUser& panel = menu->CreateUser();
    EXPECT_TRUE(menu->_createHolder->ActiveSelf());
    EXPECT_FALSE(menu->_showCharacterHolder->ActiveSelf());
    // This edition: no random names, no move-in; the male effect and the preview model.
    EXPECT_FALSE(panel._btnRandom->ActiveSelf());
    EXPECT_FALSE(panel._btnMoveAccount->ActiveSelf());
    EXPECT_TRUE(panel._effectBoy->ActiveSelf());
    EXPECT_FALSE(panel._effectGirl->ActiveSelf());
    GameObject* model = panel._viewHolder->Find("Player");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(panel.Preview().artifactmodel(), "Weapon1");

    panel._inputCName->SetValue("Bea");
    EXPECT_TRUE(panel.HasUserInputName());
    Click(panel._btnGirl);
    EXPECT_FALSE(panel.IsBoy());
    EXPECT_TRUE(panel._effectGirl->ActiveSelf());
    EXPECT_FALSE(panel._effectBoy->ActiveSelf());
    EXPECT_EQ(panel.Preview().gender(), 1u);
    EXPECT_EQ(panel._inputCName->Value(), "Bea");  // a sex change keeps the typed name

    Click(panel._btnCreate);
    auto* fading = menu->GetGameObject()->GetComponent<platform::ui::UiPanel>();
    ASSERT_TRUE(Wait([&] { return fading->Alpha() < 0.9f; })) << Tail();
    const auto created = Bodies("/Login/Create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NE(created[0].find("Bea"), std::string::npos);
    EXPECT_EQ(created[0].find("Gender"), std::string::npos);  // female: false, left out
    EXPECT_TRUE(EnteredIds.empty());                          // the login waits for the fade
    EXPECT_GT(fading->Alpha(), 0.0f);
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    EXPECT_EQ(Server.State().Characters(1).at(0).Name, "Bea");
    EXPECT_FALSE(model->ActiveSelf());  // the preview is parked with the menu closed
}

TEST_F(LoginFacesTest, TheCharacterViewShowsEscapedNamesSwitchesTurnsAndShowsTheIdOnAHeldPress) {
    AppManager* app = Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    const std::uint32_t ann = EnteredIds.front();
    // A second character of the account on the same server, named with markup.
    auto stored = Server.State().FindCharacter(ann);
    ASSERT_TRUE(stored.has_value());
    Orvex::Data::CharacterDataProto record;
    record.ParseFromString(stored->Data);
    const std::string marked = "[ff0000]Cy[-]";
    const std::uint32_t cy = Server.State().AddCharacter(1, 1, marked);
    record.set_id(cy);
    record.set_name(marked);
    record.set_gender(1);
    Server.State().SetCharacterData(cy, record.SerializeAsString());

    CreateRoleMenuLogic2* menu = CharacterFace(app);
    ASSERT_NE(menu, nullptr) << Tail();
    ASSERT_EQ(menu->SelectedUser()->id(), ann);
    EXPECT_EQ(menu->_characterName->Text(), "Ann");
    EXPECT_EQ(menu->_userIdTxt->Text(), std::to_string(ann));
    EXPECT_EQ(menu->_levelTxt->Text(), std::to_string(menu->SelectedUser()->level()));
    EXPECT_EQ(menu->_rankTxt->Text(), std::to_string(menu->SelectedUser()->rank()));
    EXPECT_EQ(menu->_selectServerName->Text(), menu->SelectedServer()->name() + "（1.4.2）");
    EXPECT_TRUE(menu->_viewHolder->ActiveSelf());
    EXPECT_FALSE(menu->_userIdHolder->ActiveSelf());
    // The auth button does nothing once the account centre has accepted the account.
    const std::size_t auths =
        Bodies("/ChannelBase/Auth2").size() + Bodies("/Kelmar/AuthStatic").size();
    ASSERT_GT(auths, 0u);
    menu->Auth();
    Steps(10);
    EXPECT_EQ(Bodies("/ChannelBase/Auth2").size() + Bodies("/Kelmar/AuthStatic").size(), auths);
    // The developer controls are hidden once the character face has shown its first character.
    EXPECT_FALSE(menu->_btnDelete->ActiveSelf());
    EXPECT_FALSE(menu->_btnNew->ActiveSelf());

    // Switching goes to the next character of the server, shown with its name escaped, and wraps.
    menu->SwitchCharacter();
    ASSERT_TRUE(Wait([&] { return menu->SelectedUser() && menu->SelectedUser()->id() == cy; }));
    EXPECT_EQ(menu->_characterName->Text(), Orvex::UI::NewUIText::EscapeMarkup(marked));
    EXPECT_NE(menu->_characterName->Text(), marked);
    EXPECT_EQ(menu->_userIdTxt->Text(), std::to_string(cy));
    EXPECT_FALSE(menu->_standOnBoy->ActiveSelf());
    EXPECT_TRUE(menu->_standOnGril->ActiveSelf());
    menu->SwitchCharacter();
    ASSERT_TRUE(Wait([&] { return menu->SelectedUser() && menu->SelectedUser()->id() == ann; }));

    // A drag turns the figure about its vertical axis, one degree per unit, right negative.
    auto* drag = platform::ui::UiEventListener::Get(
        menu->_viewHolder->GetTransform()->Parent()->GetGameObject());
    drag->OnDrag({-30, 12});
    EXPECT_NEAR(menu->_viewHolder->GetTransform()->LocalEulerAngles().y, 30.0f, 1e-3f);
    drag->OnDrag({10, 0});
    EXPECT_NEAR(menu->_viewHolder->GetTransform()->LocalEulerAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(menu->_viewHolder->GetTransform()->LocalEulerAngles().x, 0.0f, 1e-3f);

    // A press shorter than 0.1 s shows nothing; a longer one shows the id until released.
    auto* press = platform::ui::UiEventListener::Get(menu->_btnShowUserId);
    press->OnPress(true);
    Steps(2);
    press->OnPress(false);
    Steps(10);
    EXPECT_FALSE(menu->_userIdHolder->ActiveSelf());
    press->OnPress(true);
    Steps(5);
    EXPECT_TRUE(menu->_userIdHolder->ActiveSelf());
    press->OnPress(false);
    EXPECT_FALSE(menu->_userIdHolder->ActiveSelf());
}

// The store's state through the shop rules, as the player store will install it.
class ShopTargets : public Orvex::Data::StateTargets {
public:
    Orvex::ShopTest::RecordingShopSink Sink;
    Orvex::Data::IShopStateSink* ShopSink() override { return &Sink; }
};

TEST_F(LoginFacesTest, AnAdvertisementRewardIsCountedPerIdAndARefusalShows10234) {
    Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    auto targets = std::make_shared<ShopTargets>();
    Orvex::Data::StateTargets::Install(targets);
    auto* rest = Orvex::Net::OXRestClient::Instance();
    const std::size_t floats = Dialogs.Floats.size();
    std::vector<Orvex::Message::SuperMarketGiftMsg> replies;
    auto claim = [&](std::uint32_t id) {
        const std::size_t before = replies.size();
        Orvex::App::FluctRequests::GetFluctReward(*rest, id,
                                                  [&](const auto& r) { replies.push_back(r); });
        return Wait([&] { return replies.size() > before; });
    };
    ASSERT_TRUE(claim(4)) << Tail();
    ASSERT_TRUE(claim(4));
    ASSERT_TRUE(claim(5));
    EXPECT_EQ(Bodies("/FluctSDK/GetFluctReward").front(), "id=4");
    ASSERT_TRUE(replies[2].success()) << replies[2].message();
    const auto& fluct = targets->Sink.fluct;
    ASSERT_EQ(fluct.size(), 2);
    EXPECT_EQ(fluct[0].id(), 4u);
    EXPECT_EQ(fluct[0].todaycount(), 2u);
    EXPECT_EQ(fluct[1].todaycount(), 1u);
    // The reply's totals replace the counts; its rewards are shown once per claim.
    EXPECT_EQ(targets->Sink.Counter(Orvex::Data::ShopCounter::Diamond),
              replies[2].items(0).count());
    EXPECT_EQ(targets->Sink.shown.size(), 3u);
    EXPECT_EQ(Dialogs.Floats.size(), floats);

    ASSERT_TRUE(claim(0));
    EXPECT_FALSE(replies.back().success());
    EXPECT_EQ(Dialogs.Floats.back(), "领取失败");
    EXPECT_EQ(fluct.size(), 2);
}

}  // namespace
}  // namespace Orvex::App::test
