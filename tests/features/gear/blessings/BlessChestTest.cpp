// Blessing chests: the two chest requests and the appliers against the local server's record, and
// the chest screen on the sample gear's chest 7 (102001 x2, 700011, 100001 x1000, 103001, supporter
// artifact 3001): dealing, opening by a card, buying another, confirming; the first-card chest, the
// hidden blessing piece, reopening an opened chest and the replies that close the screen.
#include <gtest/gtest.h>

#include "BlessFixture.h"
#include "Messages/BlessChestMsg.pb.h"
#include "data/social/EncounterTable.h"
#include "features/gear/blessings/BlessChestMenu.h"
#include "features/gear/blessings/BlessRequests.h"
#include "features/gear/blessings/BlessRewardBox.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/BlessChestData.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/Proto2Local.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Blessings::Test {
namespace {

using Data::BlessChestProto;
using Message::BlessChestMsg;

// Tests blessing chests on three levels: single requests, records handed straight to
// SetLocalChestData, and the whole screen driven by button presses. A chest lives in two places,
// the server's stored character and the client's list in UserData, and several tests change one of
// them after sign-in so that the reply has to settle the difference. On the screen, OpenScreen
// must come first; Touch then presses a card, waits for the reply and lets the animation run
// before anything is read. Requests and the screen address a reward by its position in the chest,
// not by item id.
constexpr std::uint32_t kSampleChest = 7;
constexpr int kGemCard = 0;       // 102001 x2: 2.5 x 2 = 5 coins
constexpr int kPieceCard = 1;     // 700011, a blessing piece
constexpr int kArtifactCard = 4;  // 3001: no item row, no price

class BlessChestTest : public BlessFixture {
protected:
    void SetUp() override {
        BlessFixture::SetUp();
        tables.LoadSample<Config::EncounterTable>();
    }

    // The result points into `r`. With a temporary such as Stored() it is valid only to the end of
    // that statement; to keep it longer, hold the record in a variable first. Null when the id is
    // not there.
    static const BlessChestProto* StoredChest(const CharacterDataProto& r, std::uint32_t id) {
        for (const auto& chest : r.blesschests())
            if (chest.id() == id)
                return &chest;
        return nullptr;
    }
    static BlessChestProto* StoredChestMut(CharacterDataProto& r) {
        for (auto& chest : *r.mutable_blesschests())
            if (chest.id() == kSampleChest)
                return &chest;
        ADD_FAILURE() << "no sample chest";
        // ADD_FAILURE marks the test failed but does not stop it, and googletest's fatal checks
        // cannot be used in a function that returns a value, so a chest still has to be returned.
        return r.add_blesschests();
    }
    static void AddChest(CharacterDataProto& r, std::uint32_t id, int cards, bool isShow = false,
                         std::uint32_t card = 102001) {
        auto* chest = r.add_blesschests();
        chest->set_id(id);
        chest->set_isshow(isShow);
        for (int i = 0; i < cards; ++i) {
            auto* reward = chest->add_rewards();
            reward->set_id(card);
            // Counts differ by position: five cards give 1 to 5 of the same item. The got flags
            // stay unset, so no card counts as taken.
            reward->set_count(i + 1);
        }
    }
    // `got` sets both the flags and the number of rewards: {true, true} makes two taken rewards,
    // {false} one untaken.
    static BlessChestProto Record(std::uint32_t id, bool isShow, std::vector<bool> got) {
        BlessChestProto chest;
        chest.set_id(id);
        chest.set_isshow(isShow);
        for (bool g : got) {
            auto* reward = chest.add_rewards();
            reward->set_id(102001);
            reward->set_count(1);
            reward->set_got(g);
        }
        return chest;
    }
    static std::shared_ptr<Data::BlessChestData> Held(std::uint32_t id) {
        return UserData::Instance().GetBlessChest(id);
    }
    // False also when the chest is not held at all, so a false result alone does not show that the
    // chest is there. `card` must be a position the chest has.
    static bool Got(std::uint32_t chest, int card) {
        const auto held = Held(chest);
        return held && held->Rewards()[static_cast<std::size_t>(card)]->Got()->Value();
    }
    // Empty when no reply came in time; a refusal is a reply with success false, so tests check
    // the two separately.
    std::optional<BlessChestMsg> OpenChest(std::uint32_t chest, int index) {
        return Await(ShowBlessChest(*rest, chest, index));
    }

    // Opens the screen and steps past the opening and the dealing.
    BlessChestMenu* OpenScreen() {
        auto* menu = Open<BlessChestMenu>(Main, BlessChestMenu::MenuName);
        screen = menu;
        StepSeconds(3.0f);
        // Read again through the weak reference, as a screen without a chest closes during the
        // three seconds and the raw `menu` might no longer be valid.
        return screen.Get();
    }
    static BlessRewardBox* CardOf(const BlessChestMenu* menu, int i) { return menu->Card(i); }
    // The count of open requests is also 0 when the press sent nothing, so this works for a card
    // already got. A failed ASSERT leaves only this method, not the calling test.
    void Touch(BlessChestMenu* menu, int card) {
        Press(CardOf(menu, card)->BtnShow());
        Settle();
        ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
        StepSeconds(2.0f);
    }
    // Closing may destroy the screen or leave it inactive; either counts.
    bool Closed() const { return !screen || !screen->GetGameObject()->ActiveInHierarchy(); }

    platform::WeakRef<BlessChestMenu> screen;
};

TEST_F(BlessChestTest, OpeningAndBuyingSetCoinsChestAndItemsButNeverGoldOrPages) {
    SignIn();
    UserData& user = UserData::Instance();
    const std::int64_t gold = user.Gold()->Value(), page = user.Page()->Value();
    const std::int64_t coin = user.Coin()->Value();
    // The second card costs 5 coins, so with fewer the purchase below would be refused.
    ASSERT_GE(coin, 5);

    // The first card is free: the chest opens with it.
    const auto opened = OpenChest(kSampleChest, kPieceCard);
    ASSERT_TRUE(opened && opened->success()) << (opened ? opened->message() : "no reply");
    EXPECT_TRUE(Held(kSampleChest)->IsShow()->Value());
    EXPECT_TRUE(Got(kSampleChest, kPieceCard));
    EXPECT_EQ(user.GetItemSafely(700011)->Count()->Value(), 1);
    EXPECT_EQ(user.Coin()->Value(), coin);

    const auto bought = OpenChest(kSampleChest, kGemCard);
    ASSERT_TRUE(bought && bought->success());
    // Only the second opening is paid: 0 + 5, taken alike from the client's coins and the stored
    // ones.
    EXPECT_EQ(user.Coin()->Value(), coin - 5);
    EXPECT_EQ(Stored().coin(), coin - 5);
    EXPECT_TRUE(StoredChest(Stored(), kSampleChest)->rewards(kGemCard).got());
    EXPECT_EQ(user.Gold()->Value(), gold);
    EXPECT_EQ(user.Page()->Value(), page);
    // The chests in the replies merged into the held one instead of being added again.
    EXPECT_EQ(user.BlessChests()->Count(), 1);
}

TEST_F(BlessChestTest, RefusedOpeningsFollowTheChestTheReplyCarries) {
    SignIn([](CharacterDataProto& r) {
        StoredChestMut(r)->set_isshow(true);
        StoredChestMut(r)->mutable_rewards(kGemCard)->set_got(true);
    });
    UserData& user = UserData::Instance();
    // The client forgot the card it got: the refusal's chest marks it again.
    Held(kSampleChest)->Rewards()[kGemCard]->Got()->SetValue(false);
    // The stored card is already got, so the server refuses. The chest in its reply is applied
    // although success is false.
    const auto refused = OpenChest(kSampleChest, kGemCard);
    ASSERT_TRUE(refused && !refused->success());
    EXPECT_TRUE(Got(kSampleChest, kGemCard));

    // A chest the client does not hold is added from the reply.
    user.BlessChests()->Remove(Held(kSampleChest));
    // Checks only that a reply arrived; it is a refusal again, as nothing changed on the server.
    ASSERT_TRUE(OpenChest(kSampleChest, kGemCard));
    ASSERT_TRUE(Held(kSampleChest));
    EXPECT_EQ(user.BlessChests()->Count(), 1);

    // Without a chest in the reply nothing changes.
    const auto none = OpenChest(99, 0);
    ASSERT_TRUE(none && !none->has_targetchest());
    EXPECT_EQ(user.BlessChests()->Count(), 1);
    EXPECT_FALSE(Held(99));
}

TEST_F(BlessChestTest, RemovalDropsTheChestEvenWhenRefused) {
    SignIn();
    UserData& user = UserData::Instance();
    // The server no longer holds it: refused, the client drops it all the same.
    CharacterDataProto stored = Stored();
    stored.clear_blesschests();
    // Changed after sign-in, so the client still holds the chest the server has lost.
    server.State().SetCharacterData(characterId, stored.SerializeAsString());
    RemoveChest(*rest, kSampleChest);
    EXPECT_TRUE(Arrived([&] { return user.BlessChests()->Count() == 0; }));
    // An id not held changes nothing.
    const BlessChestProto again = Record(kSampleChest, false, {false});
    // Put straight into the client's list, so there is a chest that a removal by the wrong id
    // could drop.
    user.BlessChests()->Add(Data::Proto2Local<Data::BlessChestData>(&again));
    RemoveChest(*rest, 42);
    // The list is expected to stay as it is and gives nothing to wait for, so the test waits for
    // the second answer to this path.
    ASSERT_TRUE(Answered("/BlessChest/Remove", 2));
    EXPECT_EQ(user.BlessChests()->Count(), 1);
}

TEST_F(BlessChestTest, AppliedRecordsMergeIntoHeldChestsAndQueueNewOnes) {
    SignIn([](CharacterDataProto& r) { r.clear_blesschests(); });
    UserData& user = UserData::Instance();
    // The same record twice: the second copy has to find the held chest 3 and update it, leaving
    // one entry.
    for (int copy = 0; copy < 2; ++copy)
        Data::StoreAppliers::SetLocalChestData(Record(3, true, {true, true}), false);
    ASSERT_EQ(user.BlessChests()->Count(), 1);
    EXPECT_TRUE(Got(3, 1));

    struct Case {
        const char* name;
        BlessChestProto record;
        bool toQueue;
        int listed;
        std::size_t queued;
    };
    // The cases share one sign-in and build on each other, so their order matters and the numbers
    // are running totals: the list goes 1, 1, 1, 2 and the queue 0, 1, 2, 2.
    const Case cases[] = {
        // Flags go back to false; a shorter record sets the positions it has.
        {"flags cleared", Record(3, false, {false}), false, 1, 0},
        {"new, queued", Record(4, false, {false}), true, 1, 1},
        // A chest still in the queue is not held: another copy goes where the flag says.
        {"queued again", Record(4, false, {false}), true, 1, 2},
        {"queued, listed", Record(4, false, {false}), false, 2, 2},
    };
    for (const Case& c : cases) {
        Data::StoreAppliers::SetLocalChestData(c.record, c.toQueue);
        EXPECT_EQ(user.BlessChests()->Count(), c.listed) << c.name;
        EXPECT_EQ(user.ChestQueue().size(), c.queued) << c.name;
    }
    EXPECT_FALSE(Held(3)->IsShow()->Value());
    EXPECT_FALSE(Got(3, 0));
    // Chest 3 began as {true, true}; the record {false} cleared position 0 and left position 1
    // alone.
    EXPECT_TRUE(Got(3, 1));
}

TEST_F(BlessChestTest, ScreenOpensByACardBuysAnotherAndConfirmRemoves) {
    SignIn();
    UserData& user = UserData::Instance();
    const std::int64_t coin = user.Coin()->Value();
    BlessChestMenu* menu = OpenScreen();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ShowedChest()->ID(), kSampleChest);
    EXPECT_FALSE(Shown(Of(menu, menu->_btnConfirm)));
    EXPECT_TRUE(Shown(Of(menu, menu->_clickCardHintGo)));
    for (int i = 0; i < menu->BoundCards(); ++i) {
        EXPECT_TRUE(Shown(CardOf(menu, i))) << i;
        EXPECT_TRUE(CardOf(menu, i)->BtnShow()->IsEnabled()) << i;
    }
    // The shown price is the price paid; the artifact card is priced as every chest reward.
    EXPECT_EQ(Text(Of(CardOf(menu, kGemCard), CardOf(menu, kGemCard)->_costLabel)), "5");
    EXPECT_EQ(Text(Of(CardOf(menu, kArtifactCard), CardOf(menu, kArtifactCard)->_costLabel)), "10");

    // Face down, the reward does not show through.
    EXPECT_FALSE(Shown(CardOf(menu, 3)->Name->GetGameObject()));

    // The first card is free, so coins stay at `coin`, and it turns the other cards too: card 3
    // was never touched but shows its reward.
    Touch(menu, 2);
    EXPECT_EQ(menu->getMenuState({}), BlessChestMenu::StateTouched);
    EXPECT_TRUE(Shown(CardOf(menu, 3)->Name->GetGameObject()));
    EXPECT_TRUE(StoredChest(Stored(), kSampleChest)->isshow());
    EXPECT_TRUE(StoredChest(Stored(), kSampleChest)->rewards(2).got());
    EXPECT_TRUE(Shown(Of(menu, menu->_btnConfirm)));
    EXPECT_TRUE(Shown(Of(menu, menu->_buyCardHintGo)));
    EXPECT_FALSE(Shown(Of(CardOf(menu, 3), CardOf(menu, 3)->_cardBackground)));  // revealed
    EXPECT_EQ(user.Coin()->Value(), coin);

    Touch(menu, kGemCard);
    EXPECT_TRUE(StoredChest(Stored(), kSampleChest)->rewards(kGemCard).got());
    EXPECT_EQ(Stored().coin(), coin - 5);
    EXPECT_FALSE(Shown(Of(CardOf(menu, kGemCard), CardOf(menu, kGemCard)->_buyCardGo)));
    // A got card sends nothing; the artifact card is bought.
    const std::size_t sent = Requests("/BlessChest/Open");
    Touch(menu, kGemCard);
    // Touch succeeds with or without a request, so the count of sent ones is what tells the
    // difference.
    EXPECT_EQ(Requests("/BlessChest/Open"), sent);
    Touch(menu, kArtifactCard);
    EXPECT_EQ(Requests("/BlessChest/Open"), sent + 1);

    Press(Of(menu, menu->_btnConfirm));
    ASSERT_TRUE(Arrived([&] { return user.BlessChests()->Count() == 0; }));
    StepSeconds(1.0f);
    EXPECT_EQ(StoredChest(Stored(), kSampleChest), nullptr);
    EXPECT_EQ(user.BlessChests()->Count(), 0);
    EXPECT_TRUE(Closed());
}

TEST_F(BlessChestTest, TheFirstCardChestOpensWithCardZeroWhereTheTouchWas) {
    SignIn([](CharacterDataProto& r) {
        r.clear_blesschests();
        AddChest(r, 9, 5);
        AddChest(r, 1, 5);
    });
    BlessChestMenu* menu = OpenScreen();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ShowedChest()->ID(), 1u);  // the lowest id, whatever the order
    // Both positions are copied before the touch, because it swaps the two cards.
    const platform::Vector3 touchedAt =
        CardOf(menu, 3)->GetGameObject()->GetTransform()->Position();
    const platform::Vector3 firstAt = CardOf(menu, 0)->GetGameObject()->GetTransform()->Position();
    Touch(menu, 3);
    // Kept in a variable because `stored` points into it.
    const CharacterDataProto record = Stored();
    const BlessChestProto* stored = StoredChest(record, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->rewards(0).got());
    EXPECT_FALSE(stored->rewards(3).got());
    EXPECT_EQ(CardOf(menu, 0)->GetGameObject()->GetTransform()->Position(), touchedAt);
    EXPECT_EQ(CardOf(menu, 3)->GetGameObject()->GetTransform()->Position(), firstAt);
}

TEST_F(BlessChestTest, AnOpenedChestReopensFaceUpAndAHiddenPieceShowsOnlyWhenGot) {
    SignIn([](CharacterDataProto& r) {
        StoredChestMut(r)->set_isshow(true);
        StoredChestMut(r)->mutable_rewards(kGemCard)->set_got(true);
    });
    BlessChestMenu* menu = OpenScreen();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(Of(menu, menu->_btnConfirm)));
    for (int i = 0; i < menu->BoundCards(); ++i) {
        const BlessRewardBox* card = CardOf(menu, i);
        EXPECT_FALSE(Shown(Of(card, card->_cardBackground))) << i;
        // With the gem card got, position 0 shows no buy mark while the other cards do.
        EXPECT_EQ(Shown(Of(card, card->_buyCardGo)), i != kGemCard) << i;
    }
    BlessRewardBox* piece = CardOf(menu, kPieceCard);
    EXPECT_EQ(piece->Icon->SpriteName(), "bless_unknown");
    EXPECT_EQ(piece->QualityFrame->SpriteName(), "0_1");
    EXPECT_EQ(Text(piece->Name),
              UI::TranslationManager::GetTransResultById(BlessRewardBox::HiddenPieceText));
    EXPECT_TRUE(Shown(Of(piece, piece->_effectBless)));

    // Bought: appraised, the real piece shows.
    Touch(menu, kPieceCard);
    EXPECT_TRUE(Got(kSampleChest, kPieceCard));
    EXPECT_NE(piece->Icon->SpriteName(), "bless_unknown");
    EXPECT_NE(Text(piece->Name),
              UI::TranslationManager::GetTransResultById(BlessRewardBox::HiddenPieceText));
}

TEST_F(BlessChestTest, RepliesWithoutAChestCloseTheScreen) {
    struct Case {
        const char* name;
        bool opened;
        std::int32_t text;
    };
    // The isShow flag stored at sign-in selects the path: false makes the touch a first opening,
    // true makes it a purchase, and each has its own text.
    for (const Case& c : {Case{"first touch", false, BlessChestMenu::OpenedBeforeText},
                          Case{"purchase", true, BlessChestMenu::ChestGoneText}}) {
        SignIn([&](CharacterDataProto& r) {
            r.clear_blesschests();
            AddChest(r, kSampleChest, 5, c.opened);
        });
        BlessChestMenu* menu = OpenScreen();
        ASSERT_NE(menu, nullptr) << c.name;
        // The server has dropped the chest: its refusal carries none.
        CharacterDataProto stored = Stored();
        stored.clear_blesschests();
        server.State().SetCharacterData(characterId, stored.SerializeAsString());
        // The earlier case leaves its bar behind, and back() below must be the one from this
        // touch.
        bless->bars.clear();
        Touch(menu, kGemCard);
        ASSERT_FALSE(bless->bars.empty()) << c.name;
        EXPECT_EQ(bless->bars.back(), UI::TranslationManager::GetTransResultById(c.text)) << c.name;
        StepSeconds(1.0f);
        EXPECT_TRUE(Closed()) << c.name;
        EXPECT_TRUE(Held(kSampleChest)) << c.name;  // the client keeps it until removed
    }
}

TEST_F(BlessChestTest, WithoutAChestTheScreenClosesAtOnceAndSendsNothing) {
    SignIn([](CharacterDataProto& r) { r.clear_blesschests(); });
    // The returned pointer is ignored, since it may be null by now; Closed looks at `screen`
    // instead.
    OpenScreen();
    StepSeconds(1.0f);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Requests("/BlessChest/"), 0u);
}

}  // namespace
}  // namespace Orvex::Blessings::Test
