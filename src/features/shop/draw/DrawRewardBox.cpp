/*
 * Fills one result cell from a draw reward message: it looks up the config row of the drawn thing
 * in its published table, then writes frame, icon, name and effects through the shared setters.
 * SetDescription picks the parts that are present and runs one describer for each. Every describer
 * sets the same four things, so a later one replaces what an earlier one, or the cell's previous
 * result, left behind. A message with none of the parts changes the new mark alone.
 */
#include "features/shop/draw/DrawRewardBox.h"

#include <string>

#include "Messages/DrawMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Draw {
namespace {

using Config::ConfigsExtensions;

constexpr std::int32_t kEpic = 4;
constexpr std::int32_t kLegendary = 5;
constexpr std::int32_t kItemNameColourRank = 5;  // every drawn item reads in the top colour

}  // namespace

DrawRewardBox::DrawRewardBox(const DrawRewardBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _qualityFrame.CopyFrom(other._qualityFrame, source);
    _icon.CopyFrom(other._icon, source);
    _newHint.CopyFrom(other._newHint, source);
    _epicSupporterEffect.CopyFrom(other._epicSupporterEffect, source);
    _legendarySupporterEffect.CopyFrom(other._legendarySupporterEffect, source);
    _name.CopyFrom(other._name, source);
}

void DrawRewardBox::SetDescription(const Message::DrawRewardMsg& reward) {
    // A supporter is new by its mere presence, since a repeated one arrives as the surplus part;
    // an artifact carries its own flag. A message with only a surplus supporter or an item
    // therefore hides the mark.
    const bool isNew = reward.has_supporter() ||
                       (reward.has_supporterartifact() && reward.supporterartifact().isnew());
    UI::Show(_newHint.Get(GetGameObject()), isNew);
    // The new supporter's id wins if both supporter parts are set.
    if (reward.has_supporter() || reward.has_superfluoussupporter())
        SetSupporterDescription(reward.has_supporter() ? reward.supporter().id()
                                                       : reward.superfluoussupporter().id());
    if (reward.has_supporterartifact())
        SetArtifactDescription(reward.supporterartifact().eid());
    // The id and the shown count come from two different parts of the message, item and
    // rewarditem.
    if (reward.has_item())
        SetItemDescription(reward.item().id(), reward.rewarditem().count());
}

void DrawRewardBox::SetSupporterDescription(std::uint32_t supporterId) {
    // Table and row are fetched before anything is drawn, so a missing table or id throws while
    // frame, icon and name are still untouched; the new mark has been set by then.
    const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
    const Config::OneSupporter& row = table->GetSupporterConfigById(supporterId);
    const std::int32_t quality = Config::SupportTable::GetQuality(row);
    SetQualityFrame(quality);
    DrawResources::SetSupporterIcon(_icon.Get(GetGameObject()),
                                    Config::SupportTable::GetCommonAni(row));
    // The colour string opens a colour tag and "[-]" closes it, so text added after it would not
    // take the colour.
    SetName(ConfigsExtensions::GetDrawColorString(quality) + table->GetName(row) + "[-]");
    SetEffects(quality == kEpic, quality == kLegendary);
}

void DrawRewardBox::SetArtifactDescription(std::uint32_t eid) {
    const auto table = DrawResources::Loaded<Config::SupportArtifactTable>("supporter artifact");
    const Config::OneSupporterArtifactConfig& row = table->GetSupporterArtifactConfig(eid);
    SetQualityFrame(row.rank());
    DrawResources::SetArtifactIcon(_icon.Get(GetGameObject()), row.ani());
    SetName(DrawSeams::ArtifactName(row.name()));
    // Switched off explicitly, because a supporter shown in this cell before may have left one on.
    SetEffects(false, false);
}

void DrawRewardBox::SetItemDescription(std::uint32_t itemId, std::int64_t drawn) {
    const auto table = DrawResources::Loaded<Config::ItemTable>("item");
    const Config::OneItem& row = table->GetItemById(itemId);
    SetQualityFrame(Config::ItemTable::GetRank(row));
    DrawResources::SetItemIcon(_icon.Get(GetGameObject()), itemId, Config::ItemTable::GetAni(row));
    // Name and count share one colour tag: an item "Gem" drawn 3 times reads "Gem" with "x3" on
    // the line below.
    SetName(ConfigsExtensions::GetColorString(kItemNameColourRank) + table->GetName(row) + "\nx" +
            std::to_string(drawn) + "[-]");
    SetEffects(false, false);
}

void DrawRewardBox::SetQualityFrame(std::int64_t rank) {
    // The rank is part of the sprite name: rank 5 selects "0_5".
    if (auto* frame = _qualityFrame.Get(GetGameObject()))
        frame->SetSpriteName("0_" + std::to_string(rank));
}

void DrawRewardBox::SetEffects(bool epic, bool legendary) {
    UI::Show(_epicSupporterEffect.Get(GetGameObject()), epic);
    UI::Show(_legendarySupporterEffect.Get(GetGameObject()), legendary);
}

void DrawRewardBox::SetName(const std::string& text) {
    if (auto* label = _name.Get(GetGameObject()))
        label->SetText(text);
}

}  // namespace Orvex::Draw
