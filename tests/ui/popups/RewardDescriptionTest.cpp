// The reward dispatch: each kind reaches its own form of the cell with its table's row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RewardDescription.h"

namespace Orvex::UI::test {
namespace {

// A cell that records which form it was filled through.
class FormRecordingCell final : public ItemBox {
public:
    FormRecordingCell() = default;
    FormRecordingCell(const FormRecordingCell& other) : ItemBox(other) {}
    PLATFORM_CLONABLE(FormRecordingCell)
    void SetDescription(std::uint32_t itemid, std::int64_t count) override {
        forms.push_back("item " + std::to_string(itemid) + " x" + std::to_string(count));
    }
    void SetSupportDescription(const Config::OneSupporter* row, std::int32_t count) override {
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
    std::vector<std::string> forms;
    const Config::OneSupporter* supporter = nullptr;
    const Config::OneSupporterArtifactConfig* artifact = nullptr;
    const Config::OneShowConfig* fashion = nullptr;
};

class RewardDescriptionTest : public PopupFixture {};

TEST_F(RewardDescriptionTest, EachKindFillsItsOwnFormAndOtherKindsNothing) {
    Tables.LoadSample<Config::SupportTable>();
    Tables.LoadSample<Config::SupportArtifactTable>();
    Tables.LoadSample<Config::ShowTable>();
    auto* cell = platform::GameObject::Create("Cell")->AddComponent<FormRecordingCell>();
    MenuBaseExtensions::SetDescription(cell, 1, 100001, 25);
    MenuBaseExtensions::SetDescription(cell, 2, 1001, 2);
    MenuBaseExtensions::SetDescription(cell, 3, 3001);
    MenuBaseExtensions::SetDescription(cell, 4, 1, 1);
    MenuBaseExtensions::SetDescription(cell, 5, 1001, 1);
    MenuBaseExtensions::SetDescription(nullptr, 1, 100001, 1);
    EXPECT_EQ(cell->forms, (std::vector<std::string>{"item 100001 x25", "supporter x2",
                                                     "artifact x1", "fashion x1"}));
    EXPECT_EQ(cell->supporter, &Config::SupportTable::Instance()->GetSupporterConfigById(1001));
    EXPECT_EQ(cell->artifact,
              &Config::SupportArtifactTable::Instance()->GetSupporterArtifactConfig(3001));
    EXPECT_EQ(cell->fashion, Config::ShowTable::Instance()->GetShowConfig(1));
}

}  // namespace
}  // namespace Orvex::UI::test
