// The gear replies applied through their rules into the player store: the bag, the worn slots and
// fashions, the smithy, vault and god words, blessing chests and slots, supporters, surplus copies,
// supporter artifacts and the team.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "SinkFixture.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/SupportTable.h"
#include "data/gear/TavernReplyRules.h"
#include "data/modes/ISearchMapStateSink.h"
#include "state/sinks/StoreSinks.h"
#include "support/TableRows.h"

namespace Orvex::Data::SinkTest {
namespace {

using Op = TavernReplyRules::Operation;

class GearSinksTest : public SinkFixture {
protected:
    // A piece with nothing but its id; the rules tested here find pieces by id.
    static std::shared_ptr<EquipData> EquipPiece(std::uint32_t id) {
        auto piece = std::make_shared<EquipData>();
        piece->SetID(id);
        return piece;
    }
};

TEST_F(GearSinksTest, MeltWearAndFashionWriteTheBagTheSlotsAndTheTotals) {
    UserData& user = UserData::Instance();
    for (std::uint32_t id : {1u, 2u, 3u})
        user.Equips()->Add(EquipPiece(id));
    // The bag shares its records with Equips. Piece 3 is left out of it and placed in slot 3,
    // which is what protects it from the melt below.
    user.EquipsInBag() = {(*user.Equips())[0], (*user.Equips())[1]};  // piece 3 is worn
    user.Equip(3)->SetValue((*user.Equips())[2]);

    // The reply names 1 and 3: piece 1 is in the bag and goes, piece 3 is worn and stays, and the
    // generated 9 is appended.
    ASSERT_TRUE(EquipReplyRules::ApplyMeltJson(
        R"({"Success":true,"DelectedEquips":[1,3],"GeneratedEquips":[{"ID":9,"EID":101}],
            "Items":[{"ID":100004,"Count":"70"}],"MeltCount":4})",
        StoreSinks::Equip()));
    EXPECT_EQ(EquipIds(), (std::vector<std::uint32_t>{2, 3, 9}));  // a worn piece is never melted
    EXPECT_EQ(user.GetItemCount(100004), 70);
    EXPECT_EQ(user.GetMeltCount(), 4);
    // A reply without Success returns false and changes nothing, so piece 2 is still there.
    EXPECT_FALSE(EquipReplyRules::ApplyMeltJson(R"({"Message":"no","DelectedEquips":[2]})",
                                                StoreSinks::Equip()));
    EXPECT_EQ(EquipIds().size(), 3u);
    ASSERT_TRUE(EquipReplyRules::ApplyGemJson(
        R"({"Success":true,"Melting":"40","Gems":[{"ID":102002,"Count":"1"}]})",
        StoreSinks::ItemCounts()));
    // Melting carries the new total, not a gain: 70 becomes 40, not 110.
    EXPECT_EQ(user.GetItemCount(100004), 40);
    EXPECT_EQ(user.GetItemCount(102002), 1);

    // Slot 1 wears the bag's record itself; an unknown or 0 id leaves an empty record.
    ASSERT_TRUE(EquipReplyRules::ApplyEquipJson(R"({"Success":true,"Equip1":9,"Equip2":42})",
                                                StoreSinks::Equip()));
    // Compared by pointer: the slot and Equips share one record, so a change to the piece shows in
    // both places.
    EXPECT_EQ(user.Equip(1)->Value(), (*user.Equips())[2]);
    // Slot 2 was sent the unknown id 42 and slot 3 is absent from the reply, which reads as 0 and
    // takes off the piece it wore. Both end with a record of ID 0 rather than null.
    for (int slot : {2, 3}) {
        ASSERT_TRUE(user.Equip(slot)->Value()) << slot;
        EXPECT_EQ(user.Equip(slot)->Value()->ID(), 0u) << slot;
    }

    user.Diamond()->SetValue(80);
    // The reply does not mention the paid share; it is cut from 60 to 50 because the new balance
    // is 50.
    user.ValuableDiamond()->SetValue(60);
    ASSERT_TRUE(EquipReplyRules::ApplyFashionJson(
        R"({"Success":true,"Diamond":"50","DiamondConsume":"30","Fashions":[{"ID":3}]})",
        StoreSinks::Equip()));
    EXPECT_EQ(user.Diamond()->Value(), 50);
    EXPECT_EQ(user.ValuableDiamond()->Value(), 50);  // the paid share never exceeds the balance
    EXPECT_EQ(user.DiamondConsume()->Value(), 30);
    ASSERT_EQ(user.Fashions().size(), 1u);
    EXPECT_EQ(user.Fashions()[0]->ID(), 3u);
}

TEST_F(GearSinksTest, SmithyVaultAndGodWordsKeepTheHeldRecords) {
    UserData& user = UserData::Instance();
    user.Artifacts()->Add(Artifact(1, 1));
    // Keeps the record from before the reply, to show later that the vault updates it in place
    // instead of putting a new one there.
    const auto firstArtifact = (*user.Artifacts())[0];
    auto word = std::make_shared<GodWordData>();
    word->SetId(3);
    user.GodWords()->Add(word);
    std::vector<std::uint32_t> levels;
    // Watching the held god word proves the merge: the level 2 reaches this subscriber only if the
    // reply writes into the same record.
    auto heard = word->Level()->Subscribe([&](std::uint32_t l) { levels.push_back(l); });

    ASSERT_TRUE(ArtifactReplyRules::ApplyGodWordJson(
        R"({"Success":true,"TargetGodWord":{"Id":3,"Eid":6,"Inserted2":true,"Level":2},
            "Items":[{"ID":500101,"Count":"2"}]})",
        StoreSinks::Artifact()));
    ASSERT_EQ(user.GodWords()->Count(), 1);
    EXPECT_EQ(user.GetGodWord(3), word);
    EXPECT_EQ(levels, (std::vector<std::uint32_t>{1, 2}));  // a new god word is at level 1
    EXPECT_TRUE(word->Inserted2()->Value());
    EXPECT_EQ(user.GetItemCount(500101), 2);

    ASSERT_TRUE(ArtifactReplyRules::ApplyVaultJson(
        R"({"Success":true,"Artifacts":[{"ID":1,"Level":3},{"ID":2,"Level":1}],
            "EquipedArtifact":2})",
        StoreSinks::Artifact()));
    ASSERT_EQ(user.Artifacts()->Count(), 2);
    // Artifact 1 is held, so its record stays and rises from level 1 to 3; 2 is new and is
    // appended, and the worn artifact then points at that vault record.
    EXPECT_EQ((*user.Artifacts())[0], firstArtifact);
    EXPECT_EQ(firstArtifact->Level()->Value(), 3u);
    EXPECT_EQ(user.Artifact()->Value(), (*user.Artifacts())[1]);

    using Build = ArtifactReplyRules::BuildOperation;
    // The two replies run in order against the same store, and the second depends on the first:
    // piece 7 is created with EID 70, then updated by a reply that says 99.
    const struct {
        const char* reply;
        std::uint32_t level;
        bool locked;
    } finishes[] = {
        {R"({"Success":true,"ArtifactBuild":{"EID":70,"BuildTime":5},
             "SupporterArtifact":{"ID":7,"EID":70,"Level":1,"IsNew":true}})",
         1, false},
        {R"({"Success":true,"ArtifactBuild":{"EID":71},
             "SupporterArtifact":{"ID":7,"EID":99,"Level":2,"Locked":true}})",
         2, true},  // the piece held takes level and lock only
    };
    for (const auto& f : finishes) {
        ASSERT_TRUE(ArtifactReplyRules::ApplyBuildArtifactJson(Build::Finish, f.reply,
                                                               StoreSinks::Artifact()));
        ASSERT_EQ(user.SupporterArtifacts()->Count(), 1);
        const auto& piece = (*user.SupporterArtifacts())[0];
        EXPECT_EQ(piece->Level()->Value(), f.level);
        EXPECT_EQ(piece->Locked()->Value(), f.locked);
        // Still 70 after the second reply, since a held piece does not take a new EID.
        EXPECT_EQ(piece->EID(), 70u);
    }
    // Each successful finish adds one.
    EXPECT_EQ(user.ArtifactBuildCount(), 2);
    ASSERT_TRUE(user.ArtifactBuild()->Value());
    // The build itself is replaced by the latest reply, unlike the piece it produced.
    EXPECT_EQ(user.ArtifactBuild()->Value()->eid(), 71u);
    heard.Dispose();
}

TEST_F(GearSinksTest, ChestsMergeTheirFlagsInPlaceAndSlotsTakeTheWholeState) {
    UserData& user = UserData::Instance();
    const std::string chest = R"({"ID":8,"Rewards":[{"ID":100000},{"ID":100001,"Count":"5"}]})";
    ASSERT_TRUE(BlessReplyRules::ApplyBlessChestJson(
        R"({"Success":true,"TargetChest":)" + chest +
            R"(,"Diamond":"-1","Coin":"40","Reward":{"ID":104005,"Count":"5"},
            "RewardArtifact":{"ID":4,"EID":40,"Level":1}})",
        StoreSinks::Bless()));
    // Held on to through the following replies, so that each merge can be checked on this one
    // record.
    const auto held = user.GetBlessChest(8);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->Rewards().size(), 2u);
    EXPECT_EQ(held->Rewards()[1]->Count(), 5);
    EXPECT_EQ(user.Coin()->Value(), 40);
    EXPECT_EQ(user.GetItemCount(104005), 5);
    EXPECT_EQ(user.SupporterArtifacts()->Count(), 1);

    // Refused, yet the chest it carries is merged: flags only, on the same records.
    bool shown = false;
    auto watch = held->IsShow()->Subscribe([&](bool v) { shown = v; });
    // Rewards are matched by position, not by id. The second entry sends ID 5 and Count 9, but
    // only its Got flag is taken and the held 100001 stays; the third has no held partner and is
    // dropped.
    EXPECT_FALSE(BlessReplyRules::ApplyBlessChestJson(
        R"({"Message":"no","TargetChest":{"ID":8,"IsShow":true,
            "Rewards":[{"ID":100000,"Got":true},{"ID":5,"Count":"9","Got":true},{"ID":6}]}})",
        StoreSinks::Bless()));
    EXPECT_EQ(user.BlessChests()->Count(), 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(held->Rewards()[0]->Got()->Value());
    EXPECT_TRUE(held->Rewards()[1]->Got()->Value());
    EXPECT_EQ(held->Rewards()[1]->ID(), 100001u);
    EXPECT_EQ(held->Rewards().size(), 2u);
    watch.Dispose();

    // A new chest of a tile battle waits in the queue; a held one is merged there too.
    StoreSinks::SearchMap().ReceiveBlessChest(
        SchemaCodec::ParseJson<BlessChestProto>(R"({"ID":9})"), true);
    // The second argument asks for queueing, yet chest 8 is already held, so it is merged and its
    // IsShow goes back to false; the queue holds just 9.
    StoreSinks::SearchMap().ReceiveBlessChest(
        SchemaCodec::ParseJson<BlessChestProto>(R"({"ID":8,"IsShow":false})"), true);
    ASSERT_EQ(user.ChestQueue().size(), 1u);
    EXPECT_EQ(user.ChestQueue()[0]->ID(), 9u);
    EXPECT_FALSE(held->IsShow()->Value());
    // Removal goes by id. The count falls to 0 because the queued chest 9 was not added to
    // BlessChests.
    BlessReplyRules::ApplyBlessChestRemove(8, StoreSinks::Bless());
    EXPECT_EQ(user.BlessChests()->Count(), 0);

    using Bless = BlessReplyRules::BlessOperation;
    // Slot 2 is filled first to show that the reply replaces the whole set: it names suit 1 alone,
    // so the 7 in slot 2 becomes 0.
    user.BlessSuit(2)->SetValue(7);
    ASSERT_TRUE(BlessReplyRules::ApplyBlessJson(
        Bless::EquipBless,
        R"({"Success":true,"BlessSocket":5,"BlessSuit1":9,"Items":[{"ID":700101,"Count":"0"}]})",
        StoreSinks::Bless()));
    EXPECT_EQ(user.BlessSocket()->Value(), 5);
    EXPECT_EQ(user.GetBlessSuits(), (std::array<std::uint32_t, 8>{9, 0, 0, 0, 0, 0, 0, 0}));
    ModelFixture::AddItem(user, 700102, 4);
    ASSERT_TRUE(BlessReplyRules::ApplyBlessJson(
        Bless::GrowthTaskComplete, R"({"Success":true,"Items":[{"ID":700102,"Count":"3"}]})",
        StoreSinks::Bless()));
    // 4 held plus 3 gained.
    EXPECT_EQ(user.GetItemCount(700102), 7);  // gains are added
}

TEST_F(GearSinksTest, SupportersSurplusArtifactsAndTheTeam) {
    UserData& user = UserData::Instance();
    auto held = Supporter(1002, 3);
    // Three passives, so that the replies below can be one shorter and one longer than the held
    // list.
    held->PassiveSkills()->Add(5001);
    held->PassiveSkills()->Add(5002);
    held->PassiveSkills()->Add(5003);
    user.Supporters()->Add(held);
    for (const auto& [id, count] : {std::pair{1001u, 3}, {1003u, 1}, {1004u, 2}}) {
        auto copy = std::make_shared<SuperfluousSupporterData>();
        copy->SetID(id);
        copy->Count()->SetValue(count);
        user.SuperfluousSupporters()->Add(copy);
    }
    user.SupporterArtifacts()->Add(Piece(20, 200, 1));

    // The passive list: shorter replies keep the held extra entries, longer ones append.
    const struct {
        const char* passives;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"[6001]", {6001, 5002, 5003}},
        {"[6001,6002,6003,6004]", {6001, 6002, 6003, 6004}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TavernReplyRules::ApplyJson(
            Op::Upgrade,
            std::string(R"({"Success":true,"Supporter":{"ID":1002,"Level":4,"Exp":30,
                "SupporterArtifact":20,"SupporterArtifact2":99,"PassiveSkills":)") +
                c.passives + R"(},"Item":[{"ID":105001,"Count":"0"}]})",
            StoreSinks::Tavern()));
        // The upgrade writes into the held supporter, so the team and other holders of this
        // pointer see it too.
        EXPECT_EQ(user.GetSupporter(1002), held);
        const std::vector<std::uint32_t> passives(held->PassiveSkills()->begin(),
                                                  held->PassiveSkills()->end());
        EXPECT_EQ(passives, c.expected) << c.passives;
    }
    EXPECT_EQ(held->Level()->Value(), 4u);
    // The reply names the piece by its id, 20, and the supporter is given the owned record itself.
    EXPECT_EQ(held->SupporterArtifact()->Value(), (*user.SupporterArtifacts())[0]);
    EXPECT_FALSE(held->SupporterArtifact2()->Value());  // not owned

    // A sale lists the whole surplus stock: the others stay at 0.
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::SellSupporter, R"({"Success":true,"SuperfluousSupporters":[{"ID":1001,"Count":1}]})",
        StoreSinks::Tavern()));
    // The entries of 1003 and 1004 remain in the list with a count of 0, so its size does not
    // change.
    EXPECT_EQ(user.SuperfluousSupporters()->Count(), 3);
    EXPECT_EQ(user.GetSuperfluousSupporterCount(1001), 1);
    EXPECT_EQ(user.GetSuperfluousSupporterCount(1003), 0);
    EXPECT_EQ(user.GetSuperfluousSupporterCount(1004), 0);

    // A new supporter joins with its rank; the team, refused, still takes the reply's line-up.
    EXPECT_FALSE(TavernReplyRules::ApplyJson(
        Op::SetTeam,
        R"({"Message":"busy","Supporters":[{"ID":11,"Exp":250}],"Supporter1":11,"Supporter2":77,
            "Supporter3":1002,"AssistSupporter2":1002})",
        StoreSinks::Tavern()));
    ASSERT_TRUE(user.GetSupporter(11));
    // The reply sends no rank; it is looked up from the total experience of 250.
    EXPECT_EQ(user.GetSupporter(11)->Rank()->Value(), tables->GetRankByTotalExp(4, 250));
    // Supporter 11 arrives in the same reply that puts it in the team, so new supporters must be
    // added before the line-up is resolved; the other way round this place would be empty.
    EXPECT_EQ(user.Supporter(1)->Value(), user.GetSupporter(11));
    // 77 is not held, so the place is left empty.
    EXPECT_FALSE(user.Supporter(2)->Value());
    EXPECT_EQ(user.Supporter(3)->Value(), held);
    // 1002 is in the team and among the assistants at once, and both places share the held record.
    EXPECT_EQ(user.AssistSupporter(2)->Value(), held);

    // 20 is removed although a supporter still refers to it; 21 is not owned and is passed over
    // without failing the reply.
    ASSERT_TRUE(TavernReplyRules::ApplyJson(Op::SellSupporterArtifact,
                                            R"({"Success":true,"SoldSupporterArtifacts":[20,21]})",
                                            StoreSinks::Tavern()));
    EXPECT_EQ(user.SupporterArtifacts()->Count(), 0);
}

TEST_F(GearSinksTest, APendingInheritanceIsHeardByTheSupportersWatchers) {
    UserData& user = UserData::Instance();
    auto held = Supporter(1002, 3);
    held->PassiveSkills()->Add(5001);
    user.Supporters()->Add(held);
    std::vector<std::uint32_t> offered, material;
    std::vector<std::int32_t> index, extra;
    // Each subscription replays the current value first, which is the leading 0 in all four lists.
    auto a = held->TargetSkill()->Subscribe([&](std::uint32_t v) { offered.push_back(v); });
    auto b = held->TargetSupporter()->Subscribe([&](std::uint32_t v) { material.push_back(v); });
    auto c = held->TargetIndex()->Subscribe([&](std::int32_t v) { index.push_back(v); });
    auto d = held->ExtraSkillCount()->Subscribe([&](std::int32_t v) { extra.push_back(v); });

    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::Inherit,
        R"({"Success":true,"Supporter":{"ID":1002,"TargetSkill":6001,"TargetSupporter":1001,
            "TargetIndex":0,"ExtraSkillCount":1}})",
        StoreSinks::Tavern()));
    // The confirming reply leaves out the pending fields, and absent numbers read as 0; that is
    // what clears the offer.
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::ConfirmInherit, R"({"Success":true,"Supporter":{"ID":1002,"PassiveSkills":[6001]}})",
        StoreSinks::Tavern()));
    // 0 on replay, 6001 when offered, 0 when confirmed.
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{0, 6001, 0}));
    EXPECT_EQ(material, (std::vector<std::uint32_t>{0, 1001, 0}));
    EXPECT_EQ(index, (std::vector<std::int32_t>{0}));  // unchanged values are not heard again
    EXPECT_EQ(extra, (std::vector<std::int32_t>{0, 1, 0}));
    // The handlers write into local vectors while the supporter lives on in the shared store, so
    // they are removed before the vectors go away.
    for (auto* s : {&a, &b, &c, &d})
        s->Dispose();
}

TEST_F(GearSinksTest, AnActivatedGodWordIsBoundToItsSupporter) {
    TestSupport::TableRows rows;
    // Among the tests of this fixture, this one alone loads support rows, which the god word
    // activation reads.
    rows.LoadSample<Config::SupportTable>();
    UserData& user = UserData::Instance();
    const auto held = Supporter(1002);
    user.Supporters()->Add(held);
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::ActiveSupporterGodWord,
        R"({"Success":true,"Supporter":{"ID":1002,"Level":1,"GodWordId":31}})",
        StoreSinks::Tavern()));
    // Word 31 was not held before; the activation adds it to the player's god words.
    const auto word = user.GetGodWord(31);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->Level()->Value(), 1u);
    // The supporter holds the god word record itself, not its number, so a later level change is
    // seen from both sides.
    EXPECT_EQ(held->GodWordId()->Value(), word);
}

}  // namespace
}  // namespace Orvex::Data::SinkTest
