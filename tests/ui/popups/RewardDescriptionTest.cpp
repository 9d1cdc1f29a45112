// The reward dispatch: each kind reaches its own form of the cell with its table's row; a fashion,
// supporter or supporter-artifact cell a finger can touch opens its preview.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RewardDescription.h"

namespace Orvex::UI::test {
namespace {

// A cell that records which form it was filled through.
class FormRecordingCell final : public ItemBox {
public:
    // Written out because the copy constructor below suppresses the implicit default one.
    FormRecordingCell() = default;
    // Copies only the ItemBox part. A clone starts with no forms and null rows, so it does not
    // inherit what its source recorded.
    FormRecordingCell(const FormRecordingCell& other) : ItemBox(other) {}
    PLATFORM_CLONABLE(FormRecordingCell)
    void SetDescription(std::uint32_t itemid, std::int64_t count) override {
        // The base form is not called, here or in the other overrides, so the cell records the
        // call and draws nothing.
        forms.push_back("item " + std::to_string(itemid) + " x" + std::to_string(count));
    }
    void SetSupportDescription(const Config::OneSupporter* row, std::int32_t count) override {
        // Keeps the address rather than a copy, so the test can check that the very row in the
        // table was passed.
        supporter = row;
        forms.push_back("supporter x" + std::to_string(count));
    }
    void SetSupporterArtifactDescription(const Config::OneSupporterArtifactConfig* row,
                                         std::int32_t count) override {
        artifact = row;
        forms.push_back("artifact x" + std::to_string(count));
    }
    void SetFashionDescription(const Config::OneShowConfig* row, std::int32_t count) override {
        fashion = row;
        forms.push_back("fashion x" + std::to_string(count));
    }
    // In call order, one entry per call, so comparing the whole list also catches a missing,
    // repeated or extra fill.
    std::vector<std::string> forms;
    const Config::OneSupporter* supporter = nullptr;
    const Config::OneSupporterArtifactConfig* artifact = nullptr;
    const Config::OneShowConfig* fashion = nullptr;
};

// A stand-in for the fashion preview: the row it was opened with.
class FashionPreview : public TestMenu {
public:
    FashionPreview() = default;
    FashionPreview(const FashionPreview&) = default;
    PLATFORM_CLONABLE(FashionPreview)
    platform::Routine Init(Param param) override {
        // Opened without parameters the row is null. Otherwise any_cast needs exactly this pointer
        // type, const included, and throws for any other.
        Row = param.empty() ? nullptr : std::any_cast<const Config::OneShowConfig*>(param[0]);
        co_await MenuBase::Init();
    }
    const Config::OneShowConfig* Row = nullptr;
};

class RewardDescriptionTest : public PopupFixture {};

TEST_F(RewardDescriptionTest, EachKindFillsItsOwnFormAndOtherKindsNothing) {
    // The tables are loaded before the calls because the dispatch looks up its rows by id in them.
    Tables.LoadSample<Config::SupportTable>();
    Tables.LoadSample<Config::SupportArtifactTable>();
    Tables.LoadSample<Config::ShowTable>();
    auto* cell = platform::GameObject::Create("Cell")->AddComponent<FormRecordingCell>();
    MenuBaseExtensions::SetDescription(cell, 1, 100001, 25);
    MenuBaseExtensions::SetDescription(cell, 2, 1001, 2);
    // The count is left out here; the expected "artifact x1" shows that it defaults to 1.
    MenuBaseExtensions::SetDescription(cell, 3, 3001);
    MenuBaseExtensions::SetDescription(cell, 4, 1, 1);
    // Kind 5 has no form, even though 1001 is a valid supporter id: the kind alone picks the form.
    // Neither this call nor the one with a null cell adds an entry.
    MenuBaseExtensions::SetDescription(cell, 5, 1001, 1);
    MenuBaseExtensions::SetDescription(nullptr, 1, 100001, 1);
    EXPECT_EQ(cell->forms, (std::vector<std::string>{"item 100001 x25", "supporter x2",
                                                     "artifact x1", "fashion x1"}));
    // Compares addresses, not contents. The supporter and artifact lookups return references,
    // hence the &, while the fashion lookup returns a pointer.
    EXPECT_EQ(cell->supporter, &Config::SupportTable::Instance()->GetSupporterConfigById(1001));
    EXPECT_EQ(cell->artifact,
              &Config::SupportArtifactTable::Instance()->GetSupporterArtifactConfig(3001));
    EXPECT_EQ(cell->fashion, Config::ShowTable::Instance()->GetShowConfig(1));
}

TEST_F(RewardDescriptionTest, AFashionCellAFingerCanTouchOpensItsPreview) {
    Tables.LoadSample<Config::ShowTable>();
    ORVEX_MENU("FashionDetailMenu", FashionPreview);
    // The untouchable pass must come first: nothing in the loop closes an opened preview, so in
    // the other order getMenu would still find it.
    for (const bool touchable : {false, true}) {
        SCOPED_TRACE(touchable);
        // Each pass has its own name because the click goes by path and must not find the sprite
        // of the pass before.
        auto* sprite = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(
            Root, touchable ? "Touchable" : "Shown");
        sprite->SetDimensions(100, 100);
        if (touchable)
            platform::ui::UiTools::AddWidgetCollider(sprite->GetGameObject());
        auto* cell = sprite->GetGameObject()->AddComponent<ItemBox>();
        // The collider, if any, is already in place at this point; it is the only difference
        // between the two passes apart from the name.
        MenuBaseExtensions::SetDescription(cell, 4, 1, 1);
        Step(2);
        // Clicked in both passes, so a missing preview in the first comes from the missing
        // collider and not from a missing click.
        platform::ui::UiDriver::Click("UI Root/" + sprite->GetGameObject()->Name());
        Step(5);
        auto* preview = Main->getMenu<FashionPreview>();
        // Holds both ways: no preview without a collider, and one with it. The null test below is
        // for the first pass.
        ASSERT_EQ(preview != nullptr, touchable);
        if (preview) {
            EXPECT_EQ(preview->Row, Config::ShowTable::Instance()->GetShowConfig(1));
        }
        platform::GameObject::Destroy(sprite->GetGameObject());
    }
}

// A supporter or supporter-artifact cell a finger can touch opens that kind's detail as a first
// gain (supporter 1001, artifact kind 3001); one without a collider only shows it.
TEST_F(RewardDescriptionTest, ASupporterOrArtifactCellAFingerCanTouchOpensItsDetail) {
    Tables.LoadSample<Config::SupportTable>();
    Tables.LoadSample<Config::SupportArtifactTable>();
    std::vector<std::string> opened;
    // Both seams only note the id they are given, so no detail menu has to exist for this test.
    CardSeams& seams = CardSeams::Current();
    seams.OpenSupporterPreview = [&](std::uint32_t id) {
        opened.push_back("supporter " + std::to_string(id));
    };
    seams.OpenSupporterArtifactPreview = [&](std::uint32_t id) {
        opened.push_back("artifact " + std::to_string(id));
    };
    struct Case {
        std::int32_t kind;
        std::uint32_t id;
        bool touchable;
    };
    // Each kind runs without a collider first and then with one; the ids are the ones the sample
    // tables hold rows for.
    for (const Case c :
         {Case{2, 1001, false}, Case{2, 1001, true}, Case{3, 3001, false}, Case{3, 3001, true}}) {
        auto* sprite = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(Root, "Cell");
        sprite->SetDimensions(100, 100);
        if (c.touchable)
            platform::ui::UiTools::AddWidgetCollider(sprite->GetGameObject());
        auto* cell = sprite->GetGameObject()->AddComponent<ItemBox>();
        MenuBaseExtensions::SetDescription(cell, c.kind, c.id, 1);
        Step(2);
        // A click that finds no collider must add nothing to opened.
        platform::ui::UiDriver::Click("UI Root/Cell");
        Step(2);
        // Every pass reuses the name Cell and the click finds its target by path, so the old cell
        // has to be gone before the next one is made.
        platform::GameObject::DestroyImmediate(sprite->GetGameObject());
    }
    // Four clicks, two entries: a cell without a collider that opened its detail would add a
    // third.
    EXPECT_EQ(opened, (std::vector<std::string>{"supporter 1001", "artifact 3001"}));
    // The installed functions refer to the local list, so they are removed before it goes out of
    // scope.
    CardSeams::Reset();
}

}  // namespace
}  // namespace Orvex::UI::test
