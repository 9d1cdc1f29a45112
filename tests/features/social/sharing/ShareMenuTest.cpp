// The share menu over the sample supporter table: the name line, the LINE address, and the
// Twitter share's picture ("Screenshot.png", portrait for one supporter, landscape for more,
// replaced by the next share) composed through the recording sharing kit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/bridges/BridgeSettings.h"
#include "data/gear/SupportTable.h"
#include "features/social/sharing/SavePngShare.h"
#include "features/social/sharing/ShareMenu.h"
#include "features/social/sharing/SharingFeature.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/sdk/LocalSharing.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/web/WebUtility.h"
#include "state/model/ModelFixture.h"
#include "support/MenuRoot.h"
#include "support/TableRows.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Sharing::Test {
namespace {

// Opens the real share menu over sample supporter rows and checks the text, address and picture
// its share buttons produce. SetUp installs the sharing feature and puts a LocalSharing in the
// Sdk, which records posts instead of sending them. InitMenu sets what is shared, and Share then
// presses the Twitter button and steps frames until a post is recorded. The finished picture is
// read back from the test's own folder.
constexpr std::uint32_t kEpic = 1004;    // quality 5
constexpr std::uint32_t kRare = 1002;    // quality 4
constexpr std::uint32_t kCommon = 1001;  // quality 3

class ShareMenuTest : public Data::ModelTest::ModelFixture {
protected:
    // The rows, the feature, the sharing kit and the prefabs all have to be in place before the
    // menu opens. The menu arrives through popMenu's callback, so `menu` is checked only after
    // three frames.
    void SetUp() override {
        ModelFixture::SetUp();
        rows.LoadSample<Config::SupportTable>();
        SharingFeature::Install();
        platform::sdk::Sdk::UseLocal();
        auto kit = std::make_unique<platform::sdk::LocalSharing>();
        // The raw pointer is taken before ownership moves to the Sdk. It stays usable while the
        // Sdk keeps this kit.
        sharing = kit.get();
        platform::sdk::Sdk::SetSharing(std::move(kit));
        // Empty prefabs under the three model names, so that loading a supporter's model finds
        // something without real assets.
        for (const char* model : {"support_1001", "support_1002", "support_1004"})
            platform::Resources::RegisterPrefab(std::string("PrefabsForUI/") + model,
                                                [](platform::GameObject&) {});
        main = TestSupport::MakeMainMenuRoot();
        main->popMenu<ShareMenu>(
            ShareMenu::MenuName, [this](ShareMenu* m) { menu = m; }, true);
        Step(3);
        ASSERT_NE(menu, nullptr);
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // Reads the name from the table, so the expected texts follow the sample rows and are not
    // written out here.
    std::string Name(std::uint32_t id) const {
        const auto table = Config::SupportTable::Instance();
        return table->GetName(table->GetSupporterConfigById(id));
    }
    // Decodes the file as it is now, so a test has to call it again after another share.
    platform::RgbaImage SharedPicture() const {
        return platform::Png::Decode(
            platform::Files::ReadAllBytes(folder.Path() / "Screenshot.png"));
    }
    // Sharing takes several frames, so the result is whether a new post appears within 200 of
    // them. A share that posts nothing runs through all 200 before this returns false.
    bool Share() {
        const std::size_t before = sharing->Posts().size();
        menu->ShareWithTwitter();
        for (int i = 0; i < 200 && sharing->Posts().size() == before; ++i)
            Step();
        return sharing->Posts().size() > before;
    }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"share_menu"};
    platform::sdk::LocalSharing* sharing = nullptr;
    UI::MainMenuUIGroupManager* main = nullptr;
    ShareMenu* menu = nullptr;
};

TEST_F(ShareMenuTest, TheNameLineCountsRepeatsAndNeverEndsWithASeparator) {
    // A count above one adds "X" and the number, and a count of one adds nothing: two epics and
    // one rare give the epic name, "X2, ", then the rare name.
    EXPECT_EQ(ShareMenu::NameLine({{kEpic, 2}, {kRare, 1}}), Name(kEpic) + "X2, " + Name(kRare));
    EXPECT_EQ(ShareMenu::NameLine({{kRare, 1}}), Name(kRare));
    EXPECT_EQ(ShareMenu::NameLine({}), "");
    EXPECT_THROW(ShareMenu::NameLine({{999999, 1}}), std::exception)
        << "a supporter not in the table";
    // The first argument holds supporters with their counts, the second the individual draws, so
    // three epics appear as one pair and three ids.
    menu->InitMenu({{kEpic, 3}}, {kEpic, kEpic, kEpic});
    EXPECT_EQ(menu->_heroName->Text(), Name(kEpic) + "X3");
}

TEST_F(ShareMenuTest, LineOpensItsAddressWithTheEscapedTextAndItsLineBreaks) {
    const std::string text = menu->GetShareContents();
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "three groups end in a break";
    menu->ShareWithLine();
    ASSERT_FALSE(platform::Application::OpenedURLs().empty());
    std::string expected = App::BridgeSettings::LineShareUrl;
    // Replaces the three characters of the "{0}" placeholder with the escaped text, in which a
    // line break becomes %0A.
    expected.replace(expected.find("{0}"), 3, platform::WebUtility::EscapeURL(text));
    EXPECT_EQ(platform::Application::OpenedURLs().back(), expected);
    EXPECT_NE(expected.find("%0A"), std::string::npos);
}

TEST_F(ShareMenuTest, OneSupporterPostsAPortraitPictureAndMoreALandscapeOneThatReplacesIt) {
    menu->InitMenu({{kEpic, 1}}, {kEpic});
    ASSERT_TRUE(Share());
    const auto& post = sharing->Posts().back();
    EXPECT_EQ(post.ImageUri, "file://" + folder.Path().string() + "/Screenshot.png");
    EXPECT_EQ(post.Text, menu->GetShareContents());
    auto picture = SharedPicture();
    EXPECT_EQ(picture.Width, 720u);
    EXPECT_EQ(picture.Height, 1280u);

    // The first argument is the same single pair as before. The three ids in the second one are
    // what make the picture landscape.
    menu->InitMenu({{kEpic, 1}}, {kCommon, kEpic, kRare});
    ASSERT_TRUE(Share());
    picture = SharedPicture();
    EXPECT_EQ(picture.Width, 1280u) << "the second share replaced the file";
    EXPECT_EQ(picture.Height, 720u);
    SavePngShare* png = menu->_savePng.Get();
    ASSERT_GE(png->_supportNameTen.size(), 4u);
    // The draws came as common, epic, rare, with qualities 3, 5 and 4, and the labels show them as
    // 5, 4, 3.
    EXPECT_EQ(png->_supportNameTen[0]->Text(), Name(kEpic)) << "highest quality first";
    EXPECT_EQ(png->_supportNameTen[1]->Text(), Name(kRare));
    EXPECT_EQ(png->_supportNameTen[2]->Text(), Name(kCommon));
    // The label's parent object is what gets switched off, so the check climbs one level from the
    // label.
    EXPECT_FALSE(png->_supportNameTen[3]
                     ->GetGameObject()
                     ->GetTransform()
                     ->Parent()
                     ->GetGameObject()
                     ->ActiveSelf())
        << "positions beyond the draw are hidden";
}

TEST_F(ShareMenuTest, AFailedLoginOrAMissingSupporterPostsNothing) {
    menu->InitMenu({{kEpic, 1}}, {kEpic});
    sharing->SetNextOutcome(platform::sdk::LocalSharing::NextOutcome::Fail);
    EXPECT_FALSE(Share());
    menu->InitMenu({}, {kEpic, 999999});
    EXPECT_FALSE(Share()) << "the picture stops at the unknown supporter";
    // Checked once after both attempts, so neither the failed login nor the unknown supporter may
    // leave a picture file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Screenshot.png"));
}

}  // namespace
}  // namespace Orvex::Sharing::Test
