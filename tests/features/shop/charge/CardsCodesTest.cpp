// Card results, the free month card, the VIP reward, gift codes and the rebate against the running
// local server, and the card pushes' bad input.
#include <gtest/gtest.h>

#include <google/protobuf/util/time_util.h>

#include "ChargeServerFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "battle/hud/BattleMenuLogic.h"
#include "data/shop/TicketConfigTable.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "ui/widgets/RoleAvatar.h"
#include "features/shop/charge/ActivityMonthCardLogic.h"
#include "features/shop/charge/CodeAndRebateParts.h"
#include "features/shop/charge/PlayMonthCardAnim.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "ui/localization/TranslationManager.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge::test {
namespace {

using Message::CommonMsgWithParamList;
using platform::DateTime;

// A card result of `kind` with a cut-off (or the text given in its place).
CommonMsgWithParamList CardResult(const std::string& kind, const std::string& cutOff) {
    CommonMsgWithParamList r;
    r.set_success(true);
    r.set_message(R"({"order":"5","good":"8"})");
    r.add_param(kind);
    r.add_param(cutOff);
    return r;
}

std::string Stamp(DateTime t) {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    t.ToTimestamp(seconds, nanos);
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(seconds);
    stamp.set_nanos(nanos);
    return "\"" + google::protobuf::util::TimeUtil::ToString(stamp) + "\"";
}

void PushCard(const CommonMsgWithParamList& msg) {
    const std::string bytes = msg.SerializeAsString();
    const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    Net::PushTable::Dispatch(static_cast<std::uint8_t>(Net::RPCCmd::ChargeResultCard), &raw);
}

class CardsAndCodes : public ChargeServer {};

// An avatar whose card marks RoleAvatar switches.
platform::GameObject* CardAvatar(const char* name, platform::GameObject* parent) {
    platform::GameObject* avatar = platform::GameObject::Create(name, parent);
    platform::GameObject::Create(UI::RoleAvatar::MonthCard, avatar);
    platform::GameObject::Create(UI::RoleAvatar::PermanentCard, avatar);
    return avatar;
}

bool CardMark(platform::GameObject* avatar, const char* mark) {
    return avatar->Find(mark)->ActiveSelf();
}

TEST_F(CardsAndCodes, CardResultsCountMonthsInEightBitsAndSeasonsAbove) {
    SignIn("cards-count");
    Data::UserData& user = Data::UserData::Instance();
    const std::string later = Stamp(DateTime::UtcNow() + platform::TimeSpan::FromDays(10));
    auto count = user.MonthCardPurchaseCount();
    struct Case {
        std::uint32_t before;
        const char* kind;
        std::uint32_t after;
    };
    for (const Case& c : {Case{258, "1", 259}, Case{259, "3", 515}, Case{255, "1", 255},
                          Case{511, "1", 511}, Case{511, "3", 767}}) {
        count->SetValue(c.before);
        PushCard(CardResult(c.kind, later));
        EXPECT_EQ(count->Value(), c.after) << c.before << " + kind " << c.kind;
    }
    EXPECT_TRUE(user.HaveMonthCard());
}

// The top bar's and the animation's avatars show the new card at once, without their once-a-second
// check; a season card raises the fast-battle allowance the open HUD counts against.
TEST_F(CardsAndCodes, CardResultsRedrawTheAvatarsAtOnceAndASeasonCardTheHudsFastCount) {
    SignIn("cards-avatars");
    rows.LoadSample<Config::TicketConfigTable>();
    Data::UserData& user = Data::UserData::Instance();
    user.DailyFastBattleCount()->SetValue(1);

    platform::GameObject* bar = platform::GameObject::Create("UpperBar");
    platform::GameObject* barAvatar = CardAvatar(Hub::UpperBarLogic::AvatarButton, bar);
    barAvatar->AddComponent<UI::RoleAvatar>();
    bar->AddComponent<Hub::UpperBarLogic>();
    platform::GameObject* page = platform::GameObject::Create("monthcard");
    auto* anim = platform::GameObject::Create("anim", page)->AddComponent<PlayMonthCardAnim>();
    platform::GameObject* head = CardAvatar("head", anim->GetGameObject());
    anim->_head.Set(head);
    page->AddComponent<ActivityMonthCardLogic>()->_buyAnimPlayer.Set(anim);
    platform::GameObject* hud = platform::GameObject::Create("BattleMenu");
    platform::GameObject* fast = platform::GameObject::Create(
        "BtnFastBattle", platform::GameObject::Create("FastBattle", hud));
    auto* count =
        platform::GameObject::Create("Count", fast)->AddComponent<platform::ui::UiLabel>();
    auto* menu = hud->AddComponent<Data::BattleMenuLogic>();
    platform::Engine::Instance().Step(0.0f);
    ASSERT_EQ(Data::BattleMenuLogic::Instance(), menu);
    EXPECT_EQ(count->Text(),
              UI::TranslationManager::GetTransResultById(Data::BattleMenuLogic::FastBattleMaxText))
        << "one of one without a card";
    EXPECT_TRUE(menu->IsFastBattleMax());
    EXPECT_FALSE(CardMark(barAvatar, UI::RoleAvatar::MonthCard));

    const std::string later = Stamp(DateTime::UtcNow() + platform::TimeSpan::FromDays(10));
    PushCard(CardResult("1", later));
    EXPECT_TRUE(CardMark(barAvatar, UI::RoleAvatar::MonthCard));
    EXPECT_TRUE(CardMark(head, UI::RoleAvatar::MonthCard));
    PushCard(CardResult("3", later));
    EXPECT_TRUE(CardMark(barAvatar, UI::RoleAvatar::PermanentCard));
    EXPECT_FALSE(CardMark(barAvatar, UI::RoleAvatar::MonthCard));
    EXPECT_TRUE(CardMark(head, UI::RoleAvatar::PermanentCard));
    EXPECT_EQ(count->Text(), "1/3");
    EXPECT_FALSE(menu->IsFastBattleMax());
}

TEST_F(CardsAndCodes, CardPushesThatSetNothing) {
    SignIn("cards-bad");
    Data::UserData& user = Data::UserData::Instance();
    const DateTime before = user.MonthCardCutOff();
    const std::uint32_t count = user.MonthCardPurchaseCount()->Value();
    // A cut-off that is no RFC 3339 time: logged, nothing set.
    PushCard(CardResult("1", "\"tomorrow\""));
    // One param, three params, kind "4", a Message that is not JSON: nothing.
    auto one = CardResult("1", Stamp(DateTime::UtcNow()));
    one.mutable_param()->RemoveLast();
    PushCard(one);
    auto three = CardResult("1", Stamp(DateTime::UtcNow()));
    three.add_param("x");
    PushCard(three);
    PushCard(CardResult("4", Stamp(DateTime::UtcNow())));
    auto notJson = CardResult("1", Stamp(DateTime::UtcNow()));
    notJson.set_message("order 5");
    PushCard(notJson);
    EXPECT_EQ(user.MonthCardCutOff(), before);
    EXPECT_EQ(user.MonthCardPurchaseCount()->Value(), count);
    // A refusal shows the server's text and changes nothing.
    auto refused = CardResult("1", Stamp(DateTime::UtcNow()));
    refused.set_success(false);
    refused.set_message(R"({"order":"5","good":"8"})");
    PushCard(refused);
    EXPECT_EQ(shown->bars, (std::vector<std::string>{R"({"order":"5","good":"8"})"}));
    EXPECT_EQ(user.MonthCardCutOff(), before);
    EXPECT_EQ(user.MonthCardPurchaseCount()->Value(), count);
}

TEST_F(CardsAndCodes, FreeMonthCardOnce) {
    SignIn("cards-free");
    Data::UserData& user = Data::UserData::Instance();
    std::vector<bool> replies;
    Charge::BuyFreeMonthCard(
        *rest, [&](const CommonMsgWithParamList& r) { replies.push_back(r.success()); });
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 1; }));
    EXPECT_TRUE(replies[0]);
    EXPECT_TRUE(user.IsBuyFreeMonthCard()->Value());
    EXPECT_TRUE(user.HaveMonthCard());
    Charge::BuyFreeMonthCard(
        *rest, [&](const CommonMsgWithParamList& r) { replies.push_back(r.success()); });
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 2; }));
    EXPECT_FALSE(replies[1]);
    EXPECT_EQ(shown->bars, (std::vector<std::string>{"已领取过免费月卡"}));
}

TEST_F(CardsAndCodes, VipRewardOncePerDay) {
    SignIn("vip-reward");
    Data::UserData& user = Data::UserData::Instance();
    const auto& row = Config::VipTable::Instance()->GetVipConfigByLevel(0);
    std::vector<Data::ItemProto> rewards;
    std::vector<std::string> failures;
    auto take = [&] {
        Charge::GetVipDailyReward(
            *rest, [&](const Data::ItemProto& item) { rewards.push_back(item); },
            [&](const std::string& text) { failures.push_back(text); });
    };
    take();
    ASSERT_TRUE(StepUntil([&] { return rewards.size() + failures.size() == 1; }));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].id(), row.itemid());
    EXPECT_EQ(rewards[0].count(), row.num());
    EXPECT_TRUE(user.VipRewardDaily()->Value());
    EXPECT_EQ(user.Diamond()->Value(), Stored().diamond());
    EXPECT_EQ(user.Gold()->Value(), Stored().gold());
    take();
    ASSERT_TRUE(StepUntil([&] { return rewards.size() + failures.size() == 2; }));
    EXPECT_EQ(failures, (std::vector<std::string>{"今日已领取"}));
}

TEST_F(CardsAndCodes, GiftCodeCharacters) {
    struct Case {
        const char* code;
        int text;
    };
    for (const Case& c : {Case{"ABC234", 0}, Case{"ZZZZ9999ZZZZ9999ZZZZ", 0}, Case{"AB-1", 10364},
                          Case{"O", 10364}, Case{"I", 10364}, Case{"1", 10364}, Case{"0", 10364},
                          Case{"abc", 10364}, Case{" ", 10364}, Case{"", 10363}})
        EXPECT_EQ(CDKeyRules::Check(c.code), c.text) << '"' << c.code << '"';
}

TEST_F(CardsAndCodes, GiftCodeRedeemedOnceAndTheStoreUnchanged) {
    SignIn("code-once");
    Data::UserData& user = Data::UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    std::vector<bool> replies;
    auto apply = [&](const std::string& code) {
        Charge::ApplyOneCDKey(*rest, code, [&](const Message::SuperMarketGiftMsg& r) {
            replies.push_back(r.success());
        });
    };
    apply("ABC234");
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 1; }));
    EXPECT_TRUE(replies[0]);
    EXPECT_EQ(shown->bars.at(0), UI::TranslationManager::GetTransResultById(10185));
    EXPECT_EQ(user.Diamond()->Value(), diamonds);
    apply("ABC234");
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 2; }));
    apply("ZZZ222");
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(shown->bars,
              (std::vector<std::string>{UI::TranslationManager::GetTransResultById(10185),
                                        "兑换码已使用", "兑换码不存在"}));
}

TEST_F(CardsAndCodes, GiftCodeLayerAndRebateButton) {
    SignIn("code-layer");
    auto* layer = platform::GameObject::Create("CDKeyLayer");
    auto* input =
        platform::GameObject::Create("Input", layer)->AddComponent<platform::ui::UiLabel>();
    auto* get = platform::GameObject::Create("BtnGet", layer);
    auto* logic = layer->AddComponent<CDKeyLayerLogic>();
    logic->_inputCDKey.Set(input);
    logic->_btnGet.Set(get);
    const auto text = [](int id) { return UI::TranslationManager::GetTransResultById(id); };
    input->SetText("");
    logic->OnBtnGetClicked(get);
    input->SetText(" ");
    logic->OnBtnGetClicked(get);
    EXPECT_EQ(shown->bars, (std::vector<std::string>{text(10363), text(10364)}));
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);  // nothing sent
    input->SetText("ABC234");
    logic->OnBtnGetClicked(get);
    ASSERT_TRUE(StepUntil([&] { return shown->bars.size() == 3; }));
    EXPECT_EQ(shown->bars.back(), text(10185));

    Data::UserData& user = Data::UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    // The settings' rebate button, as each opening of the screen makes it.
    auto rebateButton = [] {
        auto* host = platform::GameObject::Create("Rebate");
        auto* button =
            platform::GameObject::Create("BtnGet", host)->AddComponent<platform::ui::UiButton>();
        platform::GameObject::Create("txt", button->GetGameObject())
            ->AddComponent<platform::ui::UiLabel>()
            ->SetText("返还");
        host->AddComponent<RebateMenu>()->_btnGet.Set(button);
        platform::Engine::Instance().Step(0.0f);  // started
        return button;
    };
    const auto caption = [](platform::ui::UiButton* button) {
        return button->GetGameObject()->Find("txt")->GetComponent<platform::ui::UiLabel>()->Text();
    };
    platform::ui::UiButton* button = rebateButton();
    button->OnClick();
    button->OnClick();  // one request at a time
    ASSERT_TRUE(StepUntil([&] { return user.Diamond()->Value() == diamonds + 1000; }));
    ASSERT_TRUE(StepUntil([&] { return caption(button) == text(10300); }));
    button->OnClick();  // claimed: no second request
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_EQ(caption(rebateButton()), text(10300));  // the screen opened again
}

TEST_F(CardsAndCodes, RebateArrivesOnlyWithItsPush) {
    SignIn("rebate");
    Data::UserData& user = Data::UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    auto task = Charge::Rebate(*rest);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.Result().success());
    ASSERT_TRUE(StepUntil([&] { return !shown->bars.empty(); }));
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 1000);
    EXPECT_EQ(shown->bars, (std::vector<std::string>{"公测返还已发放"}));
    // Taken already: the refusal is shown, an answer to the player and no error.
    std::vector<std::string> errors;
    const auto previous = Flint::FlintLog::SetSink(
        [&](platform::LogType level, std::string_view line, const platform::EngineObject*) {
            if (level == platform::LogType::Error)
                errors.emplace_back(line);
        });
    auto again = Charge::Rebate(*rest);
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
    Flint::FlintLog::SetSink(previous);
    EXPECT_FALSE(again.Result().success());
    EXPECT_EQ(shown->bars.back(), "返还已领取");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Orvex::Charge::test
