// A costed action short of gold against the running local server: the question dialog, the lack
// bought with diamonds in the stored record and in the player's state (bound labels included), the
// reward list, and an expired login answered by the real notice dialog.
#include <filesystem>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "PopupFixture.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "Messages/BuyItemMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/EndpointRegistry.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/OXTCPManager.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTools.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/RestCallUi.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::UI::test {
namespace {

using Data::CharacterDataProto;
using Data::UserData;

// Gold the action needs. Held gold below this opens the question dialog, and UpgradeAction later
// takes the same amount off the player's state.
constexpr std::int64_t kCost = 5000;  // gold of the costed action

// Runs a local server in the test process with one account, and gives the client's UserData the
// same starting numbers as that account's stored record. A click on Upgrade starts UpgradeAction,
// which waits for ApplyBuy and leaves the outcome in Answer. The tests then compare two separate
// copies of the wealth: Record() parses the server's, UserData holds the client's.
class PurchaseLocalServerTest : public PopupFixture {
protected:
    // The order matters: the server must run before a session can sign in and before ApiUrl is
    // read, and the record is written before the client's values are copied from it.
    void SetUp() override {
        PopupFixture::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        // Asserted before the token is looked up: a fatal failure leaves SetUp at once, and
        // GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(session.SignInAndCreate("39", R"({"Name":"Ky","Gender":true})").success());
        token = session.token;
        account = server.State().LookupToken(token)->AccountId;
        // The stored record: 2,000 gold, 150 diamonds, rank 1 on floor 1.
        CharacterDataProto record = Record();
        record.set_level(1);
        record.set_floor(1);
        record.set_gold(2000);
        record.set_diamond(150);
        // Record() returned a parsed copy, so the edits above reach the server only through this
        // write under the record's own id.
        server.State().SetCharacterData(record.id(), record.SerializeAsString());

        // The client prices with the tables the server prices with.
        Tables.LoadSample<Config::ItemTable>();
        Tables.LoadSample<Config::PriceTable>();
        Tables.LoadSample<Config::ResEarly30Table>();
        Tables.LoadSample<Config::ResPerFloorConfigTable>();
        UserData& user = UserData::Instance();
        // Copied from the record rather than written again, so a change to the stored numbers
        // moves the client's starting values too.
        user.Level()->SetValue(record.level());
        user.Floor()->SetValue(record.floor());
        Hold(record.gold(), record.diamond());

        restUi.emplace([this] { ++Logouts; });
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        // The client gets the address of the object inside the optional, so restUi must not be
        // emptied or emplaced again while the client can still call it.
        rest->SetUi(&*restUi);
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);

        // A costed button and labels bound to the player's gold and diamonds.
        auto* hud = platform::GameObject::Create("Hud", Root);
        GoldLabel = Label(hud, "Gold", -200);
        DiamondLabel = Label(hud, "Diamond", 200);
        bindings.Add(UIComponentExtensions::SubscribeToText(*user.Gold(), GoldLabel));
        bindings.Add(UIComponentExtensions::SubscribeToText(*user.Diamond(), DiamondLabel));
        Upgrade = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(hud, "Upgrade")
                      ->GetGameObject();
        Upgrade->GetComponent<platform::ui::UiSprite>()->SetDimensions(200, 70);
        platform::ui::UiTools::AddWidgetCollider(Upgrade);
        // The handler only starts the coroutine, so the click returns while the purchase still
        // waits for the dialog and the server. That is why the tests step frames before reading
        // Answer.
        platform::ui::UiEventListener::Get(Upgrade)->onClick.Subscribe(
            [this](platform::GameObject*) { Base->StartCoroutine(UpgradeAction()); });
    }
    // The bindings go first, because they tie UserData values to labels in the scene the base
    // class takes down. The token is static and outlives the fixture, so it is cleared for the
    // next test.
    void TearDown() override {
        bindings.Dispose();
        PopupFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    // What a costed action does: ask, then spend and show what it gave.
    platform::Routine UpgradeAction() {
        platform::Task<bool> paid = MenuBaseExtensions::ApplyBuy(nullptr, 100001, kCost);
        // No co_await follows this one. Once a test sees Answer set to true, the gold has been
        // spent and PopReward has been called.
        Answer = co_await paid;
        if (!*Answer)
            co_return;
        // Spends only in the client's state. The server sold the lack but hears nothing of the
        // action itself, so its record keeps the full 5,000 while the player drops to 0.
        UserData::Instance().Gold()->SetValue(UserData::Instance().Gold()->Value() - kCost);
        Data::ItemProto reward;
        reward.set_id(100010);
        reward.set_count(1);
        KZExtensions::PopReward("升级奖励", std::vector<Data::ItemProto>{reward});
    }

    // Parses the server's bytes anew on each call, so a value taken before a purchase does not
    // follow it. The account must have a character, or at(0) throws.
    CharacterDataProto Record() {
        CharacterDataProto record;
        record.ParseFromString(server.State().Characters(account).at(0).Data);
        return record;
    }
    static platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, float x) {
        auto* label = platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(parent, name);
        label->SetTrueTypeFont(PopupMenus::Font());
        label->SetDimensions(200, 40);
        label->GetTransform()->SetLocalPosition({x, 560, 0});
        return label;
    }
    // The server's reply takes no fixed number of frames, so the tests wait on a condition and
    // assert the result before they read what it promised.
    template <class Cond>
    static bool StepUntil(Cond cond) {
        return TestSupport::LocalServerCalls::StepUntil(cond);
    }

    devserver::DevServer server;
    std::string token;
    std::uint32_t account = 0;
    std::optional<RestCallUi> restUi;
    Net::OXRestClient* rest = nullptr;
    platform::rx::CompositeDisposable bindings;
    platform::ui::UiLabel* GoldLabel = nullptr;
    platform::ui::UiLabel* DiamondLabel = nullptr;
    platform::GameObject* Upgrade = nullptr;
    // Empty while a purchase is undecided, then true or false. The expired login is checked by
    // this staying empty, so it must not start out as false.
    std::optional<bool> Answer;
    // Raised by the callback handed to RestCallUi in SetUp.
    int Logouts = 0;
};

// One test for both halves, since the second builds on the first: the 50 diamonds left in the
// stored record are what the failed purchase must leave untouched.
TEST_F(PurchaseLocalServerTest, ALackBoughtWithDiamondsThenAnExpiredLogin) {
    Click(Upgrade);
    Step();
    WhetherMenu* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // 3,000 gold at 15 a minute: 200 minutes at 0.5 diamonds.
    EXPECT_NE(dialog->Title->Text().find("是否花费100钻石购买"), std::string::npos)
        << dialog->Title->Text();
    Click(dialog->btnRight);
    ASSERT_TRUE(StepUntil([&] { return Answer.has_value(); }));
    EXPECT_EQ(Answer, true);

    const CharacterDataProto stored = Record();
    // The server adds just the lack: 2,000 + 3,000 = 5,000 gold, and 150 - 100 = 50 diamonds, with
    // the 100 also counted as consumed.
    EXPECT_EQ(stored.gold(), kCost);
    EXPECT_EQ(stored.diamond(), 50);
    EXPECT_EQ(stored.diamondconsume(), 100);
    UserData& user = UserData::Instance();
    EXPECT_EQ(user.Gold()->Value(), 0);  // bought to the cost, then spent
    EXPECT_EQ(user.Diamond()->Value(), 50);
    EXPECT_EQ(GoldLabel->Text(), "0");
    EXPECT_EQ(DiamondLabel->Text(), "50");
    Step();
    EXPECT_TRUE(UIPopMenuManager::Instance().IsPlaying());
    // Does nothing if the folder is already there; the picture is written into it next.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/lack-purchase.png",
                                       platform::ui::UiSnapshot::Render());

    // The session ends on the server: the next purchase meets a 401 and the notice dialog.
    server.State().RevokeToken(token);
    // Still true from the first purchase; left so, the wait and the check for an empty answer
    // below would mean nothing.
    Answer.reset();
    // The whole 5,000 is now lacking: 334 minutes at 15 gold, so 167 diamonds. The 50 left would
    // send the player to the shop without asking the server.
    Hold(0, 1000);  // as the client believes: enough diamonds to ask the server
    Click(Upgrade);
    Step();
    ASSERT_NE(Dialog(), nullptr);
    Click(Dialog()->btnRight);
    // The question dialog may still be up, or no dialog at all, so the wait tests for null and
    // takes the active center button as the mark of the notice.
    ASSERT_TRUE(StepUntil([&] {
        WhetherMenu* notice = Dialog();
        return notice && notice->btnCenter->ActiveSelf();
    }));
    WhetherMenu* notice = Dialog();
    EXPECT_EQ(notice->Title->Text(), "[ffffff]" + TranslationManager::GetTransResultById(10018));
    // UpgradeAction is still suspended on the purchase here, so it has neither spent gold nor
    // shown a reward.
    EXPECT_FALSE(Answer.has_value());
    EXPECT_EQ(Record().diamond(), 50);  // nothing bought
    // The logout is counted after the notice is answered.
    Click(notice->btnCenter);
    Step();
    EXPECT_EQ(Logouts, 1);
}

TEST_F(PurchaseLocalServerTest, AFailedPurchaseShowsTheServersMessageAsWritten) {
    const std::string reason = "[ff0000]库存不足[-]";
    // Answers the purchase path with a reply that carries only a message. The handler copies the
    // text, so it does not depend on the test's local string.
    server.Endpoints().Add<Message::BuyItemMsg>(devserver::DevService::Game,
                                                "/BlackMarket/BuyLackResource",
                                                [reason](const devserver::DevRequest&) {
                                                    Message::BuyItemMsg refused;
                                                    refused.set_message(reason);
                                                    return refused;
                                                });
    // The refusal's show as the executable installs it.
    int shows = 0;
    // Counts the calls as well as showing the text, so a refusal shown twice would be noticed.
    Net::RefusalShow previous = Net::SetRefusalShow([&](const std::string& text) {
        ++shows;
        KZExtensions::PopFloatingBar(NewUIText::EscapeMarkup(text));
    });
    Click(Upgrade);
    Step();
    ASSERT_NE(Dialog(), nullptr);
    Click(Dialog()->btnRight);
    ASSERT_TRUE(StepUntil([&] { return Answer.has_value(); }));
    Net::SetRefusalShow(std::move(previous));
    // A refusal finishes the purchase with false, whereas the expired login leaves it pending.
    EXPECT_EQ(Answer, false);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(BarText(), NewUIText::EscapeMarkup(reason));
    // The color tags make the escaped text differ from the raw one. Without this check, an
    // EscapeMarkup that returned its input unchanged would pass the line above.
    EXPECT_NE(BarText(), reason);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 150);
}

}  // namespace
}  // namespace Orvex::UI::test
