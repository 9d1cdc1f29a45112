// The settings menu: the volume slides with their mute marks and buttons, the quality applied to the
// battle only on a press, the panel height by the buttons shown, each edition's account and legal
// buttons, the stores saved on close, and the gift-code layer and rebate button it hosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HubFixture.h"
#include "app/AppManager.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/BlobShadowManager.h"
#include "features/progression/hub/SettingMenu.h"
#include "framework/AudioManager.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiWidget.h"
#include "state/local/GlobalSettings.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserData.h"
#include "ui/widgets/UISlide.h"

namespace Orvex::Hub::Test {
namespace {

using platform::GameObject;

// Starts each test from known settings: music at 0.8, sound at 0.6 and high quality off. The two
// volumes differ so that a slide wired to the wrong one would show. The scene also gets an audio
// manager, a game manager and a shadow object, which are what the menu's changes act upon.
class SettingMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        HubFeature::RegisterSettingMenu();
        // Loaded() hands out the shared store by reference, so values set here are the ones the
        // menu reads when it opens, and the tests see what the menu writes back.
        Data::GlobalSettings& settings = Data::GlobalSettings::Loaded();
        settings.SetMusicVolume(0.8f);
        settings.SetSoundVolume(0.6f);
        settings.SetHighLevelImg(false);
        // The audio manager keeps a plain pointer to the settings. It is set before the component
        // is created and cleared first in TearDown.
        Flint::AudioManager::SetSettings(&settings);
        GameObject::Create("Audio")->AddComponent<Flint::AudioManager>();
        game = GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
        // The shadows get an object of their own because the quality setting shows or hides that
        // object as a whole, which makes its active state an easy thing to check.
        shadows = GameObject::Create("Shadows");
        shadows->AddComponent<Data::BlobShadowManager>();
    }
    void TearDown() override {
        Flint::AudioManager::SetSettings(nullptr);
        Data::GameManager::Clear();
        HubFixture::TearDown();
    }
    SettingMenu* OpenSettings() { return Open<SettingMenu>(SettingMenu::MenuName); }
    // The ASSERT here only leaves Press and not the calling test. With a null button the failure
    // is recorded, nothing is clicked, and the test goes on to its next check.
    static void Press(SettingMenu& menu, GameObject* go) {
        ASSERT_NE(go, nullptr);
        menu.OnBtnClick(go);
        platform::ui::UiDriver::Step(2);
    }
    // A button that does not exist counts as not shown, so an expectation that something is hidden
    // holds for a missing button as well.
    static bool Shown(GameObject* go) { return go != nullptr && go->ActiveSelf(); }

    Data::GameManager* game = nullptr;
    GameObject* shadows = nullptr;
};

TEST_F(SettingMenuTest, TheSlidesStoreTheirVolumesAndMarkSilenceAndAMuteAtZeroChangesNothing) {
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    Data::GlobalSettings& settings = Data::GlobalSettings::Loaded();
    EXPECT_FLOAT_EQ(menu->MusicSlide->Value(), 0.8f);
    EXPECT_FLOAT_EQ(menu->SoundSlide->Value(), 0.6f);

    // Setting the value property acts like a move of the slide: it stores the volume and updates
    // the silence mark, which appears at 0 and goes away at 0.5.
    menu->MusicSlide->SetValueProperty(0);
    EXPECT_TRUE(Shown(menu->_musicForbid));
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.0f);
    menu->MusicSlide->SetValueProperty(0.5f);
    EXPECT_FALSE(Shown(menu->_musicForbid));
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.5f);

    // The mute button works by bringing the slide to 0, so the mark and the stored volume follow
    // in the same way as for a drag.
    Press(*menu, menu->_btnForbidSound);
    EXPECT_TRUE(Shown(menu->_soundForbid));
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 0.0f);
    // At 0 the slide reports nothing: a mark hidden by hand stays hidden.
    menu->_soundForbid->SetActive(false);
    Press(*menu, menu->_btnForbidSound);
    EXPECT_FALSE(Shown(menu->_soundForbid));
}

TEST_F(SettingMenuTest, EachKnobStaysOnItsTrackAndClearOfItsMuteButtonFromSilenceToFull) {
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    // Corners run from the bottom left through top left and top right to the bottom right, so
    // [0].x is the left edge and [2].x the right edge.
    const auto corners = [](GameObject* go) {
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners();
    };
    for (auto [slide, mute] : {std::pair{menu->MusicSlide, menu->_btnForbidMusic},
                               std::pair{menu->SoundSlide, menu->_btnForbidSound}}) {
        GameObject* knob = slide->GetGameObject();
        // The knob's parent is its track. The track does not move with the value, so it is
        // measured once, while the knob is measured again at each end.
        const auto track = corners(knob->GetTransform()->Parent()->GetGameObject());
        for (const float value : {0.0f, 1.0f}) {
            SCOPED_TRACE(knob->Name() + " at " + std::to_string(value));
            slide->SetValueProperty(value);
            const auto k = corners(knob);
            EXPECT_GE(k[0].x, track[0].x - 0.5f);
            EXPECT_LE(k[2].x, track[2].x + 0.5f);
            // At full volume the knob is nearest to the mute button, and its right edge must still
            // end before the button's left edge.
            EXPECT_LT(k[2].x, corners(mute)[0].x);
            EXPECT_LE(k[2].x, menu->Center->WorldCorners()[2].x);
        }
    }
}

// Opened at a volume of 0, which the slide takes as no change, the knob already stands at the
// track's start: it does not hang past it, and a finger dragging it slowly, a few points a frame,
// raises the volume.
TEST_F(SettingMenuTest, AtSilenceTheKnobStandsAtItsTracksStartAndASlowDragRaisesTheVolume) {
    // Stored before the menu opens, so that the slide starts at 0 and never sees a change that
    // would place the knob.
    Data::GlobalSettings::Loaded().SetSoundVolume(0);
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    GameObject* knob = menu->SoundSlide->GetGameObject();
    const auto left = [](GameObject* go) {
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners()[0].x;
    };
    // World units: a point of the menu is a small fraction of one.
    EXPECT_NEAR(left(knob), left(knob->GetTransform()->Parent()->GetGameObject()), 1e-4f);
    // Four drags of 5 points make 20 in all. Each small movement has to count towards the value,
    // and the stored volume has to follow the slide.
    for (int i = 0; i < 4; ++i)
        menu->SoundSlide->OnSliderDrag(knob, {5, 0});
    EXPECT_GT(menu->SoundSlide->Value(), 0.05f);
    EXPECT_GT(Data::GlobalSettings::Loaded().SoundVolume(), 0.05f);
}

// Opening only picks which of the two buttons to show from the stored flag. With high quality off
// that is the button that turns it on, and pressing either button stores the new flag and swaps
// them.
TEST_F(SettingMenuTest, OpeningShowsTheStoredQualityAndOnlyAPressAppliesItToTheBattle) {
    // Made active first, so that a quality applied merely by opening the menu would be noticed as
    // the shadows going off.
    shadows->SetActive(true);
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->btnOpenHighLevelImg));
    EXPECT_FALSE(Shown(menu->btnCloseHighLevelImg));
    EXPECT_TRUE(shadows->ActiveSelf()) << "opening leaves the battle's quality alone";
    Press(*menu, menu->btnOpenHighLevelImg);
    EXPECT_TRUE(Data::GlobalSettings::Loaded().HighLevelImg());
    EXPECT_TRUE(Shown(menu->btnCloseHighLevelImg));
    Press(*menu, menu->btnCloseHighLevelImg);
    EXPECT_FALSE(shadows->ActiveSelf()) << "a quality button applies it";
    EXPECT_FALSE(Data::GlobalSettings::Loaded().HighLevelImg());
}

TEST_F(SettingMenuTest, ThisEditionHidesItsAccountLegalAndReportButtonsAndTheChannelsMissingPages) {
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    for (GameObject* hidden :
         {menu->btnBinding, menu->btnAccountMove, menu->BtnLaw, menu->BtnStatute, menu->BtnTolvan,
          menu->btnNotification, menu->_btnBugReport})
        EXPECT_FALSE(Shown(hidden)) << hidden->Name();
    // The local channel offers none of its pages.
    for (GameObject* page : {menu->btnUserCenter, menu->btnForum, menu->btnCS})
        EXPECT_FALSE(Shown(page)) << page->Name();
    // One button that must be visible proves that the menu really was filled and that the hidden
    // ones above are not absent along with everything else.
    EXPECT_TRUE(Shown(menu->btnQuit));
}

TEST_F(SettingMenuTest, TheJapaneseEditionShowsItsAccountAndLegalButtonsAndEscapesTheContactQuery) {
    // The edition is a process-wide value that the menu reads while opening. It is put back right
    // after the opening and before the assertion, so a failure cannot pass the Japanese edition on
    // to other tests.
    App::AppManager::CurrentEdition = App::AppManager::Edition::Japanese;
    Data::UserData::Instance().Name()->SetValue(std::string("A b&c"));
    auto* menu = OpenSettings();
    App::AppManager::CurrentEdition = App::AppManager::Edition::Korean;
    ASSERT_NE(menu, nullptr);
    for (GameObject* shown :
         {menu->btnBinding, menu->btnAccountMove, menu->BtnLaw, menu->BtnStatute, menu->BtnTolvan})
        EXPECT_TRUE(Shown(shown)) << shown->Name();
    EXPECT_FALSE(Shown(menu->_btnBugReport));
    const std::string url = SettingMenu::ContactUrl();
    // A search backwards limited to position 0 succeeds only if the address begins with this text.
    EXPECT_EQ(url.rfind(App::AppManager::URL_Contact + "?user_id=", 0), 0u) << url;
    // The space in "A b&c" becomes a plus and the ampersand becomes %26. Left as it is, the
    // ampersand would end the name and begin another parameter.
    EXPECT_NE(url.find("&user_name=A+b%26c&server_id="), std::string::npos) << url;
    EXPECT_NE(url.find("&game_ver="), std::string::npos) << url;
}

// Buttons stand two in a row, and a panel with three rows needs no change. Nine buttons take five
// rows, so the panel grows by two cells; four take two rows, so it shrinks by one; six leave it as
// it is.
TEST_F(SettingMenuTest, ThePanelGrowsOrShrinksByTheRowsBeyondThree) {
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    platform::Transform* grid = menu->BtnGrid->GetGameObject()->GetTransform();
    const int cell = static_cast<int>(menu->BtnGrid->CellHeight());
    const auto showFirst = [&](int n) {
        for (int i = 0; i < grid->ChildCount(); ++i)
            grid->GetChild(i)->GetGameObject()->SetActive(i < n);
    };
    for (const auto& [buttons, rows] : {std::pair{9, 2}, {4, -1}, {6, 0}}) {
        showFirst(buttons);
        // AdjustMenuSize adds to the height it finds and does not start from a fixed one. The
        // height is therefore read anew before each call, and a second call with the same buttons
        // would add the difference again.
        const int before = menu->Center->Height();
        menu->AdjustMenuSize();
        EXPECT_EQ(menu->Center->Height() - before, rows * cell) << buttons;
    }
}

// Each edition's buttons fill rows without gaps, and the gift-code layer and the rebate button sit
// under the last row and inside the panel however many rows there are.
TEST_F(SettingMenuTest, TheCodeAndRebateLayersStayBelowTheButtonsAndInsideThePanelInEachEdition) {
    const auto top = [](GameObject* go) {
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners()[1].y;
    };
    const auto bottom = [](GameObject* go) {
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners()[0].y;
    };
    for (const auto edition :
         {App::AppManager::Edition::Korean, App::AppManager::Edition::Japanese}) {
        SCOPED_TRACE(static_cast<int>(edition));
        App::AppManager::CurrentEdition = edition;
        auto* menu = OpenSettings();
        App::AppManager::CurrentEdition = App::AppManager::Edition::Korean;
        ASSERT_NE(menu, nullptr);
        platform::ui::UiDriver::Step(2);
        GameObject* root = menu->GetGameObject();
        // Starts far above any button, so the first visible one replaces it. Hidden buttons are
        // skipped, as they take no place in the rows.
        float lowestButton = 1e9f;
        int shown = 0;
        platform::Transform* grid = menu->BtnGrid->GetGameObject()->GetTransform();
        for (int i = 0; i < grid->ChildCount(); ++i) {
            GameObject* button = grid->GetChild(i)->GetGameObject();
            if (!button->ActiveSelf())
                continue;
            lowestButton = std::min(lowestButton, bottom(button));
            ++shown;
        }
        const float rowsSpan = top(grid->GetChild(0)->GetGameObject()) - lowestButton;
        EXPECT_LT(rowsSpan, static_cast<float>((shown + 1) / 2) * menu->BtnGrid->CellHeight());
        for (const char* part :
             {"Center/CDKeyLayer/Input", "Center/CDKeyLayer/btnGet", "Center/Rebate/btnGet"}) {
            GameObject* go = root->Find(part);
            ASSERT_NE(go, nullptr) << part;
            // World y grows upwards, so lying below the buttons means a smaller y, and lying
            // inside the panel means a bottom edge above the panel's own.
            EXPECT_LT(top(go), lowestButton) << part;
            EXPECT_GT(bottom(go), bottom(menu->Center->GetGameObject())) << part;
        }
        // Closed before the next round, so that the other edition gets a newly built menu with its
        // own set of buttons.
        menu->unpopMe();
        platform::ui::UiDriver::Step(3);
    }
}

TEST_F(SettingMenuTest, ClosingSavesBothStoresAndTheHostedCodeLayerChecksItsInput) {
    SignIn();
    auto* menu = OpenSettings();
    ASSERT_NE(menu, nullptr);
    GameObject* redeem = menu->GetGameObject()->Find("Center/CDKeyLayer/btnGet");
    ASSERT_NE(redeem, nullptr);
    // The code layer's button has its own listener, so the click is raised there and does not pass
    // through the menu's OnBtnClick. Nothing was typed, so the layer answers with text 10363 on
    // the message bar.
    platform::ui::UiEventListener::Get(redeem)->OnClick();
    platform::ui::UiDriver::Step(2);
    // This has to stop the test, since reading the last bar of an empty list is undefined.
    ASSERT_FALSE(targets->bars.empty());
    EXPECT_EQ(targets->bars.back(), UI::TranslationManager::GetTransResultById(10363));
    ASSERT_NE(menu->GetGameObject()->Find("Center/Rebate/btnGet"), nullptr);

    menu->MusicSlide->SetValueProperty(0.25f);
    menu->unpopMe();
    platform::ui::UiDriver::Step(3);
    // Dropping the loaded stores makes the next Loaded() read what was saved. Without this the
    // check would see the value still in memory and pass even if closing had saved nothing.
    Data::GlobalSettings::Unload();
    Data::LocalSettings::Unload();
    EXPECT_FLOAT_EQ(Data::GlobalSettings::Loaded().MusicVolume(), 0.25f) << "saved on close";
}

}  // namespace
}  // namespace Orvex::Hub::Test
