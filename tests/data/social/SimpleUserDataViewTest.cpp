// The player summary as character data: the supporter search order, equipment and gem look-ups, the
// blessing id, the fixed answers and the summary's wire form.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/IArtifactData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/social/SimpleUserDataView.h"

namespace Orvex::Data {
namespace {

// Each test fills a player summary record and asks a view over it, which reads the record at the
// time of the call and so sees later changes. Answers that need game tables, such as ranks, gem
// levels and artifact thresholds, go through a globally installed table object, replaced here by
// one with simple arithmetic. It is installed before each view test and removed afterwards. The
// last test uses no view and checks the serialized bytes of the record.
constexpr std::uint32_t kGem5 = 405, kGem2 = 402;

// Gems 405 (level 5) and 402 (level 2); every artifact's extra attribute from level 3; ranks are
// quality x 100 + exp.
class Tables final : public CharacterDataTables {
public:
    // The given level is included: 2 returns both gems, 3 only the level 5 gem, and 6 none. Level
    // 0 is cut off first, since the comparisons below would otherwise admit both gems.
    std::vector<std::uint32_t> GetGemsIdBeyondLevel(std::uint32_t level) const override {
        if (level == 0)
            return {};
        std::vector<std::uint32_t> ids;
        if (level <= 5)
            ids.push_back(kGem5);
        if (level <= 2)
            ids.push_back(kGem2);
        return ids;
    }
    std::uint32_t ArtifactAddBuffLevel(std::uint32_t) const override { return 3; }
    // The last digit of the id serves as the quality, so supporter 1003 has quality 3.
    std::uint32_t SupporterQuality(std::uint32_t id) const override { return id % 10; }
    std::uint32_t GetRankByTotalExp(std::uint32_t quality, std::uint32_t exp) const override {
        return quality * 100 + exp;
    }
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t) const override { return {20001}; }
};

class SimpleUserDataViewTest : public ::testing::Test {
protected:
    void SetUp() override { CharacterDataTables::Install(std::make_shared<Tables>()); }
    // The installed tables are global, so they are removed here to keep them out of later tests.
    void TearDown() override { CharacterDataTables::Install(nullptr); }

    // Members are initialized in declaration order, so the summary must stay above the view that
    // is built from it.
    std::shared_ptr<SimpleUserData> summary = std::make_shared<SimpleUserData>();
    SimpleUserDataView view{summary};
};

TEST_F(SimpleUserDataViewTest, ASupporterAnswersFromTheFirstSlotThatHoldsIt) {
    // Supporter 1003 is put both in team slot 2 and in assist slot 0, with different values in
    // each, so every answer shows which slot it came from: level 7 is the team's, level 1 the
    // assist's.
    auto* team2 = summary->mutable_supporterdata2();
    team2->set_id(1003);
    team2->set_level(7);
    team2->set_exp(5);
    team2->set_skilllevel(2);
    team2->add_passiveskills(61);
    summary->mutable_supportartifact22()->set_id(31);
    summary->mutable_supportgodword2()->set_eid(9);
    auto* assist0 = summary->mutable_assistdata0();
    assist0->set_id(1003);
    assist0->set_level(1);
    assist0->set_skilllevel(4);
    summary->mutable_assist0artifact3()->set_id(77);
    summary->mutable_assist0artifact1()->set_id(78);
    summary->mutable_assist0godword()->set_eid(8);
    summary->mutable_assistdata2()->set_id(1004);

    EXPECT_EQ(view.GetSupporterLevelById(1003), 7);
    EXPECT_EQ(view.GetSupporterRankById(1003), 305);  // quality 3 x 100 + exp 5
    EXPECT_EQ(view.GetSupporterSkillLevel(1003), 2u);
    EXPECT_EQ(view.GetSupporterPassive(1003), std::vector<std::uint32_t>{61});
    // The third artifact slot of team position 2 is the field supportartifact22, holding 31; the
    // assist's 77 must not be reached.
    ASSERT_NE(view.GetEquipedSupporterArtifact3(1003), nullptr);
    EXPECT_EQ(view.GetEquipedSupporterArtifact3(1003)->ID(), 31u);
    // Once a slot is chosen, its gaps are not filled from a later one, so the assist's 78 stays
    // unused.
    EXPECT_EQ(view.GetEquipedSupporterArtifact(1003), nullptr);  // team 2's slot 1 is empty
    EXPECT_EQ(view.GetEquipedGodWord(1003)->Eid(), 9u);
    // Positions are kept and empty slots read 0. The two lists are independent, so 1003 appears in
    // both.
    EXPECT_EQ(view.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{0, 1003, 0}));
    EXPECT_EQ(view.GetAssistSupporters(), (std::array<std::uint32_t, 4>{1003, 0, 1004, 0}));

    // Id 0 matches no present supporter; the not-found answers.
    EXPECT_EQ(view.GetSupporterLevelById(0), -1);
    // An unset slot's id also reads 0, so the search has to test for presence and not only compare
    // ids. The answer for a miss depends on the return type: -1, 0, no value or null.
    EXPECT_EQ(view.GetSupporterRankById(0), -1);
    EXPECT_EQ(view.GetSupporterSkillLevel(0), 0u);
    EXPECT_EQ(view.GetSupporterPassive(0), std::nullopt);
    EXPECT_EQ(view.GetEquipedGodWord(0), nullptr);
    EXPECT_EQ(view.GetEquipedGodWord(1004), nullptr);  // held, without a god word
    EXPECT_EQ(view.GetEquipedSupporterArtifact4(0), nullptr);

    // Element views are the summary's own records.
    view.GetEquipedGodWord(1003)->SetEid(12);
    EXPECT_EQ(summary->supportgodword2().eid(), 12u);
}

TEST_F(SimpleUserDataViewTest, EquipmentAndArtifactsAreLookedUpInSlotOrder) {
    // The summary's level is the fallback for the drop level of unknown equipment, so it is set to
    // 4 to be told apart from a real drop level of 0.
    summary->set_level(4);
    auto* first = summary->mutable_equip1();
    first->set_id(11);
    first->set_eid(101);
    first->set_level(3);
    first->set_droplevel(0);
    summary->mutable_equip4()->set_id(14);
    summary->mutable_equip4()->set_droplevel(6);
    EXPECT_EQ(view.GetEquipDropLevel(11), 0u);  // its own 0, not the summary's level
    EXPECT_EQ(view.GetEquipDropLevel(14), 6u);
    EXPECT_EQ(view.GetEquipDropLevel(99), 4u);
    EXPECT_EQ(view.GetEquipLevelById(11), 3u);
    EXPECT_EQ(view.GetEquipLevelById(99), std::nullopt);
    EXPECT_EQ(view.GetEquipEID(11), 101u);
    // Empty slots read as id 0, yet asking for 0 must not match one of them.
    EXPECT_EQ(view.GetEquipEID(0), std::nullopt);
    EXPECT_EQ(view.GetEquips(), (std::array<std::uint32_t, 8>{11, 0, 0, 14, 0, 0, 0, 0}));

    EXPECT_TRUE(view.GetArtifactsWithExtraAttribute().empty());
    // Only the second entry qualifies: id 0 is skipped despite level 9, level 3 just meets the
    // threshold, and levels 2 and 1 fall short.
    for (auto [id, level] : {std::pair{0u, 9u}, {5u, 3u}, {6u, 2u}, {5u, 1u}}) {
        auto* a = summary->add_artifacts();
        a->set_id(id);
        a->set_level(level);
    }
    summary->mutable_artifactdata()->set_id(9);
    EXPECT_EQ(view.GetArtifactsWithExtraAttribute(), std::vector<std::uint32_t>{5});
    EXPECT_EQ(view.GetArtifact(5)->GetLevel(), 3u);  // the first of the two
    EXPECT_EQ(view.GetArtifact(9), nullptr);         // the current one is not searched
    EXPECT_EQ(view.GetCurrentArtifact()->GetId(), 9u);
    // The plain list is unfiltered and keeps the entry with id 0 and the repeated id 5.
    EXPECT_EQ(view.GetArtifacts().size(), 4u);

    summary->mutable_skill2()->set_id(502);
    summary->mutable_skill3()->set_id(503);
    // Unset skill slots are left out instead of returned as gaps, so the skill in slot 2 comes
    // first.
    const auto skills = view.GetEquipSkills();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0]->GetId(), 502u);
}

TEST_F(SimpleUserDataViewTest, TheBlessingIdFollowsTheLevels) {
    // From level 2 on, the results fit (level - 2) x 3 + internal level: 5 and 2 give 9 + 2 = 11,
    // while 2 and 3 give the same 3 as 3 and 0. Level 1 is always 0 here, where the formula would
    // give 2 for internal level 5.
    for (auto [level, internal, bless] : {std::tuple{1u, 0, 0u},
                                          {1u, 5, 0u},
                                          {2u, 0, 0u},
                                          {2u, 3, 3u},
                                          {3u, 0, 3u},
                                          {5u, 2, 11u}}) {
        summary->set_level(level);
        summary->set_internallevel(internal);
        EXPECT_EQ(view.GetCurrentBlessID(), bless) << level << " " << internal;
    }
    EXPECT_EQ(view.GetLevel(), (std::array<std::uint32_t, 2>{5, 2}));
}

TEST_F(SimpleUserDataViewTest, GemsComeFromTheStoredLoadoutsFirst24Sockets) {
    EXPECT_EQ(view.GetEquipedGems(), (std::array<std::uint32_t, 24>{}));  // no loadout
    EXPECT_EQ(view.GetGemCountByLevel(3), 0);

    auto* loadout = summary->mutable_dbsimpledata();
    // The second socket is empty. From level 3 the two 405 gems count once per socket, from level
    // 2 the 402 joins them for three, and level 0 matches no gem.
    for (std::uint32_t gem : {kGem5, 0u, kGem5, kGem2})
        loadout->add_gems(gem);
    EXPECT_EQ(view.GetGemCountByLevel(3), 2);
    EXPECT_EQ(view.GetGemCountByLevel(2), 3);
    EXPECT_EQ(view.GetGemCountByLevel(0), 0);
    EXPECT_EQ(view.GetEquipedGems()[3], kGem2);
    EXPECT_EQ(view.GetEquipedGems()[4], 0u);  // a short list leaves the rest empty

    // A list far longer than the 24 sockets is read up to the 24th.
    loadout->clear_gems();
    for (int i = 0; i < 1000; ++i)
        loadout->add_gems(kGem5);
    EXPECT_EQ(view.GetGemCountByLevel(5), 24);
}

TEST_F(SimpleUserDataViewTest, WhatASummaryDoesNotHoldHasFixedAnswers) {
    EXPECT_TRUE(view.GetAllEquipEvolveLevels() == (std::array<std::uint32_t, 8>{}));
    // The six calls must share one return type, or the braced list could not be deduced.
    for (const auto& empty :
         {view.GetArtifactLevels(), view.GetSupportersLevel(), view.GetSupportersRank(),
          view.GetAllSkillsLevel(), view.GetSkills(), view.GetRunes()}) {
        EXPECT_TRUE(empty.empty());
    }
    EXPECT_TRUE(view.GetSupporters().empty());
    EXPECT_TRUE(view.IsGuideFinished(3));
    EXPECT_TRUE(view.IsBranchFinished(3));
    EXPECT_FALSE(view.HaveBlessSuit());
    EXPECT_FALSE(view.HaveMonthCard());
    EXPECT_FALSE(view.HaveSeasonCard());
    EXPECT_EQ(view.GetTotalLogin(), 1u);
    EXPECT_EQ(view.GetSupporterIntimacyById(1), -1);
    EXPECT_EQ(view.GetItemCount(20001), 0);
    EXPECT_EQ(view.GetCurrentArtifact(), nullptr);
    EXPECT_TRUE(view.GetEquipSkills().empty());
    // The floor is unsigned in the record and signed in the answer. With the top bit set, the same
    // bits read as -2147483647.
    summary->set_floor(0x80000001u);
    EXPECT_EQ(view.GetDungeonProgress(), static_cast<std::int32_t>(0x80000001u));
}

TEST(SimpleUserDataWire, AnEmptySummaryIsNoBytesAndSlotsTwoToFourFollowTheArtifacts) {
    SimpleUserData summary;
    // Fields that are not set take no space on the wire, so a fresh summary serializes to an empty
    // string.
    EXPECT_TRUE(summary.SerializeAsString().empty());
    summary.add_artifacts()->set_id(1);              // field 65
    summary.mutable_supportartifact11()->set_id(2);  // field 66, declared beside 34
    summary.mutable_supportartifact1()->set_id(3);   // field 34
    // The fields were filled in the order 65, 66, 34, but are written by field number. A tag is
    // the number times 8 plus wire type 2, as a varint: 34 gives 274, which is 0x92 0x02.
    const std::string wire = summary.SerializeAsString();
    // Tags: 34 is two bytes (0x92 0x02), 65 (0x8a 0x04), 66 (0x92 0x04).
    const auto at = [&](std::string_view tag) { return wire.find(tag); };
    EXPECT_LT(at("\x92\x02"), at("\x8a\x04"));
    EXPECT_LT(at("\x8a\x04"), at("\x92\x04"));
}

}  // namespace
}  // namespace Orvex::Data
