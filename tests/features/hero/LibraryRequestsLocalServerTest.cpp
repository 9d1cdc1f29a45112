// The library requests against the local server: pages are spent on the server and the reply's
// totals taken, an upgrade keeps the rune, the slot assignment is stored (and a refused one puts the
// server's skills and slots back), one research at a time, finished by the tick with one request
// or early for coins.
#include <gtest/gtest.h>

#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "LibraryServer.h"
#include "Messages/LibraryMsg.pb.h"
#include "data/hero/RuneResearchComplete.h"
#include "platform/base/TimeSpan.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/SkillData.h"
#include "state/records/RuneData.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/hero/HeroRequests.h"

namespace Orvex::Hero::test {
namespace {

using Data::UserData;
using Message::LibraryMsg;

class LibraryRequestsTest : public LibraryServer {
protected:
    static std::uint32_t SlotId(int slot) {
        const auto& held = UserData::Instance().Skill(slot)->Value();
        return held ? held->ID() : 0;
    }
};

TEST_F(LibraryRequestsTest, LearningAndRaisingSpendPagesOnTheServerAndKeepTheRune) {
    SignInWithPages("h1");
    UserData& user = UserData::Instance();
    const std::int64_t gold = user.Gold()->Value();
    const std::int64_t diamonds = user.Diamond()->Value();

    ASSERT_TRUE(Answered([&](auto done) { Hero::RequestLearnSkill(*rest, 503, done); }));
    ASSERT_NE(user.GetSkill(503), nullptr);
    EXPECT_EQ(user.GetSkill(503)->Level()->Value(), 1u);
    EXPECT_EQ(user.Page()->Value(), kPages - 300);
    EXPECT_EQ(Stored().page(), kPages - 300);

    // 501 carries rune 1305: raising it from level 4 costs 400 pages and leaves the rune.
    ASSERT_TRUE(Answered([&](auto done) { Hero::RequestUpgradeSkill(*rest, 501, done); }));
    EXPECT_EQ(user.GetSkill(501)->Level()->Value(), 5u);
    EXPECT_EQ(user.GetSkill(501)->Rune()->Value(), 1305u);
    EXPECT_EQ(user.Page()->Value(), kPages - 700);
    EXPECT_EQ(user.Gold()->Value(), gold);
    EXPECT_EQ(user.Diamond()->Value(), diamonds);
    EXPECT_EQ(user.Coin()->Value(), kCoins);
}

TEST_F(LibraryRequestsTest, RefusalsChangeNothing) {
    SignInWithPages("h2", [](Data::CharacterDataProto& record) { record.set_page(10); });
    UserData& user = UserData::Instance();
    Data::ModelTest::LogCapture log;
    bool called = false;
    Hero::RequestLearnSkill(*rest, 503, [&] { called = true; });  // 300 pages asked, 10 held
    Hero::RequestLearnSkill(*rest, 501, [&] { called = true; });  // held already
    ASSERT_TRUE(StepUntil([&] { return log.Of(platform::LogType::Error).size() >= 2; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(user.GetSkill(503), nullptr);
    EXPECT_EQ(user.Page()->Value(), 10);
    EXPECT_EQ(Stored().page(), 10);
}

TEST_F(LibraryRequestsTest, TheAssignmentIsStoredAndARefusedOneComesBackFromTheServer) {
    SignInWithPages("h3");
    RecordForm("/Library/AllotSkill");
    UserData& user = UserData::Instance();
    // Slots 501, 502, 515: 515 and 502 swap, 515 drops its rune.
    const auto third = user.Skill(3)->Value();
    user.Skill(3)->SetValue(user.Skill(2)->Value());
    user.Skill(2)->SetValue(third);
    third->Rune()->SetValue(0);
    Hero::ConfirmSkillAllot(*rest);
    ASSERT_TRUE(StepUntil([&] { return Stored().skill2() == 515; }));
    EXPECT_EQ(Stored().skill3(), 502u);
    Fields form = FormOf("/Library/AllotSkill");
    std::erase_if(form, [](const auto& field) { return field.first != "skills"; });
    const Fields sent{{"skills", R"({"ID":501,"Level":4,"Rune":1305})"},
                      {"skills", R"({"ID":515,"Level":4})"},
                      {"skills", R"({"ID":502,"Level":2})"}};
    EXPECT_EQ(form, sent);

    // A skill the server never taught, in slot 1, and slot 3 emptied: refused, and the server's
    // skills and slots replace the local ones.
    user.Skills()->Add([] {
        auto s = std::make_shared<Data::SkillData>();
        s->SetID(999);
        return s;
    }());
    user.Skill(1)->SetValue(user.GetSkill(999));
    user.Skill(3)->SetValue(nullptr);
    Hero::ConfirmSkillAllot(*rest);
    ASSERT_TRUE(StepUntil([&] { return user.GetSkill(999) == nullptr; }));
    EXPECT_EQ(SlotId(1), 501u);
    EXPECT_EQ(SlotId(2), 515u);
    EXPECT_EQ(SlotId(3), 502u);
}

TEST_F(LibraryRequestsTest, TheServerRefusesWhatItsRulesForbidAndStoresNothing) {
    // 502 at level 2 with a library of level 1 (skills up to level 2); 1201 is researching.
    SignInWithPages("h5", [](Data::CharacterDataProto& record) {
        for (auto& building : *record.mutable_buildings())
            if (building.id() == 5)
                building.set_level(1);
    });
    const Data::CharacterDataProto before = Stored();
    struct Case {
        const char* Path;
        httplib::Params Fields;
    };
    const Case cases[] = {
        {"/UlmarchGame/Library/LearnSkill", {{"skillId", "999"}}},
        {"/UlmarchGame/Library/SkillUpgrade", {{"skillId", "502"}}},  // at the library's cap
        {"/UlmarchGame/Library/SkillUpgrade", {{"skillId", "503"}}},  // not learned
        {"/UlmarchGame/Library/ResearchRune", {{"runeId", "1315"}}},  // 503's rune
        {"/UlmarchGame/Library/FinishResearch", {{"runeId", "1203"}}},
        {"/UlmarchGame/Library/AllotSkill",
         {{"skills", R"({"ID":501})"}, {"skills", R"({"ID":501})"}, {"skills", "{}"}}},
        {"/UlmarchGame/Library/AllotSkill",
         {{"skills", R"({"ID":502,"Rune":1203})"}, {"skills", "{}"}, {"skills", "{}"}}},
        {"/UlmarchGame/Library/AllotSkill", {{"skills", "{"}, {"skills", "{}"}, {"skills", "{}"}}},
        {"/UlmarchGame/Library/AllotSkill", {{"skills", "{}"}}},
    };
    for (const Case& c : cases) {
        const auto reply = Post<LibraryMsg>(c.Path, c.Fields);
        EXPECT_FALSE(reply.success()) << c.Path;
        EXPECT_FALSE(reply.message().empty()) << c.Path;
        EXPECT_EQ(reply.pagecount(), kPages) << c.Path;
    }
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(Stored(), before));
    // A refused assignment answers the stored slots.
    const auto refused = Post<LibraryMsg>("/UlmarchGame/Library/AllotSkill", {{"skills", "{}"}});
    EXPECT_EQ(
        std::vector<std::uint32_t>(refused.equipedskills().begin(), refused.equipedskills().end()),
        (std::vector<std::uint32_t>{501, 502, 515}));
    EXPECT_EQ(refused.skills_size(), 3);
}

TEST_F(LibraryRequestsTest, OneResearchAtATimeFinishedByTheTickWithOneRequest) {
    // The sample's research of 1201 is not yet due here: begun an hour ago, of eight.
    SignInWithPages("h4", [](Data::CharacterDataProto& record) {
        for (auto& rune : *record.mutable_runes())
            if (rune.id() == 1201)
                devserver::SetTimestamp(
                    rune.mutable_starttime(),
                    platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(1));
    });
    UserData& user = UserData::Instance();
    ASSERT_TRUE(user.ResearchingRune()->Value());
    Data::ModelTest::LogCapture log;
    Hero::RequestResearchRune(*rest, 1203);  // refused: 1201 runs
    ASSERT_TRUE(StepUntil([&] { return !log.Of(platform::LogType::Error).empty(); }));
    EXPECT_EQ(user.GetRune(1203), nullptr);

    // Early: 7 hours left cost 14 half hours of 30 coins; the server's coins are taken.
    std::vector<Data::RuneResearchComplete> heard;
    platform::rx::MessageBroker::Default()
        .Receive<Data::RuneResearchComplete>()
        .Subscribe([&](const Data::RuneResearchComplete& m) { heard.push_back(m); })
        .AddTo(subscriptions);
    ASSERT_TRUE(Answered([&](auto done) { FinishRuneResearch(*rest, 1201, done); }));
    EXPECT_EQ(user.Coin()->Value(), kCoins - 420);
    EXPECT_EQ(Stored().coin(), kCoins - 420);
    EXPECT_EQ(user.Page()->Value(), kPages);  // the reply's totals, not zeros
    EXPECT_EQ(user.Diamond()->Value(), kDiamonds);
    EXPECT_TRUE(user.GetRune(1201)->IsDone());
    EXPECT_EQ(user.ResearchingRune()->Value(), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].RuneId, 1201u);
    EXPECT_EQ(heard[0].RelatedSkillId, 501u);

    // A new research of 1203 (502's, 200 pages) runs; once its time is over the tick sends one
    // completion request, and the reply ends it.
    Hero::RequestResearchRune(*rest, 1203);
    ASSERT_TRUE(StepUntil([&] { return user.ResearchingRune()->Value() != nullptr; }));
    EXPECT_EQ(user.ResearchingRune()->Value()->ID(), 1203u);
    EXPECT_EQ(user.Page()->Value(), kPages - 200);
    Data::CharacterDataProto record = Stored();
    for (auto& rune : *record.mutable_runes())
        if (rune.id() == 1203)
            devserver::SetTimestamp(rune.mutable_starttime(), platform::DateTime::UtcNow() -
                                                                  platform::TimeSpan::FromHours(9));
    Store(record);
    user.ResearchingRune()->Value()->SetStartTime(Flint::ClientTime::Now() -
                                                  platform::TimeSpan::FromHours(9));
    user.UserdataPostProcess();
    for (int i = 0; i < 12; ++i)
        platform::Engine::Instance().Step(0.25f);
    ASSERT_TRUE(StepUntil([&] { return user.ResearchingRune()->Value() == nullptr; }));
    for (int i = 0; i < 12; ++i)
        platform::Engine::Instance().Step(0.25f);
    EXPECT_EQ(finish->asked, 1);
    EXPECT_TRUE(user.GetRune(1203)->IsDone());
    EXPECT_EQ(user.Coin()->Value(), kCoins - 420);
}

}  // namespace
}  // namespace Orvex::Hero::test
