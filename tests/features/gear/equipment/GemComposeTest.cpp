// The smithy's gem composition page against the local server: which rows a family gets, a tap, a
// held press composing on the local counts at its quickening pace and settled as one series, a
// server that disagrees at the count check, and taps while a series is being settled.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "Messages/GemMsg.pb.h"
#include "features/gear/equipment/GemCompose.h"
#include "platform/io/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"

namespace Orvex::Equipment::Test {
namespace {

constexpr std::uint32_t kFirstGem = 102001;  // family 1, levels 1-10 from here
constexpr std::uint32_t kSecondGem = 102002;
constexpr std::uint32_t kThirdGem = 102003;
constexpr std::uint32_t kFamily = 1;

class GemComposePageTest : public EquipmentFixture {
protected:
    // Opens the family's panel and lets its rows start.
    GemCompose* Open(std::uint32_t family) {
        root = platform::GameObject::Create("Smithy");
        GemComposeMenu* menu = GemComposeLayouts::BuildGemComposeMenu(*root);
        menu->Init();
        GemCompose* page = menu->gemCompose.Get(menu->GetGameObject());
        page->Init(family);
        Frames(3);
        return page;
    }
    static void Frames(int n, float dt = 0.0f) {
        for (int i = 0; i < n; ++i)
            platform::Engine::Instance().Step(dt);
    }
    // Signs in holding `gems` level-1 gems of the family and `melting` currency; the row making
    // level 2.
    GemComposeItem* LevelTwoRow(std::int64_t gems, std::int64_t melting) {
        SignIn([gems, melting](CharacterDataProto& r) {
            Hold(r, kFirstGem, gems);
            Hold(r, kMelting, melting);
        });
        panel = Open(kFamily);
        return RowFor(panel, kSecondGem);
    }
    static std::vector<std::string> Names(const GemCompose* page) {
        std::vector<std::string> names;
        for (const GemComposeItem* row : page->Rows())
            names.push_back(row->GetGameObject()->Name());
        return names;
    }
    static GemComposeItem* RowFor(const GemCompose* page, std::uint32_t product) {
        for (GemComposeItem* row : page->Rows())
            if (row->Key() == product)
                return row;
        return nullptr;
    }
    static std::int64_t Held(std::uint32_t id) { return UserData::Instance().GetItemCount(id); }
    // Holds the button for `seconds` in 1 ms frames; the times (from the press) at which the
    // product count rose.
    static std::vector<float> HoldFor(GemComposeItem* row, float seconds) {
        std::vector<float> times;
        const std::uint32_t product = row->Key();
        row->BtnComposePress(true);
        std::int64_t last = Held(product);
        const int frames = static_cast<int>(seconds * 1000.0f + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            Frames(1, 0.001f);
            if (Held(product) != last) {
                last = Held(product);
                times.push_back(static_cast<float>(f) * 0.001f);
            }
        }
        row->BtnComposePress(false);
        return times;
    }
    // Steps 1 ms frames until the held routine notices the release and sends its series.
    static bool Sending(const GemComposeItem* row) {
        for (int f = 0; f < 400 && !row->Processing(); ++f)
            Frames(1, 0.001f);
        return row->Processing();
    }
    // A successful series may rebuild the rows, destroying this one.
    static bool Settled(GemComposeItem* row) {
        platform::WeakRef<GemComposeItem> weak = row;
        return Arrived([weak] { return !weak || !weak->Processing(); });
    }

    platform::GameObject* root = nullptr;
    GemCompose* panel = nullptr;
};

TEST_F(GemComposePageTest, RowsRunFromTheLevelAboveTheHighestHeldDownToTwo) {
    SignIn([](CharacterDataProto& r) {
        Hold(r, kThirdGem, 2);
        Hold(r, kMelting, 50);
    });
    panel = Open(kFamily);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"102004", "102003", "102002"}));
    EXPECT_FALSE(panel->NoItemSprite.Get(panel->GetGameObject())->ActiveSelf());
    // Another family with none held: no row, the currency still shown.
    panel->Init(5);
    Frames(3);
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_TRUE(panel->NoItemSprite.Get(panel->GetGameObject())->ActiveSelf());
    EXPECT_EQ(panel->MeltingCount.Get(panel->GetGameObject())->Text(), "50");
}

TEST_F(GemComposePageTest, ACapAboveTenMakesNoRowFromLevelTen) {
    // Family 7, the last of the gem ids, gets an eleventh level, which lifts the cap to 11.
    auto table = Data::SchemaCodec::ParseJson<Config::Gem>(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::GemTable::TableName())));
    Config::OneGem top;
    for (const auto& entry : table.contents())
        if (entry.key() == 102070)
            top = entry.value();
    top.set_level(11);
    auto* added = table.add_contents();
    added->set_key(102071);
    *added->mutable_value() = top;
    rows.Load<Config::GemTable>(table);
    SignIn([](CharacterDataProto& r) { Hold(r, 102070, 1); });
    panel = Open(7);
    const auto names = Names(panel);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "102070");
    EXPECT_EQ(names.back(), "102062");
}

TEST_F(GemComposePageTest, ATapComposesOnceAndAShortageSendsNothing) {
    GemComposeItem* row = LevelTwoRow(5, 450);
    ASSERT_NE(row, nullptr);
    // A press released before the hold delay: the tap on release is the one composition.
    row->BtnComposePress(true);
    Frames(300, 0.001f);
    row->BtnComposePress(false);
    row->OnTap();
    ASSERT_TRUE(Arrived([] { return Held(kSecondGem) == 1; }));
    EXPECT_EQ(Held(kFirstGem), 2);
    EXPECT_EQ(Held(kMelting), 250);
    EXPECT_TRUE(panel->ComposeSucceeded());
    ExpectStoreIsStored();
    // Two left: a tap and a press only say so. The new highest level rebuilt the rows.
    const std::string before = Stored().SerializeAsString();
    Frames(3);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"102003", "102002"}));
    row = RowFor(panel, kSecondGem);
    ASSERT_NE(row, nullptr);
    targets->bars.clear();
    row->OnTap();
    row->BtnComposePress(true);
    Frames(700, 0.001f);
    row->BtnComposePress(false);
    Frames(5);
    EXPECT_EQ(targets->bars.size(), 2u);
    EXPECT_EQ(Stored().SerializeAsString(), before);
}

TEST_F(GemComposePageTest, AHeldPressQuickensAndSettlesAsOneSeries) {
    GemComposeItem* row = LevelTwoRow(30, 5000);
    ASSERT_NE(row, nullptr);
    const std::vector<float> times = HoldFor(row, 1.25f);
    const std::vector<float> expected{0.5f, 0.69f, 0.87f, 1.04f, 1.20f};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_NEAR(times[k], expected[k], 0.002f * static_cast<float>(k + 1)) << k;
    // Local counts moved at once; the release tap is swallowed.
    EXPECT_EQ(Held(kFirstGem), 15);
    EXPECT_EQ(Held(kSecondGem), 5);
    EXPECT_EQ(Held(kMelting), 4000);
    row->OnTap();
    ASSERT_TRUE(Sending(row));
    ASSERT_TRUE(Settled(row));
    EXPECT_EQ(Held(kSecondGem), 5);
    EXPECT_EQ(Count(Stored(), kSecondGem), 5);
    ASSERT_FALSE(targets->rewards.empty());
    EXPECT_EQ(targets->rewards.back(), (RecordedTargets::Items{{kSecondGem, 5}}));
    ExpectStoreIsStored();
}

TEST_F(GemComposePageTest, ASyncMismatchTakesTheServersCountsAndComposesNothing) {
    GemComposeItem* row = LevelTwoRow(12, 1000);
    ASSERT_NE(row, nullptr);
    Answer<std::string>("/Gem/Sync", "false,9,999");
    ASSERT_EQ(HoldFor(row, 0.75f).size(), 2u);
    ASSERT_TRUE(Sending(row));
    ASSERT_TRUE(Settled(row));
    EXPECT_EQ(Held(kFirstGem), 9);
    EXPECT_EQ(Held(kMelting), 999);
    EXPECT_EQ(Held(kSecondGem), 0);
    EXPECT_EQ(Count(Stored(), kSecondGem), 0);
    EXPECT_EQ(Count(Stored(), kFirstGem), 12);
}

TEST_F(GemComposePageTest, WhileASeriesSettlesTapsAndPressesAreIgnored) {
    GemComposeItem* row = LevelTwoRow(12, 1000);
    ASSERT_NE(row, nullptr);
    Message::GemMsg refused;
    refused.set_success(false);
    refused.set_message("无法合成");
    Answer("/Gem/OneKeyCompose", refused);
    ASSERT_EQ(HoldFor(row, 0.75f).size(), 2u);
    row->OnTap();  // the release tap
    ASSERT_TRUE(Sending(row));
    // A tap sent now would compose on the server while the failed series restores the counts
    // held before it.
    row->OnTap();
    row->BtnComposePress(true);
    Frames(700, 0.001f);
    row->BtnComposePress(false);
    ASSERT_TRUE(Settled(row));
    Frames(5);
    EXPECT_EQ(Held(kFirstGem), 12);
    EXPECT_EQ(Held(kSecondGem), 0);
    EXPECT_EQ(Held(kMelting), 1000);
    EXPECT_EQ(row->PressCount(), 2);
    ExpectStoreIsStored();
}

}  // namespace
}  // namespace Orvex::Equipment::Test
