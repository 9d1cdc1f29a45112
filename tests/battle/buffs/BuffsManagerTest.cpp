// The buff aggregate of the signed-in player: what Init computes and watches, one recompute per
// watched change, the supporter slots' watches following their supporters, the menus' store, the
// logout, a recompute that fails, and the pop-up of single changes and of batches,
// with or without their notice.
#include "BuffsFixture.h"

#include <functional>
#include <stdexcept>

#include "battle/actors/PersonAttribute.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/PromotionConfigTable.h"

namespace Orvex::Data::Test {
namespace {

// Drives BuffsManager through the player's model and checks how often it recomputes, what it then
// holds and what it pops up. A typical test builds a line-up, calls Init, empties the count with
// Recomputes() and then writes model values whose watches run the recompute. Recomputes() gives
// the announcements since it was last asked, so the order of writes and reads matters. Results are
// held against Calculated(), which yields the expected point and buff sheet. Model, manager,
// messages, errors, pop-ups and gate are shared through the fixture.
class BuffsManagerTest : public BuffsFixture {
protected:
    // Supporter 1001 in team slot 1 with supporter artifact 31 and god word 5, 1002 assisting the
    // hero with artifact 34.
    void LineUp() {
        // Tests that count recomputes rely on exactly two supporter artifacts and one god word
        // standing in the slots, so a change here changes their sums. The supporters are equipped
        // before they enter their slots.
        UserData& user = UserData::Instance();
        first = Supporter(1001, 3);
        first->SupporterArtifact()->SetValue(Piece(31, 3001, 2));
        word = GodWord(5, 1, 2);
        first->GodWordId()->SetValue(word);
        assist = Supporter(1002);
        assist->SupporterArtifact()->SetValue(Piece(34, 4001, 1));
        user.Supporter(1)->SetValue(first);
        user.AssistSupporter(0)->SetValue(assist);
    }

    // Held by the fixture so that a test can still write to a supporter or its god word after the
    // slot was emptied or the player logged out.
    std::shared_ptr<SupporterData> first, assist;
    std::shared_ptr<GodWordData> word;
};

// A watch reports its current value when it starts, so the count after Init also tells how many
// were made: artifacts 31 and 34 and god word 5 give 5 + 2 + 7 = 14.
TEST_F(BuffsManagerTest, InitComputesTheCalculatorsAggregateAndAnnouncesItPerWatchMade) {
    LineUp();
    UserData& user = UserData::Instance();
    manager->Init();
    // Five, plus one per supporter artifact and seven per god word in the slots.
    EXPECT_EQ(Recomputes(), 5u + 2u + 7u);
    const auto [point, sheet] = Calculated();
    EXPECT_EQ(user.CombatPoint()->Value(), point);
    EXPECT_GT(point, 0u);
    // Compares the pointers, not the contents: the model and the manager must hold the same list
    // object.
    EXPECT_EQ(user.AllBuff(), manager->AllBuffs());  // one list from now on
    // Asserted, because the loop below indexes the list by the sheet's length. The list must also
    // keep the sheet's order, as entries are matched by position.
    ASSERT_EQ(manager->AllBuffs()->size(), sheet.size());
    std::size_t i = 0;
    for (const auto& [id, value] : sheet) {
        EXPECT_EQ((*manager->AllBuffs())[i].ID, id);
        EXPECT_EQ((*manager->AllBuffs())[i].value, value);
        ++i;
    }
    // Asking Recomputes() leaves the recorded messages in place, so the last announcement can
    // still be read here.
    const MessageParamBuffChange& last = messages.back();
    EXPECT_EQ(last.ownerId, user.ID()->Value());
    EXPECT_EQ(last.newBuff, manager->AllBuffs());
    EXPECT_FALSE(last.IsTowerBuff);
    EXPECT_TRUE(pops.empty());
    EXPECT_EQ(user.PersonAttr().Get(), manager->PlayerAttr());
    EXPECT_FALSE(Failed());
}

// The cases run in order on one model and build on each other: a skill's level counts only because
// the case before put that skill into slot 2, and the rank of 1002 only once it has entered
// supporter slot 2.
TEST_F(BuffsManagerTest, EachWatchedChangeRecomputesAsOftenAsItsWatchSays) {
    LineUp();
    UserData& user = UserData::Instance();
    // Added before Init, so the watch on its level comes from Init itself and not from a later
    // arrival in the list.
    user.Artifacts()->Add(Artifact(7, 3));
    const auto artifact = (*user.Artifacts())[0];
    manager->Init();
    // Drops the announcements made by Init, so that the first case starts from zero.
    Recomputes();

    // These objects stand in no slot yet. They are made up front so that several cases can write
    // to the same one.
    const auto skill = Skill(501, 2);
    const auto second = Supporter(1002);
    const auto piece = Piece(35, 3001, 1);
    const auto otherWord = GodWord(6, 1, 1);
    auto fashion = std::make_shared<FashionData>();
    fashion->SetID(1);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::size_t recomputes;
    };
    // The two larger sums follow from LineUp. After piece 35 the slots hold artifacts 31, 34 and
    // 35, so the write costs 1 + 3 = 4. After god word 6 they hold words 5 and 6, so it costs 1 +
    // 7 + 7 = 15. Moving either case, or adding a supporter with artifacts before it, changes
    // these numbers.
    const Case cases[] = {
        {"rank", [&] { user.Level()->SetValue(2); }, 1},
        {"internal level", [&] { user.InternalLevel()->SetValue(2); }, 1},
        {"level within the rank", [&] { user.CurrentLevel()->SetValue(7); }, 1},
        {"worn piece", [&] { user.Equip(3)->SetValue(Gear(21, 3, 1)); }, 1},
        {"upgrade", [&] { user.Upgrade(8)->SetValue(4); }, 1},
        {"gem", [&] { user.Gem(24)->SetValue(102001); }, 1},
        {"blessing piece", [&] { user.BlessSuit(2)->SetValue(700012); }, 1},
        {"blessing level", [&] { user.BlessLevel()->SetValue(1); }, 1},
        {"equipped artifact", [&] { user.Artifact()->SetValue(artifact); }, 1},
        {"an owned artifact's level", [&] { artifact->Level()->SetValue(4); }, 1},
        {"fashion 4", [&] { user.Fashion(4)->SetValue(fashion); }, 1},
        {"fashion 5, which counts for nothing", [&] { user.Fashion(5)->SetValue(fashion); }, 0},
        {"skill slot", [&] { user.Skill(2)->SetValue(skill); }, 1},
        {"its level", [&] { skill->Level()->SetValue(3); }, 1},
        {"its rune", [&] { skill->Rune()->SetValue(3); }, 1},
        {"a supporter into slot 2", [&] { user.Supporter(2)->SetValue(second); }, 1},
        {"its rank", [&] { second->Rank()->SetValue(2); }, 1},
        {"its skill level", [&] { second->SkillLevel()->SetValue(2); }, 1},
        {"a talent learned", [&] { second->PassiveSkills()->Add(10570); }, 1},
        {"a talent replaced", [&] { second->PassiveSkills()->Set(0, 10571); }, 1},
        // The artifact slot rebuilds the artifact watches, each with its current value.
        {"its first artifact", [&] { second->SupporterArtifact()->SetValue(piece); }, 1 + 3},
        {"that artifact's level", [&] { piece->Level()->SetValue(2); }, 1},
        {"its second artifact slot", [&] { second->SupporterArtifact2()->SetValue(piece); }, 0},
        // A god word set rebuilds the god-word watches: seven for each word in the slots.
        {"its god word", [&] { second->GodWordId()->SetValue(otherWord); }, 1 + 7 + 7},
        {"a god word's level", [&] { word->Level()->SetValue(3); }, 1},
        {"an entry inserted into it", [&] { word->Inserted4()->SetValue(true); }, 1},
    };
    // Reading the count after each case also resets it, so a surplus recompute is charged to the
    // case that caused it.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Recomputes(), c.recomputes) << c.what;
    }
    EXPECT_FALSE(Failed());
}

TEST_F(BuffsManagerTest, TheSlotsWatchesFollowTheirSupportersAndNewArtifacts) {
    LineUp();
    UserData& user = UserData::Instance();
    manager->Init();
    Recomputes();

    // Filled: the newcomer's rank, artifact level and god word count from now on.
    const auto newcomer = Supporter(1002);
    // The newcomer is equipped before it enters the slot, so filling the slot costs one recompute.
    // Equipping a supporter already in its slot costs more, as the rebuilt watches report too.
    const auto piece = Piece(36, 3001, 1);
    const auto newWord = GodWord(6, 1, 1);
    newcomer->SupporterArtifact()->SetValue(piece);
    newcomer->GodWordId()->SetValue(newWord);
    user.Supporter(2)->SetValue(newcomer);
    EXPECT_EQ(Recomputes(), 1u);
    // Counted one by one: a watch made twice would show as 2.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { newcomer->Rank()->SetValue(2); }, [&] { piece->Level()->SetValue(2); },
             [&] { newWord->Level()->SetValue(2); },
             [&] { newWord->Inserted1()->SetValue(true); }}) {
        change();
        EXPECT_EQ(Recomputes(), 1u);
    }

    // Emptied: nothing of its supporter is watched any more.
    user.Supporter(1)->SetValue(nullptr);
    EXPECT_EQ(Recomputes(), 1u);
    // The two writes that clear the slots of 1001 come last, since the artifact's level is reached
    // through the slot and Value() would be null after them. The count is read once for the whole
    // list, as the expected sum is zero.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { first->Rank()->SetValue(9); }, [&] { first->SkillLevel()->SetValue(9); },
             [&] { first->PassiveSkills()->Add(10570); },
             [&] { first->SupporterArtifact()->Value()->Level()->SetValue(9); },
             [&] { word->Level()->SetValue(9); }, [&] { word->Inserted3()->SetValue(true); },
             [&] { first->SupporterArtifact()->SetValue(nullptr); },
             [&] { first->GodWordId()->SetValue(nullptr); }}) {
        change();
    }
    EXPECT_EQ(Recomputes(), 0u);

    // An artifact gained after Init is watched from its arrival on.
    const auto gained = Artifact(8, 1);
    // The arrival counts once and the level written afterwards once more, which shows that the new
    // artifact got its own watch.
    user.Artifacts()->Add(gained);
    EXPECT_EQ(Recomputes(), 1u);
    gained->Level()->SetValue(2);
    EXPECT_EQ(Recomputes(), 1u);
}

// The supporters' terms are kept between recomputes: every value they read, watched or not, and
// every table they read must value them anew.
TEST_F(BuffsManagerTest, EveryChangeASupporterTermReadsIsValuedAnew) {
    // A kept term that misses a change leaves an old point behind. Each case therefore changes one
    // input, asks for a recompute and compares the result with a fresh calculation.
    LineUp();
    UserData& user = UserData::Instance();
    const auto second = Supporter(1003);
    for (const auto& owned : {first, assist, second})
        user.Supporters()->Add(owned);
    user.CurrentLevel()->SetValue(15);
    first->SkillLevel()->SetValue(1);
    manager->Init();
    // 1003 is owned but stands in no slot while this is written; the case "another assistant"
    // brings it in later.
    second->SkillLevel()->SetValue(2);
    const auto piece = Piece(37, 3001, 2);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a supporter's rank", [&] { first->Rank()->SetValue(4); }},
        {"its skill level", [&] { first->SkillLevel()->SetValue(3); }},
        {"its artifact's level",
         [&] { first->SupporterArtifact()->Value()->Level()->SetValue(3); }},
        {"its second artifact slot, unwatched",
         [&] { first->SupporterArtifact2()->SetValue(piece); }},
        {"its god word's level", [&] { word->Level()->SetValue(1); }},
        {"an entry inserted", [&] { word->Inserted1()->SetValue(true); }},
        {"a talent learned", [&] { first->PassiveSkills()->Add(701); }},
        {"another assistant", [&] { user.AssistSupporter(0)->SetValue(second); }},
        {"an assistant of the first place", [&] { user.AssistSupporter(1)->SetValue(assist); }},
        {"the line-up reordered",
         [&] {
             // Slot 1 is emptied before slot 2 is filled, so 1001 never stands in both.
             user.Supporter(1)->SetValue(nullptr);
             user.Supporter(2)->SetValue(first);
         }},
        {"the god words' parts republished",
         [&] {
             // Replaces the table's rows and writes no model value, so the new parts reach the
             // point through the explicit UpdateBuffData() in the loop.
             sample.rows.Load<Config::WordsTable>(
                 R"({"Contents":{"1":{"ItemId":300001,"Buff":[3]},"2":{"ItemId":300002,"Buff":[3]},
      "3":{"ItemId":300003,"Buff":[1]},"4":{"ItemId":300004},"5":{"ItemId":300005},"6":{"ItemId":300006}}})");
         }},
    };
    for (const Case& c : cases) {
        const std::uint32_t before = user.CombatPoint()->Value();
        c.change();
        // Unwatched changes need this call. For watched ones it is a second recompute over the
        // kept terms, which must give the same point.
        manager->UpdateBuffData();
        const std::uint32_t point = Calculated().first;
        // Guards the case itself: if the change did not move the expected point, a stale result
        // would pass the next check unnoticed.
        EXPECT_NE(point, before) << c.what << ": the case shows nothing";
        EXPECT_EQ(user.CombatPoint()->Value(), point) << c.what;
    }

    // A table gone fails the recompute as it would without the kept terms.
    const std::uint32_t kept = user.CombatPoint()->Value();
    // No supporter has changed since the last recompute, so terms taken from the store alone would
    // hide the missing table. The recompute must fail instead and leave the point as it was.
    Config::SupportTable::Dispose();
    manager->UpdateBuffData();
    EXPECT_TRUE(Failed());
    EXPECT_EQ(user.CombatPoint()->Value(), kept);
}

// Init is not called here, so the direct UpdateBuffData() accounts for the single message.
TEST_F(BuffsManagerTest, AnEmptyResultEmptiesTheAggregateAndIsStillAnnounced) {
    // A rank that grants nothing, with nothing worn.
    sample.rows.Load<Config::HeroUpgradeTable>(
        R"({"Contents":{"1":{"Properties":[],"RankExp":[{"Rank":1,"Exp":100}]}}})");
    sample.rows.Load<Config::PromotionConfigTable>(
        R"({"Contents":{"1":{"Param":[{"BestRank":3,"Buff":[0]}]}}})");
    // A leftover entry makes the emptying visible; without it the list could be empty simply
    // because nothing was ever written.
    manager->AllBuffs()->push_back(BuffData(100, 1));
    manager->UpdateBuffData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(manager->AllBuffs()->empty());
    EXPECT_EQ(messages[0].newBuff, manager->AllBuffs());
    EXPECT_TRUE(UserData::Instance().AllBuff()->empty());
}

// PlayerAttr() hands out the same object until ClearAndReset(), and a different one after it. A
// pointer taken before the logout is therefore not the one to use after it.
TEST_F(BuffsManagerTest, TheMenusStoreIsMadeOnceAndAnewAfterTheLogout) {
    manager->Init();
    PersonAttribute* store = manager->PlayerAttr();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(manager->PlayerAttr(), store);
    EXPECT_GT(store->BuffValue(100), 0.0f);
    manager->ClearAndReset();
    EXPECT_TRUE(manager->AllBuffs()->empty());
    PersonAttribute* next = manager->PlayerAttr();
    EXPECT_NE(next, store);
    EXPECT_EQ(manager->PlayerAttr(), next);
}

// A watch that outlived the logout would show twice: as a count above zero between the logins, and
// as 2 in place of 1 after the second Init.
TEST_F(BuffsManagerTest, TheLogoutReleasesEveryWatchSoASecondLoginCountsOnce) {
    LineUp();
    UserData& user = UserData::Instance();
    const auto skill = Skill(501, 2);
    user.Skill(1)->SetValue(skill);
    manager->Init();
    manager->ClearAndReset();
    Recomputes();
    user.Level()->SetValue(2);
    skill->Level()->SetValue(3);
    first->Rank()->SetValue(4);
    first->SupporterArtifact()->Value()->Level()->SetValue(5);
    word->Inserted1()->SetValue(true);
    EXPECT_EQ(Recomputes(), 0u);

    // The next login (the same model objects here, as a logout keeps them in this test).
    manager->Init();
    Recomputes();
    // The values go on from those written between the logins, so each write is a real change: rank
    // from 4 to 5, artifact level from 5 to 6, and Inserted2 because Inserted1 is already true.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { user.Level()->SetValue(3); }, [&] { skill->Level()->SetValue(4); },
             [&] { first->Rank()->SetValue(5); },
             [&] { first->SupporterArtifact()->Value()->Level()->SetValue(6); },
             [&] { word->Inserted2()->SetValue(true); }}) {
        change();
        EXPECT_EQ(Recomputes(), 1u);
    }
}

// Recomputes() counts announcements, not attempts, so failed recomputes show in the errors
// instead.
TEST_F(BuffsManagerTest, AFailingRecomputeKeepsTheLastResultAnnouncesNothingAndWatchesOn) {
    UserData& user = UserData::Instance();
    user.Equips()->Add(Gear(11, 1, 1));
    user.Equip(1)->SetValue((*user.Equips())[0]);
    manager->Init();
    // A copy of the entries, since the manager's own list is the object a recompute would change.
    const std::vector<BuffData> before = *manager->AllBuffs();
    const std::uint32_t point = user.CombatPoint()->Value();
    Recomputes();
    errors.clear();

    user.Gem(3)->SetValue(999999);  // a gem the table lacks
    // The bad gem is still in place, so this write fails as well. That it logs a second error
    // proves the level's watch survived the first failure.
    user.Level()->SetValue(2);
    EXPECT_EQ(Recomputes(), 0u);
    ASSERT_EQ(errors.size(), 2u);  // one per recompute
    EXPECT_NE(errors[0].find("999999"), std::string::npos) << errors[0];
    EXPECT_EQ(user.CombatPoint()->Value(), point);
    ASSERT_EQ(manager->AllBuffs()->size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ((*manager->AllBuffs())[i].value, before[i].value);

    // The same watch recomputes once the record reads again.
    user.Gem(3)->SetValue(0);
    // One announcement for the gem's repair. The comparison after it also covers the rank written
    // while recomputes were failing.
    EXPECT_EQ(Recomputes(), 1u);
    EXPECT_EQ(user.CombatPoint()->Value(), Calculated().first);
    EXPECT_EQ(errors.size(), 2u);
}

// The title is the signed difference between the points before and after. Within a batch it is
// taken over all writes together.
TEST_F(BuffsManagerTest, AChangeOfThePointPopsUpOnceAllowedAndBatchesPopOnceAtTheirOuterEnd) {
    UserData& user = UserData::Instance();
    user.Equips()->Add(Gear(11, 1, 1));
    user.Equips()->Add(Gear(12, 2, 1));
    // The gate is closed only around Init, so the first computed point passes without a pop-up.
    gate->canPop = false;  // as at login
    manager->Init();
    EXPECT_TRUE(pops.empty());
    gate->canPop = true;

    const std::uint32_t before = user.CombatPoint()->Value();
    user.Equip(1)->SetValue((*user.Equips())[0]);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].first, "+" + std::to_string(user.CombatPoint()->Value() - before));
    EXPECT_FALSE(pops[0].second.empty());

    // Two writes in a batch inside another: one pop-up, at the outer end, from the state before.
    BuffsManager::Install();
    pops.clear();
    Recomputes();
    // Taken before the outer batch, because the title must span both the inner write and the one
    // after it.
    const std::uint32_t start = user.CombatPoint()->Value();
    CombatPointBatch::Apply([&] {
        CombatPointBatch::Apply([&] { user.Equip(2)->SetValue((*user.Equips())[1]); });
        // The inner batch has ended here, yet the outer one still holds the pop-up back.
        EXPECT_TRUE(pops.empty());
        user.Upgrade(1)->SetValue(3);
    });
    EXPECT_EQ(Recomputes(), 2u);  // the writes' own; the batch's closing one announces nothing
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].first, "+" + std::to_string(user.CombatPoint()->Value() - start));
    // The gate must be open again with its count at 0; a suspension left behind would silence
    // later changes.
    EXPECT_TRUE(gate->canPop);
    EXPECT_EQ(gate->count, 0);

    // A batch without notice recomputes as its writes say and pops nothing, also when one throws.
    pops.clear();
    Recomputes();
    CombatPointBatch::ApplyWithoutNotice([&] { user.Equip(2)->SetValue(nullptr); });
    EXPECT_EQ(Recomputes(), 1u);
    EXPECT_TRUE(pops.empty());
    // The write happens before the throw. The exception must reach the caller, and the gate must
    // be restored on that way out too.
    EXPECT_THROW(CombatPointBatch::ApplyWithoutNotice([&] {
                     user.Equip(2)->SetValue((*user.Equips())[1]);
                     throw std::runtime_error("write failed");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(pops.empty());
    EXPECT_TRUE(gate->canPop);
    EXPECT_EQ(gate->count, 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
