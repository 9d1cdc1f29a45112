// Guides against the local server: the device journal compared at login, a reply that is not JSON,
// and a signed-in run that types and taps a dialog guide, plays the story before a finger guide
// whose press reaches the real button, finds both finished on the server, resumes the mask guide
// at the next login on the same device and writes a picture of the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GuideManagerFixture.h"
#include "GuideServerFixture.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "features/progression/guide/GuideFeature.h"
#include "platform/engine/Screen.h"
#include "platform/io/RgbaImage.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTypewriter.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/progression/guide/GuideRequests.h"

namespace Orvex::Guide::test {
namespace {

bool StoredFinished(const CharacterDataProto& record, std::uint32_t id) {
    for (const auto& guide : record.guides())
        if (guide.id() == id)
            return guide.state() == 1;
    return false;
}

class GuideLocalServerTest : public GuideServer {
protected:
    void SetUp() override {
        GuideServer::SetUp();
        LoadGuideRows(rows);
        GuideFeature::Install();
    }
    void TearDown() override {
        GuideFeature::Uninstall();
        platform::Time::SetTimeScale(1.0f);
        GuideServer::TearDown();
    }
    // The menu framework with the guide's menus and the two managers.
    void MakeWorld() {
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        UI::MenuRoles::Register<UI::test::TestBattleMenu>(UI::MenuRole::BattleMenu);
        UI::MenuRoles::Register<UI::test::TestMainMenu>(UI::MenuRole::MainMenu);
        UI::AutoDepthLogic::Init();
        world = UI::test::MenuWorld::Make();
        UI::PopupMenus::RegisterAll();
        RegisterGuideMenus();
        manager = platform::GameObject::Create("GuideManager2")->AddComponent<GuideManager2>();
        stories = platform::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        manager->Init();
    }
    UI::test::TestMainMenu* OpenMainMenu() {
        UI::test::TestMainMenu* opened = nullptr;
        world.Main->popMenu<UI::test::TestMainMenu>(
            "MainMenu", [&](UI::test::TestMainMenu* m) { opened = m; }, true);
        EXPECT_TRUE(StepUntil([&] { return opened != nullptr; }));
        platform::ui::UiDriver::Step(1);
        return opened;
    }
    std::uint32_t CurrentId() const {
        return manager->CurrentGuide() ? manager->CurrentGuide()->id() : 0;
    }

    UI::test::MenuWorld world;
    GuideManager2* manager = nullptr;
    StoryManager* stories = nullptr;
};

// The sample gear marks the first floor's guides seen; these tests show guide 2010 again.
void ForgetGuide2010(CharacterDataProto& r) {
    auto* guides = r.mutable_guides();
    guides->erase(std::remove_if(guides->begin(), guides->end(),
                                 [](const auto& g) { return g.id() == 2010; }),
                  guides->end());
}

TEST_F(GuideLocalServerTest, TheJournalIsComparedWithTheServersGuidesAtLogin) {
    SignIn("guide_journal", [](CharacterDataProto&) {});
    auto& journal = Data::LocalData::Instance();
    journal.GuideState()[2001] = 1;  // finished on this device only
    journal.GuideState()[2003] = 2;  // not a finished value
    journal.Save();
    ChangeStored([](CharacterDataProto& record) {
        auto* guide = record.add_guides();
        guide->set_id(2002);
        guide->set_state(1);  // finished on the server only
    });

    Login();
    Answered();

    EXPECT_TRUE(UserData::Instance().IsGuideFinished(2001));
    EXPECT_TRUE(StepUntil([&] { return StoredFinished(Stored(), 2001); }));
    EXPECT_EQ(journal.GuideState().at(2002), 1);
    EXPECT_FALSE(UserData::Instance().IsGuideFinished(2003));
    EXPECT_FALSE(StoredFinished(Stored(), 2003));
}

TEST_F(GuideLocalServerTest, AReplyThatIsNotJsonIsDroppedAndTheJournalKeepsItsValue) {
    SignIn("guide_nonjson", [](CharacterDataProto&) {});
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Guide/MarkFinished",
                              [](const devserver::DevRequest&) {
                                  return devserver::DevReply::Text("<html>busy</html>");
                              });
    bool answered = false;
    Guide::MarkGuideFinished(*rest, 2001, [&](const Message::CommonMsg&) { answered = true; });
    EXPECT_EQ(Data::LocalData::Instance().GuideState().at(2001), 1);  // written before the send
    platform::ui::UiDriver::Step(30);
    Answered();
    EXPECT_FALSE(answered);
    EXPECT_EQ(Data::LocalData::Instance().GuideState().at(2001), 1);
    EXPECT_FALSE(StoredFinished(Stored(), 2001));
}

TEST_F(GuideLocalServerTest, TheSupporterScreensAskAndStartGuidesThroughTheGuideManager) {
    SignIn("guide_cards", ForgetGuide2010);
    MakeWorld();
    ASSERT_NE(OpenMainMenu(), nullptr);
    const auto& cards = Supporters::SupporterCardSeams::Current();
    ASSERT_TRUE(cards.IsGuideFinished && cards.TriggerGuide);
    EXPECT_FALSE(cards.IsGuideFinished(2010));
    EXPECT_FALSE(cards.IsGuideFinished(-1));
    cards.TriggerGuide(-1);
    EXPECT_EQ(CurrentId(), 0u);
    cards.TriggerGuide(2010);
    EXPECT_EQ(CurrentId(), 2010u);
    Data::UserData::Instance().FinishGuide(2010);
    EXPECT_TRUE(cards.IsGuideFinished(2010));
}

TEST_F(GuideLocalServerTest, AMenuJumpNamesItsMenuFromTheRouteTableAndNothingForAnUnknownRoute) {
    const auto& name = UI::MenuSeams::Current().MenuRouteName;
    ASSERT_TRUE(name);
    EXPECT_EQ(name(3), std::optional<std::string>("DuelMenu"));
    EXPECT_EQ(name(0), std::nullopt);
    EXPECT_EQ(name(999999), std::nullopt);
}

TEST_F(GuideLocalServerTest, ASignedInPlayerIsLedThroughTheGuidesAndResumesAtTheNextLogin) {
    SignIn("guide_flow", ForgetGuide2010);
    MakeWorld();
    UI::test::TestMainMenu* main = OpenMainMenu();
    ASSERT_NE(main, nullptr);

    // The dialog guide: typed letter by letter, then tapped through.
    manager->TriggerGuide(2010);
    GuideDialogMenu2* overlay = manager->GuideMenu();
    ASSERT_NE(overlay, nullptr);
    auto* typewriter =
        overlay->dialogText->GetGameObject()->GetComponent<platform::ui::UiTypewriter>();
    EXPECT_TRUE(typewriter->IsActive());
    for (int i = 0; i < 300 && typewriter->IsActive(); ++i)
        platform::ui::UiDriver::Step(1);
    ASSERT_FALSE(typewriter->IsActive());
    EXPECT_TRUE(overlay->shouldBGColliderClickable);
    overlay->OnBackgroundClick();

    // The dialog is the whole guide; a finger guide with a story before it pauses the game, and
    // the finger follows the story.
    ASSERT_EQ(CurrentId(), 0u);
    manager->TriggerGuide(2035);
    ASSERT_TRUE(StepUntil([&] { return stories->currentId == 1; }));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    StoryMenu* story = stories->storyMenu.Get();
    for (int i = 0; i < 5 && !story->isFinish; ++i)
        story->OnBtnClick(story->GetGameObject()->Find("mask"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    platform::ui::UiDriver::Step(2);
    ASSERT_TRUE(overlay->finger->ActiveSelf());

    // The tap on the finger presses the real button: the menu's own handler runs.
    platform::ui::UiCamera::Notify(overlay->fingerBtn->GetGameObject(), "OnClick");
    EXPECT_EQ(main->Clicks, std::vector<std::string>{"BtnBattle"});
    Answered();
    ASSERT_TRUE(StepUntil(
        [&] { return StoredFinished(Stored(), 2010) && StoredFinished(Stored(), 2035); }));

    // The mask guide, left unfinished, shows again on its menu after a new login.
    manager->TriggerGuide(2020);
    ASSERT_TRUE(overlay->masks->ActiveSelf());
    // The picture shows the mask and arrow of 2020 with a finger on the same button.
    Config::OneGuideEntry pictured = *manager->CurrentGuide();
    *pictured.mutable_finger() = GuideManager2::getGuideEntry(2001)->finger();
    overlay->InitMenu(pictured);
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(overlay->arrow->ActiveSelf());
    EXPECT_TRUE(overlay->finger->ActiveSelf());
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / "guide_overlay.png";
    platform::ui::UiSnapshot::WritePng(picture.string(), platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
    Answered();

    manager->ClearAndReset();
    UserData::Instance().Clear();
    main->unpopMe(false);
    platform::ui::UiDriver::Step(30);
    manager->Init();
    Login();
    EXPECT_FALSE(UserData::Instance().IsGuideFinished(2020));
    OpenMainMenu();  // the menu made current runs the resume pass
    EXPECT_EQ(CurrentId(), 2020u);
    ASSERT_NE(manager->GuideMenu(), nullptr);
    EXPECT_TRUE(manager->GuideMenu()->masks->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Guide::test
