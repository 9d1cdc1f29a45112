/*
 * Turns skill config rows into names, descriptions and icons for skill cells and for a popup
 * window. Ids are looked up in SkillTable, and ShownSkillRow may swap the row for the one to
 * display before any text is read. In SkillBox the id overload of SetDescription stores the id,
 * hands the row to the row overload and then attaches the press handlers; the selectable and
 * opponent cells unpack a SkillData and go through it. CommonSkillWindow fills itself in a similar
 * way, and SelectReplacableLineLogic only places and toggles connecting lines.
 */
#include "features/hero/SkillBox.h"

#include <cmath>
#include <string>

#include "Configs/Skill.pb.h"
#include "data/hero/ConfigTextFormat.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "platform/base/FormatArg.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Hero {
namespace {

// The row with this id is replaced for display by the first passive skill in its first container;
// see ShownSkillRow.
constexpr std::uint32_t kContainerSkill = 100000;
const platform::Color kLocked{0, 1, 1, 1};
const platform::Color kUnlocked{1, 1, 1, 1};

std::vector<platform::FormatArg> Args(const std::vector<float>& params) {
    return {params.begin(), params.end()};
}

std::vector<float> ParamsOr(const Config::OneSkill& row, std::uint32_t level) {
    try {
        return Config::SkillTable::GetParams(row, level, 1);
    } catch (const std::exception&) {
        return {};  // a row without levels fills nothing
    }
}

}  // namespace

void SelectReplacableLineLogic::CopyRefs(const SelectReplacableLineLogic& other) {
    ORVEX_HERO_COPY_REF(_selectLineTop);
    ORVEX_HERO_COPY_REF(_selectLineLeft);
    ORVEX_HERO_COPY_REF(_selectLineRight);
    ORVEX_HERO_COPY_REF(_selectLineBottom);
    ORVEX_HERO_COPY_REF(_box);
    ORVEX_HERO_COPY_REF(_boxToReplace);
}

void CommonSkillWindow::CopyRefs(const CommonSkillWindow& other) {
    ORVEX_HERO_COPY_REF(Level);
    ORVEX_HERO_COPY_REF(Name);
    ORVEX_HERO_COPY_REF(Description);
    ORVEX_HERO_COPY_REF(Icon);
}

void OpponentSkillBox::CopyRefs(const OpponentSkillBox& other) {
    SkillBox::CopyRefs(other);
    ORVEX_HERO_COPY_REF(RuneIcon);
    ORVEX_HERO_COPY_REF(RuneName);
}

void SelectableSkillBox::CopyRefs(const SelectableSkillBox& other) {
    SkillBox::CopyRefs(other);
    ORVEX_HERO_COPY_REF(_selectedFrame);
    ORVEX_HERO_COPY_REF(_level);
}

void SkillBox::CopyRefs(const SkillBox& other) {
    ORVEX_HERO_COPY_REF(SkillName);
    ORVEX_HERO_COPY_REF(SkillDescription);
    ORVEX_HERO_COPY_REF(SkillLevel);
    ORVEX_HERO_COPY_REF(SkillIcon);
    ORVEX_HERO_COPY_REF(Button);
    ORVEX_HERO_COPY_REF(CommonSkillWindow);
    ORVEX_HERO_COPY_REF(_unlockHint);
    ORVEX_HERO_COPY_REF(_frame);
}

// Null and ordinary rows come back unchanged, as does the container row when it has no passive or
// the passive is not in the table. Only one step is followed. Callers may pass a row that was
// already resolved.
const Config::OneSkill* ShownSkillRow(const Config::OneSkill* row) {
    if (!row || row->skillid() != kContainerSkill)
        return row;
    const auto table = Config::SkillTable::Instance();
    if (!table || row->skillcontainer_size() == 0 ||
        row->skillcontainer(0).passiveskill_size() == 0)
        return row;
    const std::uint32_t passive = row->skillcontainer(0).passiveskill(0);
    // Find comes first because GetSkillInfoById yields a reference and so cannot report a missing
    // row with null.
    return table->Contents().Find(passive) ? &table->GetSkillInfoById(passive) : row;
}

// Gives null when the table or the id is missing, so callers must test the result. The pointer
// refers to a row inside the table, not to a copy.
const Config::OneSkill* ShownSkillRow(std::uint32_t id) {
    const auto table = Config::SkillTable::Instance();
    if (!table || !table->Contents().Find(id))
        return nullptr;
    return ShownSkillRow(&table->GetSkillInfoById(id));
}

// An unlockId of 0 means no condition and counts as met. A missing table or an exception from the
// check counts as not met, so bad config leaves the item locked instead of breaking the UI.
bool UnlockMet(std::uint32_t unlockId, std::uint32_t value) {
    if (unlockId == 0)
        return true;
    const auto conditions = Config::UnlockConditionsTable::Instance();
    try {
        return conditions && conditions->CanUnlock(Data::UserData::Instance(), unlockId,
                                                   static_cast<std::int64_t>(value));
    } catch (const std::exception&) {
        return false;
    }
}

void SetSkillIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    if (!sprite)
        return;
    Flint::AtlasManager* atlases = Flint::AtlasManager::Instance();
    platform::ui::UiAtlas* atlas =
        atlases && !name.empty() ? atlases->GetAtlasBySkillSpriteName(name) : nullptr;
    // The manager is used only when the atlas it names really holds the sprite. Otherwise, and for
    // an empty name, the name is set directly and the sprite's atlas is left alone.
    if (atlas && atlas->GetSprite(name)) {
        atlases->SetSpriteBySkillSpriteName(name, sprite);
        return;
    }
    sprite->SetSpriteName(name);
}

void SkillBox::SetText(const Ref<platform::ui::UiLabel>& label, const std::string& text) const {
    if (auto* l = Part(label))
        l->SetText(text);
}

// Writes one row into the cell. A null row shows the placeholder name and clears the description
// and icon, but leaves the level label and the click handler as they were.
void SkillBox::SetDescription(const Config::OneSkill* cfg, Action buttonCallback,
                              std::uint32_t level) {
    if (!cfg) {
        SetText(SkillName, UI::TranslationManager::GetTransResultById(kNoneText));
        SetText(SkillDescription, "");
        SetSkillIcon(Part(SkillIcon), "");
        return;
    }
    // From here on, name, description and icon all come from the resolved row, so a container
    // shows its passive skill throughout.
    cfg = ShownSkillRow(cfg);
    const auto table = Config::SkillTable::Instance();
    if (!table)
        return;
    SetText(SkillName, table->GetName(*cfg));
    if (Part(SkillDescription)) {
        if (_useColorNumber) {
            const std::string tag = UI::KZExtensions::Color2String(_numberColor);
            // The colour tags go around the matches in the raw text, before the numbers are filled
            // in. If the pattern matches {0}, the text holds the tag, {0} and [-], and Fill then
            // replaces {0} with the value. Filling first would leave no placeholders to match.
            const std::string marked = _descriptionRegex.Replace(
                table->GetDescriptionWithoutFormat(*cfg),
                [&tag](const platform::RegexMatch& m) { return tag + m.Value() + "[-]"; });
            SetText(SkillDescription,
                    Config::ConfigTextFormat::Fill(marked, Args(ParamsOr(*cfg, level))));
        } else {
            SetText(SkillDescription, table->GetDescription(*cfg, level, 1));
        }
    }
    SetSkillIcon(Part(SkillIcon), Config::SkillTable::GetIconName(*cfg));
    // Replace keeps a single click handler when the cell is described again. An empty callback
    // leaves the earlier one in place.
    if (auto* button = Part(Button); button && buttonCallback) {
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onClick.Replace(
                [callback = std::move(buttonCallback)](platform::GameObject*) { callback(); });
    }
    SetText(SkillLevel, platform::SafeFormat("Lv.{0}", level));
}

// Shows how the numbers change between two levels, leaving the name, icon and level label alone.
// Each regex match is used as a format string of its own, so the pattern has to match whole
// placeholders.
void SkillBox::SetLevelUpDescription(const Config::OneSkill* cfg, std::uint32_t level,
                                     std::uint32_t toLevel) {
    const auto table = Config::SkillTable::Instance();
    if (!Part(SkillDescription) || !cfg || !table)
        return;
    cfg = ShownSkillRow(cfg);
    const auto from = Args(ParamsOr(*cfg, level));
    const auto to = Args(ParamsOr(*cfg, toLevel));
    SetText(SkillDescription,
            _descriptionRegex.Replace(
                table->GetDescriptionWithoutFormat(*cfg), [&](const platform::RegexMatch& m) {
                    const std::string a = platform::StringFormat::SafeFormatList(m.Value(), from);
                    const std::string b = platform::StringFormat::SafeFormatList(m.Value(), to);
                    // The formatted texts are compared, not the raw floats. A value going from 10
                    // to 15 reads 10→15, while one that stays at 10 is written once.
                    return a == b ? a : a + "→" + b;
                }));
}

// Stores the id even when it is 0 or unknown, as subclasses read _skillId later. An id of 0 shows
// the placeholder and returns before any press handler is attached.
void SkillBox::SetDescription(std::uint32_t id, Action buttonCallback, std::uint32_t level) {
    _skillId = id;
    if (id == 0) {
        SetDescription(static_cast<const Config::OneSkill*>(nullptr), Action{}, 1);
        return;
    }
    const auto table = Config::SkillTable::Instance();
    const Config::OneSkill* cfg =
        table && table->Contents().Find(id) ? &table->GetSkillInfoById(id) : nullptr;
    // An unknown id is logged and then shown like an empty cell, because cfg stays null.
    if (!cfg)
        Flint::FlintLog::LogError("skill box: no skill " + std::to_string(id));
    SetDescription(cfg, std::move(buttonCallback), level);
    auto* button = Part(Button);
    if (button && Part(CommonSkillWindow)) {
        // The press handler can outlive the cell or its button, so both are held weakly and tested
        // on each event. The id and level are captured by value, as given in this call.
        platform::WeakRef<SkillBox> self = this;
        platform::WeakRef<platform::ui::UiButton> held = button;
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onPress.Subscribe([self, held, id, level](platform::GameObject*, bool pressed) {
                if (!self)
                    return;
                Hero::CommonSkillWindow* window = self->Part(self->CommonSkillWindow);
                if (!window)
                    return;
                // The window is filled before it is made visible, and only on press; release just
                // hides it.
                if (pressed)
                    window->SetDescription(id, level);
                window->SetActive(pressed);
                if (held) {
                    // Dragging is switched off while the button is held, so the list does not
                    // scroll under the open window, and comes back on release.
                    if (auto* scroll =
                            held->GetGameObject()->GetComponent<platform::ui::UiDragScrollView>())
                        scroll->SetEnabled(!pressed);
                }
            });
    }
    // A non-null cfg can only have come from the table, which is why table is used below without
    // another test.
    if (ShowSkillInfo && cfg) {
        const Config::OneSkill* shown = ShownSkillRow(cfg);
        const std::string name = table->GetName(*shown);
        const std::string icon = Config::SkillTable::GetIconName(*shown);
        const std::string description = table->GetDescription(*shown, level, 1);
        // lround rounds halves away from zero, so a cooldown of 2.5 is shown as 3.
        const std::string coolDown = platform::SafeFormat(
            "{0}", static_cast<std::int64_t>(std::lround(Config::SkillTable::GetCoolDown(*shown))));
        platform::GameObject* box = GetGameObject();
        // The texts are built beforehand and captured by value, so the handler needs neither the
        // table nor this cell and shows the level given in this call.
        platform::ui::UiEventListener::Get(box)->onPress.Replace(
            [icon, name, description, coolDown](platform::GameObject* pressed, bool) {
                UI::ItemInfoLogic::ShowSkillInfo(pressed, icon, "", name, description, coolDown);
            });
    }
}

// Changes only the look: icon and frame are tinted, and the hint takes the place of the level
// label. The button is not touched, so clicks have to be blocked elsewhere if needed. Enable
// reverses each step.
void SkillBox::Disable(const std::string& hint) {
    if (auto* icon = Part(SkillIcon))
        icon->SetColor(kLocked);
    if (auto* frame = Part(_frame))
        frame->SetColor(kLocked);
    if (auto* level = Part(SkillLevel))
        level->GetGameObject()->SetActive(false);
    if (auto* label = Part(_unlockHint)) {
        label->GetGameObject()->SetActive(true);
        label->SetText(hint);
    }
}

void SkillBox::Enable() {
    if (auto* icon = Part(SkillIcon))
        icon->SetColor(kUnlocked);
    if (auto* frame = Part(_frame))
        frame->SetColor(kUnlocked);
    if (auto* level = Part(SkillLevel))
        level->GetGameObject()->SetActive(true);
    if (auto* label = Part(_unlockHint))
        label->GetGameObject()->SetActive(false);
}

void SelectableSkillBox::SetSeleted(bool selected) {
    if (auto* frame = Part(_selectedFrame))
        frame->SetActive(selected);
    // The flag is stored even when the cell has no frame to show it.
    _selected = selected;
}

// Null data hides the whole cell, so valid data must activate it again before filling it. The
// level is read once here; a later change needs another call.
void SelectableSkillBox::SetDescription(const std::shared_ptr<Data::SkillData>& sd,
                                        Action buttonCallback) {
    if (!sd) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    const std::uint32_t level = sd->Level()->Value();
    SkillBox::SetDescription(sd->ID(), std::move(buttonCallback), level);
    SetText(_level, platform::SafeFormat("Lv.{0}", level));
}

// Shows a skill together with its rune. Null data or an id of 0 writes the two placeholder names
// and returns.
void OpponentSkillBox::SetDescription(const std::shared_ptr<Data::SkillData>& sd,
                                      Action buttonCallback) {
    if (!sd || sd->ID() == 0) {
        SetText(SkillName, UI::TranslationManager::GetTransResultById(kNoneText));
        SetText(RuneName, UI::TranslationManager::GetTransResultById(kEmptyRuneText));
        return;
    }
    std::uint32_t skill = sd->ID();
    std::uint32_t rune = sd->Rune()->Value();
    const auto runes = Config::RuneUnlockTable::Instance();
    // The data's own id may be a rune. Then that rune replaces the one from Rune(), and its
    // related skill fills the main part of the cell.
    if (runes && runes->IsRuneId(skill)) {
        rune = skill;
        skill = Config::RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(skill));
    }
    SetDescription(skill, std::move(buttonCallback), sd->Level()->Value());
    if (rune != 0) {
        auto* icon = Part(RuneIcon);
        const Config::OneSkill* row = ShownSkillRow(rune);
        // Without an icon part or a config row, the rune part keeps what it showed before.
        if (!icon || !row)
            return;
        icon->GetGameObject()->SetActive(true);
        SetSkillIcon(icon, Config::SkillTable::GetIconName(*row));
        SetText(RuneName, row->name());
    } else {
        SetText(RuneName, UI::TranslationManager::GetTransResultById(kEmptyRuneText));
        if (auto* icon = Part(RuneIcon))
            icon->SetSpriteName("");
    }
}

// cfg remembers the row last written. A null row, or the same skill again, returns before any
// label is touched; the comparison uses the resolved row, so a container and its passive count as
// the same skill.
void CommonSkillWindow::SetDescription(const Config::OneSkill* row, std::uint32_t level) {
    row = ShownSkillRow(row);
    const auto table = Config::SkillTable::Instance();
    if (!row || !table || (cfg && cfg->skillid() == row->skillid()))
        return;
    cfg = row;
    if (auto* name = Name.Get(GetGameObject()))
        name->SetText(table->GetName(*row));
    if (auto* description = Description.Get(GetGameObject()))
        description->SetText(table->GetDescription(*row, level, 1));
    SetSkillIcon(Icon.Get(GetGameObject()), Config::SkillTable::GetIconName(*row));
    // Blanks the level, because this overload has no label text for it; the overload with id and
    // level writes it afterwards.
    if (auto* label = Level.Get(GetGameObject()))
        label->SetText("");
}

void CommonSkillWindow::SetDescription(std::uint32_t id) {
    const auto table = Config::SkillTable::Instance();
    SetDescription(table && table->Contents().Find(id) ? &table->GetSkillInfoById(id) : nullptr, 1);
}

void CommonSkillWindow::SetDescription(std::uint32_t id, std::uint32_t level) {
    const auto table = Config::SkillTable::Instance();
    SetDescription(table && table->Contents().Find(id) ? &table->GetSkillInfoById(id) : nullptr,
                   level);
    // Must follow the call above, which may clear this label. It also runs when that call returned
    // early for an unchanged skill, so the number shown follows the level passed in.
    if (auto* label = Level.Get(GetGameObject()))
        label->SetText(std::to_string(level));
}

void CommonSkillWindow::SetDescription(const std::shared_ptr<Data::SkillData>& sd) {
    if (!sd)
        return;
    const std::uint32_t rune = sd->Rune()->Value();
    // An equipped rune takes precedence over the skill itself, with 0 meaning no rune. The level
    // comes from the skill data in both cases.
    SetDescription(rune != 0 ? rune : sd->ID(), sd->Level()->Value());
}

void CommonSkillWindow::SetActive(bool active) {
    _active = active;
    GetGameObject()->SetActive(active);
}

// Moves the top and bottom lines to the chosen boxes and decides which side lines are visible. An
// index outside its row, such as -1, leaves the matching line where it was.
void SelectReplacableLineLogic::Select(int topIndex, int bottomIndex) {
    platform::GameObject* owner = GetGameObject();
    const auto at = [owner](const std::vector<Ref<platform::GameObject>>& row, int i) {
        return i >= 0 && i < static_cast<int>(row.size())
                   ? row[static_cast<std::size_t>(i)].Get(owner)
                   : nullptr;
    };
    const auto moveTo = [owner](const Ref<platform::GameObject>& line, platform::GameObject* box) {
        platform::GameObject* go = line.Get(owner);
        if (!go || !box)
            return;
        platform::Vector3 p = go->GetTransform()->LocalPosition();
        // Only x is taken from the box; y and z stay. Both positions are local, so the line and
        // the box need parents with matching x origins.
        p.x = box->GetTransform()->LocalPosition().x;
        go->GetTransform()->SetLocalPosition(p);
    };
    moveTo(_selectLineTop, at(_box, topIndex));
    moveTo(_selectLineBottom, at(_boxToReplace, bottomIndex));
    // For indices 0 to 2, the left line shows when exactly one of the two picks is 0. Top 0 with
    // bottom 1 shows it; 0 with 0, or 1 with 1, does not.
    const bool left = bottomIndex < 1 ? (topIndex != 0 || bottomIndex != 0) : topIndex < 1;
    bool right = true;
    // Mirrors the left side for index 2: the right line shows when exactly one pick is 2. Top 2
    // with bottom 0 therefore shows both side lines, and 2 with 2 shows neither.
    if (bottomIndex < 2)
        right = !(topIndex < 2);
    else
        right = !(topIndex == 2 && bottomIndex == 2);
    if (auto* go = _selectLineLeft.Get(owner))
        go->SetActive(left);
    if (auto* go = _selectLineRight.Get(owner))
        go->SetActive(right);
}

}  // namespace Orvex::Hero
