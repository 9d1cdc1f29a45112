// The friend screens' rules without a server: the absence and interaction ages of the cell, the
// relation pages' lists and the fans paging, the search checks, and the card's small readings.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Friends::FriendInfoMenuLogic;
using Friends::FriendMenuItem;
using Friends::FriendMenuLayer;

// Seconds, the unit in which the cell's age functions take their time.
constexpr float kMinute = 60.0f;
constexpr float kHour = 3600.0f;
constexpr float kDay = 86400.0f;

// Runs without a server: the tests fill the user's records and the summary cache by hand and call
// the screens' static rules directly, apart from the last one, which builds real cells.
class FriendScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // A fixed noon keeps the check for greetings sent today independent of the hour at which
        // the tests run.
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        FriendMenuLayer::ClearSharedState();
    }
    // Records and summaries are held globally; left in place, they would turn up in the next
    // test's page lists.
    void TearDown() override {
        UserData::Instance().Clear();
        Data::GameManager::AllFriendData().clear();
    }

    // Makes a relation record and adds it to the user's list. With cached set to false the player
    // has no summary, which is how the pages see someone whose details are not fetched yet.
    static std::shared_ptr<FriendData> Held(std::uint32_t id, std::uint32_t relation,
                                            bool cached = true, std::int32_t intimacy = 0) {
        auto f = std::make_shared<FriendData>();
        f->SetID(id);
        f->SetRelation(relation);
        f->Intimacy()->SetValue(intimacy);
        UserData::Instance().Friends()->Add(f);
        if (cached)
            Cache(id);
        return f;
    }
    static Data::SimpleUserData& Cache(std::uint32_t id) {
        auto summary = std::make_shared<Data::SimpleUserData>();
        summary->set_id(id);
        summary->set_name("p" + std::to_string(id));
        // The card treats an Exp of 0 as an incomplete summary, so a usable one needs some other
        // value.
        summary->set_exp(1);
        Data::GameManager::AllFriendData()[id] = summary;
        // The reference stays valid after the return because the cache shares ownership of the
        // summary.
        return *summary;
    }
    static std::vector<std::uint32_t> Ids(const std::vector<std::shared_ptr<FriendData>>& list) {
        std::vector<std::uint32_t> ids;
        for (const auto& f : list)
            ids.push_back(f->ID());
        return ids;
    }
};

// The cases sit on the edges. Minutes count from 6, hours from 60 minutes, days from 24 hours, up
// to 30. Months are 30 days rounded down, so 59 days give 1 and 360 give 12; from 361 days the
// answer is one year, even for 800.
TEST_F(FriendScreensTest, AbsenceReadsTheLargestUnitAndEverythingPastAYearIsOneYear) {
    struct Case {
        bool online;
        float elapsed;
        std::string number;
        std::int32_t unit;
    } cases[] = {
        {true, 10 * kDay, "", 10433},
        {false, 5 * kMinute, "", 10432},
        {false, 6 * kMinute, "6", 10431},
        {false, 59 * kMinute, "59", 10431},
        {false, kHour, "1", 10430},
        {false, 23 * kHour, "23", 10430},
        {false, kDay, "1", 10429},
        {false, 30 * kDay, "30", 10429},
        {false, 31 * kDay, "1", 10435},
        {false, 59 * kDay, "1", 10435},
        {false, 360 * kDay, "12", 10435},
        {false, 361 * kDay, "1", 10434},
        {false, 800 * kDay, "1", 10434},
        // No last login counts from tick zero.
        {false, 6.4e10f, "1", 10434},
    };
    for (const Case& c : cases) {
        const auto [number, unit] = FriendMenuItem::LeaveTime(c.online, c.elapsed);
        EXPECT_EQ(number, c.number) << c.elapsed;
        EXPECT_EQ(unit, c.unit) << c.elapsed;
    }
}

TEST_F(FriendScreensTest, InteractionAgeCountsMinutesOnlyFromSixAndHasNoMonths) {
    // 359 seconds are still "刚刚" (just now), while 360 make six full minutes. Unlike the absence
    // text, days go on without limit: 400 days stay 400.
    EXPECT_EQ(FriendMenuItem::MessageTime(5 * 60 + 59), "刚刚");
    EXPECT_EQ(FriendMenuItem::MessageTime(6 * 60), "6分钟前");
    EXPECT_EQ(FriendMenuItem::MessageTime(3600), "1小时前");
    EXPECT_EQ(FriendMenuItem::MessageTime(400 * 86400), "400天前");

    Data::FriendInteractionData greeting;
    // Kind 2 is the greeting, worded by who sent it. Kind 3, tried at the end, has no wording and
    // gives an empty text.
    greeting.SetID(2);
    greeting.SetFromMe(true);
    EXPECT_EQ(FriendMenuItem::ParseActionParam(greeting), "你表达了问候");
    greeting.SetFromMe(false);
    EXPECT_EQ(FriendMenuItem::ParseActionParam(greeting), "问候了你");
    greeting.SetID(3);
    EXPECT_EQ(FriendMenuItem::ParseActionParam(greeting), "");
}

// The friends page wants the relation to be exactly Friend, while the fans page accepts the Fans
// flag next to others. That is why record 6 appears under fans and not under friends.
TEST_F(FriendScreensTest, RelationPagesFollowTheirTestsOrderAndCachedSummaries) {
    Held(1, FriendData::Friend, true, 5);
    Held(2, FriendData::Friend, true, 9);
    Held(3, FriendData::Follow | FriendData::Friend);  // relation 6: neither page
    Held(4, FriendData::Follow);
    Held(5, FriendData::Fans);
    Held(6, FriendData::Fans | FriendData::Friend);
    Held(7, FriendData::Friend, false, 20);  // no summary yet
    // Higher intimacy first: 9 for player 2, then 5 for player 1. The flag limits the list to
    // players with a summary, so player 7 is missing here.
    EXPECT_EQ(Ids(FriendMenuLayer::PageRecords(FriendMenuLayer::FRIENDS, true)),
              (std::vector<std::uint32_t>{2, 1}));
    // Without that limit player 7 joins and leads with an intimacy of 20.
    EXPECT_EQ(Ids(FriendMenuLayer::PageRecords(FriendMenuLayer::FRIENDS, false)),
              (std::vector<std::uint32_t>{7, 2, 1}));
    EXPECT_EQ(Ids(FriendMenuLayer::PageRecords(FriendMenuLayer::FOLLOWERS, true)),
              (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(Ids(FriendMenuLayer::PageRecords(FriendMenuLayer::FANS, true)),
              (std::vector<std::uint32_t>{5, 6}));
}

TEST_F(FriendScreensTest, FansPagingAsksFromTheLastCachedFanOnlyWhenScrollingDown) {
    // Ids 1 to 20 have summaries and 21 to 30 do not, so the first gap is at position 20.
    std::vector<std::shared_ptr<FriendData>> fans;
    for (std::uint32_t id = 1; id <= 30; ++id)
        fans.push_back(Held(id, FriendData::Fans, id <= 20));
    // Positions 0 to 19 cached: the gap is at 20, the page starts at 19.
    EXPECT_EQ(FriendMenuLayer::NextFansStart(fans, false, 12, -1), 19);
    // The same position with the opposite scroll direction asks for nothing, and neither does a
    // true second argument.
    EXPECT_EQ(FriendMenuLayer::NextFansStart(fans, false, 12, 1), std::nullopt);
    EXPECT_EQ(FriendMenuLayer::NextFansStart(fans, true, 12, -1), std::nullopt);
    // A cell far above the end asks nothing yet.
    EXPECT_EQ(FriendMenuLayer::NextFansStart(fans, false, 9, -1), std::nullopt);
    // Nothing cached, or everything: nothing to ask.
    std::vector<std::shared_ptr<FriendData>> none{fans.begin() + 20, fans.end()};
    // With no cached fan there is no last one to continue from, so no start can be given.
    EXPECT_EQ(FriendMenuLayer::NextFansStart(none, false, 0, -1), std::nullopt);
    std::vector<std::shared_ptr<FriendData>> all{fans.begin(), fans.begin() + 20};
    EXPECT_EQ(FriendMenuLayer::NextFansStart(all, false, 19, -1), std::nullopt);
}

// The check returns the message to show, or nullopt when the text may be searched.
TEST_F(FriendScreensTest, SearchTextIsCheckedInOrderAndTheLastFailureWins) {
    const std::string own = "1001";
    EXPECT_EQ(FriendMenuLayer::CheckSearch("", own), FriendMenuLayer::kEmptyText);
    EXPECT_EQ(FriendMenuLayer::CheckSearch("12345678901", own), FriendMenuLayer::kBadLengthText);
    // Six characters, but the spaces are trimmed before the comparison, so this is the player's
    // own id.
    EXPECT_EQ(FriendMenuLayer::CheckSearch(" 1001 ", own), FriendMenuLayer::kSelfText);
    // Twelve characters as typed and ten after trimming; the length rule applies to the trimmed
    // text.
    EXPECT_EQ(FriendMenuLayer::CheckSearch(" 1234567890 ", own), std::nullopt);
    // Two characters of three bytes each pass: this check does not require digits. The server test
    // shows that a text such as "abc" still finds nobody.
    EXPECT_EQ(FriendMenuLayer::CheckSearch("\xe5\xa5\xbd\xe5\xa5\xbd", own), std::nullopt);
}

TEST_F(FriendScreensTest, CardReadingsOfDiamondsArtifactLevelRenamePriceAndName) {
    // Held at zero: 100 - 150 would be negative, while 150 - 100 in the next check gives 50.
    EXPECT_EQ(FriendInfoMenuLogic::FreeDiamonds(100, 150), "0");
    EXPECT_EQ(FriendInfoMenuLogic::FreeDiamonds(150, 100), "50");
    EXPECT_EQ(FriendInfoMenuLogic::ArtifactLevelText(1), "");
    // The suffix is the level minus one, so level 3 reads "+2" and level 1 has no suffix.
    EXPECT_EQ(FriendInfoMenuLogic::ArtifactLevelText(3), "+2");
    // The argument counts earlier renames: the first change is free, a later one costs 500.
    EXPECT_EQ(FriendInfoMenuLogic::RenameCost(0), 0);
    EXPECT_EQ(FriendInfoMenuLogic::RenameCost(1), 500);
    const std::string markup = "[ff0000]Eve[-]";
    // Brackets in a player's name are escaped before the colour is put around it, so the name
    // cannot recolour itself.
    EXPECT_EQ(FriendInfoMenuLogic::GetNameWithColor(markup, false),
              "[0778ed]" + UI::NewUIText::EscapeMarkup(markup) + "[-]");
    EXPECT_EQ(FriendInfoMenuLogic::GetNameWithColor("Eve", true), "[e615ef]Eve[-]");
}

// A cell with the greeting button and the two status labels.
FriendMenuItem* MakeCell() {
    using platform::GameObject;
    // The cell finds its parts by child name, so the names must match and the children are created
    // before the cell component is added.
    GameObject* root = GameObject::Create("Cell");
    for (const char* name : {"name", "status", "status2", "longing"})
        GameObject::Create(name, root)->AddComponent<platform::ui::UiLabel>();
    GameObject::Create("heart", root)->AddComponent<platform::ui::UiSprite>();
    GameObject* greet = GameObject::Create(FriendMenuItem::BTNGREETING, root);
    greet->AddComponent<platform::ui::UiLabel>();
    // The collider has to exist, since it is what the cell switches to allow or refuse greetings.
    platform::ui::UiTools::AddWidgetCollider(greet);
    GameObject::Create("txt", greet)->AddComponent<platform::ui::UiLabel>();
    return root->AddComponent<FriendMenuItem>();
}

std::string LabelText(FriendMenuItem* cell, const char* child) {
    return cell->GetGameObject()->Find(child)->GetComponent<platform::ui::UiLabel>()->Text();
}

// A gray button is one whose collider is off, which keeps clicks from reaching it.
bool GreetEnabled(FriendMenuItem* cell) {
    return cell->GetGameObject()
        ->Find(FriendMenuItem::BTNGREETING)
        ->GetComponent<platform::ui::UiCollider>()
        ->Enabled();
}

TEST_F(FriendScreensTest, CellShowsOnlineStateAndGraysGreetingsAtTheDailyLimitOrWhenSentToday) {
    UserData& user = UserData::Instance();
    auto friend1 = Held(1, FriendData::Friend);
    // Held has just cached the summary, so the online flag is set on the object the cell will
    // read.
    Data::GameManager::AllFriendData()[1]->set_isonline(true);
    FriendMenuItem* online = MakeCell();
    online->Init(friend1);
    platform::ui::UiDriver::Step(1);
    EXPECT_EQ(LabelText(online, "status2"), "[00FF00]在线[-]");
    EXPECT_EQ(LabelText(online, "status"), "");
    EXPECT_TRUE(GreetEnabled(online));

    // Eight greetings are the daily limit, so a friend not greeted yet is refused as well.
    user.GreetCount()->SetValue(8);
    FriendMenuItem* limited = MakeCell();
    limited->Init(Held(2, FriendData::Friend));
    platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(GreetEnabled(limited));
    // The shown cell follows the count.
    platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(GreetEnabled(online));
    user.GreetCount()->SetValue(3);
    // Checked without a step in between: the shown cell reacts to the change of the count itself.
    EXPECT_TRUE(GreetEnabled(online));

    auto sent = Held(3, FriendData::Follow);
    // The count stands at 3 here, so the limit cannot be the cause; the greeting sent today is
    // what grays this button.
    sent->SetLastSend(Flint::ClientTime::Now());
    FriendMenuItem* today = MakeCell();
    today->Init(sent);
    platform::ui::UiDriver::Step(1);
    EXPECT_FALSE(GreetEnabled(today));
    // The intimacy shows by its heart, on a friend's row only.
    for (const auto& [cell, shown] : {std::pair{online, true}, std::pair{today, false}}) {
        EXPECT_EQ(cell->GetGameObject()->Find("heart")->ActiveSelf(), shown);
        EXPECT_EQ(cell->GetGameObject()->Find("longing")->ActiveSelf(), shown);
    }
}

}  // namespace
}  // namespace Orvex::Social::test
