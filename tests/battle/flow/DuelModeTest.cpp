// The duel on the forest map with the real mode: the opponent built from the chosen model on the
// monster side, the assisters entering one frame after each fall, the side checks (a double
// knock-out is a defeat), a full team dropping its assister, and no start without an opponent.
#include <memory>
#include <string>

#include "StartFixture.h"
#include "battle/actors/Person.h"
#include "battle/modes/IGameModeProVsPlayer.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

class DuelModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        BattleSceneSeams::Current().ModeFinished = [this](GameMode, bool won) { outcome = won; };
        duel = std::make_shared<IGameModeProVsPlayer>();
        manager->_iModeVsPlayer = duel;
        auto& pvp = UserData::Instance().PVPInfo();
        pvp = std::make_shared<PVPData>();
        pvp->CurrentOpponentData = OtherModel({1002});
        pvp->CurrentOpponentIndex = 1;
    }

    void Assisters(UserData& model, std::initializer_list<std::uint32_t> ids) {
        int i = 0;
        for (std::uint32_t id : ids)
            model.AssistSupporter(i++)->SetValue(Owned(model, id));
    }

    static void Fall(Person* person) {
        ASSERT_NE(person, nullptr);
        person->Death(nullptr, Person::DeathReason::Normal);
    }

    std::shared_ptr<IGameModeProVsPlayer> duel;
    std::optional<bool> outcome;
};

TEST_F(DuelModeTest, AssistersEnterAFrameAfterEachFallUntilTheSideIsDown) {
    Assisters(UserData::Instance(), {1001, 1003});
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    Player* opponent = manager->VSPlayer;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->GetGameObject()->Name(), "VSPlayer");
    EXPECT_EQ(opponent->InitData, UserData::Instance().PVPInfo()->CurrentOpponentData);
    EXPECT_EQ(opponent->AtkTargetType.Value(), PersonAttack::TargetType::playerAndSupport);
    EXPECT_EQ(hero->AtkTargetType.Value(), PersonAttack::TargetType::vsPlayerAndSupport);
    EXPECT_EQ(duel->QueuedAssisters(true), 2u);
    opponent->person()->HitLessATime(2);
    opponent->GotoLock(true);

    Fall(hero->person());
    EXPECT_EQ(Slot(*hero, 0), nullptr);  // not in the same frame
    Step();
    ASSERT_NE(Slot(*hero, 0), nullptr);
    EXPECT_EQ(Slot(*hero, 0)->CfgData()->ID(), 1001u);
    EXPECT_FALSE(duel->Finished());

    Fall(Slot(*hero, 0)->person());
    Step();
    Step();
    ASSERT_NE(Slot(*hero, 0), nullptr);
    EXPECT_EQ(Slot(*hero, 0)->CfgData()->ID(), 1003u);
    EXPECT_EQ(duel->QueuedAssisters(true), 0u);
    EXPECT_FALSE(duel->Finished());

    Fall(Slot(*hero, 0)->person());
    Steps(3);
    EXPECT_TRUE(duel->Finished());
    Steps(300);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
}

TEST_F(DuelModeTest, BothSidesDownInOneFrameIsADefeat) {
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    Player* opponent = manager->VSPlayer;
    ASSERT_NE(opponent, nullptr);
    for (const auto& slot : opponent->Supports())
        if (slot)
            Fall(slot->person());
    Fall(opponent->person());
    Fall(hero->person());
    Steps(3);
    EXPECT_TRUE(duel->Finished());
    Steps(300);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
}

TEST_F(DuelModeTest, AFullTeamDropsItsAssister) {
    auto& user = UserData::Instance();
    const std::uint32_t lineUp[3] = {2001, 2002, 2003};
    for (int slot = 1; slot <= 3; ++slot)
        user.Supporter(slot)->SetValue(Owned(user, lineUp[slot - 1]));
    Assisters(user, {2004, 3002});
    Start(GameMode::FightWithPlayer);
    Player* hero = manager->ControllPlayer();
    duel->SpawnAssiter(hero);  // the fourth slot
    ASSERT_NE(Slot(*hero, 3), nullptr);
    EXPECT_EQ(Slot(*hero, 3)->CfgData()->ID(), 2004u);
    duel->SpawnAssiter(hero);
    EXPECT_EQ(ErrorsNaming("SpawnAssiter Err: NO Free Pos,support.AttachPlayer="), 1);
    EXPECT_EQ(duel->QueuedAssisters(true), 0u);  // dropped
}

TEST_F(DuelModeTest, NoOpponentModelNoDuel) {
    UserData::Instance().PVPInfo()->CurrentOpponentData = nullptr;
    Start(GameMode::FightWithPlayer);
    EXPECT_GT(ErrorsNaming("the duel has no opponent model"), 0);
    EXPECT_EQ(manager->VSPlayer, nullptr);
}

}  // namespace
}  // namespace Orvex::Data::Test
