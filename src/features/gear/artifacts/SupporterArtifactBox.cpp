/*
 * Fills artifact cards, either from a live piece or from a bare config row. The live overload of
 * SetDescription drops the previous piece's observers, wires the button, finds the config row,
 * lets the config overload draw the fixed parts and then subscribes to the piece's level. From
 * there OnLevelChange keeps the label and stars current, and ReplayLevelUp plays the effects for
 * later changes. The detail box adds a model and a background, both loaded asynchronously and
 * replaceable by a newer request. The two functions at the end fill skill and attribute widgets
 * from the same kind of row.
 */
#include "features/gear/artifacts/SupporterArtifactBox.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiImage.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/SupporterCardSeams.h"

#include "data/gear/SupportArtifactTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/AtlasManager.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/records/SupporterArtifactData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CardLooks.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Artifacts {
namespace {

constexpr std::int32_t kLevelTextId = 10560;  // "{0}星"

using platform::ui::UiTools;

// Switching the object off first makes an effect that is already active start over; activating an
// active object would change nothing.
void Restart(platform::GameObject* effect) {
    if (!effect)
        return;
    effect->SetActive(false);
    effect->SetActive(true);
}

void LogUi(const std::string& what) {
    Flint::FlintLog::LogError("supporter artifact card: " + what, Flint::FlintLogType::UI);
}

}  // namespace

void SupporterArtifactBox::OpenFirstGainDetail(
    std::shared_ptr<Data::SupporterArtifactDataForUI> shown) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        LogUi("no main menu group to open SupporterArtifactDetailMenu");
        return;
    }
    // The menu is opened by name as a plain MenuBase, so the callback has to cast it before
    // choosing the first-gain look. A menu of another type is left as it opened.
    main->popMenu<UI::MenuBase>(
        SupporterArtifactDetailMenu::MenuName,
        [](UI::MenuBase* menu) {
            if (auto* detail = dynamic_cast<SupporterArtifactDetailMenu*>(menu))
                detail->ShowAsFirstGain();
        },
        true, {std::move(shown)});
}

// Each mark is a single character, not a run of letters, so a search for Ⅰ does not match inside Ⅱ
// or Ⅲ and the order of the list can't cause a false hit.
const std::vector<std::string>& SupporterArtifactBox::Rank() {
    static const std::vector<std::string> marks{"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ"};
    return marks;
}

// The mark is cut out before the lookup, so names that differ just in rank share one translation.
// "Sword Ⅲ" becomes "Sword ", is trimmed to "Sword", translated, and gets Ⅲ back directly at its
// end, without a space. If a name holds several different marks, the first in list order is the
// one removed and appended; the others stay in the text to translate.
std::string SupporterArtifactBox::GetNameTranslation(std::string_view name) {
    for (const std::string& mark : Rank()) {
        if (name.find(mark) == std::string_view::npos)
            continue;
        std::string rest;
        for (std::size_t at = 0; at < name.size();) {
            const std::size_t next = name.find(mark, at);
            // When no further mark is found, next is npos and the length becomes huge; substr cuts
            // it to the end of the name, so the tail is still copied before the loop breaks.
            rest.append(name.substr(at, next - at));
            if (next == std::string_view::npos)
                break;
            // The size is in bytes, as are the positions from find, so the step lands just after
            // the whole multi-byte mark.
            at = next + mark.size();
        }
        const auto first = rest.find_first_not_of(" \t\r\n");
        const auto last = rest.find_last_not_of(" \t\r\n");
        // A name made of nothing but marks and blanks has no first character; substr with npos
        // would throw, hence the separate case.
        rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
        return Flint::FlintExtensions::ToLocalization(rest) + mark;
    }
    // A name without a rank mark is translated whole: the sample's names carry none, and kept
    // as they were an English player read them in Chinese. A name without a row stays as it is.
    return Flint::FlintExtensions::ToLocalization(name);
}

// The widget references and the two behaviour flags are copied, but not the piece or its
// observers: a copy follows no level until it gets its own SetDescription.
SupporterArtifactBox::SupporterArtifactBox(const SupporterArtifactBox& other)
    : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _icon.CopyFrom(other._icon, source);
    _qualityFrame.CopyFrom(other._qualityFrame, source);
    _profession.CopyFrom(other._profession, source);
    _name.CopyFrom(other._name, source);
    _level.CopyFrom(other._level, source);
    _lockedDes.CopyFrom(other._lockedDes, source);
    _btnArrange.CopyFrom(other._btnArrange, source);
    _stars = Flint::ChildRefList<platform::ui::UiSprite>::Copy(other._stars, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _unlockedGo.CopyFrom(other._unlockedGo, source);
    _lostTag.CopyFrom(other._lostTag, source);
    _pieceGo.CopyFrom(other._pieceGo, source);
    _equipLevel.CopyFrom(other._equipLevel, source);
    _upgradeSkillEffect.CopyFrom(other._upgradeSkillEffect, source);
    _upgradeSkillEffects =
        Flint::ChildRefList<platform::GameObject>::Copy(other._upgradeSkillEffects, source);
    _playSkillUpgradeSound = other._playSkillUpgradeSound;
    _isShowDetail = other._isShowDetail;
}

SupporterArtifactBox::~SupporterArtifactBox() {
    _observers.Dispose();
}

void SupporterArtifactBox::OnDestroy() {
    _observers.Dispose();
}

void SupporterArtifactBox::SetDescription(std::shared_ptr<Data::SupporterArtifactData> artifact,
                                          std::function<void()> onButtonClick) {
    // A card can be given another piece. Without this, level changes of the old one would go on
    // redrawing the card and playing effects on it.
    _observers.Clear();
    _sad = std::move(artifact);
    if (auto* button = Part(_btnArrange)) {
        // Without an action the piece is only shown: its button takes no finger.
        if (onButtonClick)
            button->SetOnClick(std::move(onButtonClick));
        else
            button->OnClickList.Clear();
        Supporters::TakesTapsWhileWired(button);
    }
    // No piece, or one of kind 0, means an empty slot. A card with a separate piece part hides
    // just that part and stays visible itself; a card without one is hidden whole.
    if (!_sad || _sad->EID() == 0) {
        platform::GameObject* piece = Part(_pieceGo);
        UiTools::SetActive(piece, false);
        GetGameObject()->SetActive(piece != nullptr);
        return;
    }
    const auto table = Config::TowerLoadedTable::Of<Config::SupportArtifactTable>();
    // A kind without a config row can't be drawn, so the card is hidden and no observers are
    // added.
    const auto* row = table->Contents().Find(_sad->EID());
    if (!row) {
        LogUi("no supporter artifact kind " + std::to_string(_sad->EID()));
        GetGameObject()->SetActive(false);
        return;
    }
    // Undoes the hiding that an earlier empty or unknown piece may have left on this card.
    GetGameObject()->SetActive(true);
    UiTools::SetActive(Part(_pieceGo), true);
    SetDescription(row->value());
    platform::WeakRef<SupporterArtifactBox> self = this;
    // Fires at once with the current level, which draws the label and stars for the first time.
    _observers.Add(_sad->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnLevelChange(level);
    }));
    // Skips that first value, so showing a piece plays no effects. Each later value does, after
    // the observer above has updated the label and stars.
    _observers.Add(_sad->Level()->Skip(1).Subscribe([self](std::uint32_t level) {
        if (self)
            self->ReplayLevelUp(level);
    }));
    // Reached just for a known kind, so this marks a piece that has a kind but an id of 0.
    UiTools::SetActive(Part(_lostTag), _sad->ID() == 0);
}

// Levels count from 1 and the effect list from 0: level 3 restarts effects[2]. Level 0, or one
// past the list, restarts the shared effect alone.
void SupporterArtifactBox::ReplayLevelUp(std::uint32_t level) {
    const auto effects =
        Flint::ChildRefList<platform::GameObject>::Live(_upgradeSkillEffects, GetGameObject());
    if (level >= 1 && level <= effects.size())
        Restart(effects[level - 1]);
    Restart(Part(_upgradeSkillEffect));
    if (_playSkillUpgradeSound) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::evolve);
    }
}

// Draws what depends on the kind alone. The level label and stars are not touched here, so a card
// filled just from a row keeps whatever they showed before.
void SupporterArtifactBox::SetDescription(const Config::OneSupporterArtifactConfig& cfg) {
    GetGameObject()->SetActive(true);
    if (auto* icon = Part(_icon)) {
        // Without an atlas manager, the name is set directly on the sprite, which then looks it up
        // in the atlas it already has.
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteBySupporterArtifactName(cfg.ani(), icon);
        else
            icon->SetSpriteName(cfg.ani());
    }
    if (auto* name = Part(_name))
        name->SetText(GetNameTranslation(cfg.name()));
    // The frame picture is chosen by rank: rank 3 gives the sprite name 0_3.
    if (auto* frame = Part(_qualityFrame))
        frame->SetSpriteName("0_" + std::to_string(cfg.rank()));
    if (auto* profession = Part(_profession))
        profession->SetSpriteName(
            Supporters::SpriteName(Config::SupportArtifactTable::GetCareer(cfg)));
    if (auto* rank = Part(_equipLevel))
        rank->SetText(std::to_string(cfg.equiprank()));
    // Needs both the flag and a collider, since an object without a collider receives no touches.
    if (_isShowDetail && GetGameObject()->GetComponent<platform::ui::UiCollider>()) {
        // Worked out now and captured by value, so the click depends neither on the row nor on
        // this card still existing.
        const std::uint32_t kind =
            Config::TowerLoadedTable::Of<Config::SupportArtifactTable>()->EID(cfg);
        platform::ui::UiEventListener* listener =
            platform::ui::UiEventListener::Get(GetGameObject());
        // Press and click handlers are replaced, not added, so a card filled several times opens
        // one menu, for the kind shown last.
        listener->onPress.Replace({});
        platform::ui::UiEventListener::ReplaceClick(GetGameObject(), [kind] {
            OpenFirstGainDetail(Data::SupporterArtifactDataForUI::Preview(kind));
        });
    }
}

// Label and stars take the same value, so they can't show different levels.
void SupporterArtifactBox::OnLevelChange(std::uint32_t level) {
    if (auto* label = Part(_level))
        label->SetText(UI::TranslationManager::FormatById(kLevelTextId, level));
    Supporters::LightStars(
        Flint::ChildRefList<platform::ui::UiSprite>::Live(_stars, GetGameObject()), level);
}

void SupporterArtifactBox::SetLocked(bool locked, const std::string& des) {
    Supporters::ShowLock(locked, des, Part(_lockedDes), Part(_lockedGo), Part(_unlockedGo));
}

// The text lasts until the next SetDescription with a config row, which writes the same label.
void SupporterArtifactBox::SetNameLabel(const std::string& text) {
    if (auto* name = Part(_name))
        name->SetText(text);
}

// The text lasts until the piece's next level value, as OnLevelChange writes the same label.
void SupporterArtifactBox::SetLevelLabel(const std::string& text) {
    if (auto* level = Part(_level))
        level->SetText(text);
}

SupporterArtifactDetailBox::SupporterArtifactDetailBox(const SupporterArtifactDetailBox& other)
    : SupporterArtifactBox(other) {
    const platform::GameObject* source = other.GetGameObject();
    _drawGo.CopyFrom(other._drawGo, source);
    _detailBG.CopyFrom(other._detailBG, source);
}

SupporterArtifactDetailBox::~SupporterArtifactDetailBox() {
    _drawLoad.Dispose();
    _backgroundLoad.Dispose();
}

// The loads end before the base class drops its observers, so no late result is drawn into a box
// being torn down.
void SupporterArtifactDetailBox::OnDestroy() {
    _drawLoad.Dispose();
    _backgroundLoad.Dispose();
    SupporterArtifactBox::OnDestroy();
}

void SupporterArtifactDetailBox::SetDescription(const Config::OneSupporterArtifactConfig& cfg) {
    SupporterArtifactBox::SetDescription(cfg);
    if (platform::GameObject* draw = Part(_drawGo)) {
        // Ends the previous request first; otherwise a slow load for an earlier artifact could
        // finish late and replace the newer model.
        _drawLoad.Dispose();
        platform::WeakRef<platform::GameObject> host = draw;
        // Runs when a result, an error or a refused name is at hand, not when the load starts, so
        // the old model stays visible while the new one loads.
        const auto clear = [host] {
            if (!host)
                return;
            for (platform::Transform* child : host->GetTransform()->Children())
                platform::GameObject::Destroy(child->GetGameObject());
        };
        // The name becomes part of a resource path, so one that fails the check is logged and
        // nothing is loaded; the old model is removed so that it doesn't pass for the new
        // artifact.
        if (!platform::SafeName::IsPlainName(cfg.ani())) {
            LogUi("refused model name \"" + cfg.ani() + "\"");
            clear();
        } else {
            _drawLoad = Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(
                            this, "PrefabsForUI/" + cfg.ani())
                            .Subscribe(
                                [host, clear](const std::shared_ptr<platform::Prefab>& prefab) {
                                    // Clearing comes before the prefab test, so an empty result
                                    // leaves the host empty and a good one stands there alone.
                                    clear();
                                    if (host && prefab)
                                        prefab->Instantiate(host.Get());
                                },
                                [clear](std::exception_ptr) { clear(); });
        }
    }
    if (auto* background = Part(_detailBG)) {
        _backgroundLoad.Dispose();
        // Rank 4 loads DetailBg_4.
        const std::string name = "DetailBg_" + std::to_string(cfg.rank());
        platform::WeakRef<platform::ui::Ui2DSprite> picture = background;
        _backgroundLoad =
            Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(this, name)
                .Subscribe(
                    [picture, name](const std::shared_ptr<platform::Texture2D>& texture) {
                        // Unlike the model, the old background stays when no texture arrives or
                        // the load fails.
                        if (!picture || !texture)
                            return;
                        // Held in a local so that the old sprite outlives its replacement on the
                        // widget and can still be handed to ChangeSprite along with the new one.
                        const auto previous = picture->Sprite2D();
                        auto frame = platform::ui::SpriteFrame::WholeTexture(
                            platform::ui::UiImage::FromTexture(*texture), name);
                        picture->SetSprite2D(frame);
                        Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
                    },
                    [](std::exception_ptr error) { LogUi(platform::EngineLog::Describe(error)); });
    }
}

// A skill id of 0 means the artifact has none. The two objects are switched in opposition, so a
// card shows either the skill or its placeholder.
void ShowArtifactSkill(const Config::OneSupporterArtifactConfig& cfg, std::uint32_t level,
                       platform::GameObject* skill, platform::GameObject* noSkill) {
    const bool has = cfg.skill() != 0;
    UiTools::SetActive(skill, has);
    UiTools::SetActive(noSkill, !has);
    if (has && skill)
        Supporters::SupporterCardSeams::ShowSkill(skill, cfg.skill(), level);
}

// Row i pairs des[i] and num[i] with the artifact's property i. With three name labels and two
// properties, rows 0 and 1 are filled and row 2 is hidden. If num is shorter than des, the
// remaining names are shown without a value. Value labels past the end of des are not touched.
void ShowArtifactAttributes(const Config::OneSupporterArtifactConfig& cfg, std::uint32_t level,
                            std::span<platform::ui::UiLabel* const> des,
                            std::span<platform::ui::UiLabel* const> num) {
    const auto buffs = Config::BuffsPropertyTable::Instance();
    const auto shown = static_cast<std::size_t>(cfg.properties_size());
    for (std::size_t i = 0; i < des.size(); ++i) {
        platform::ui::UiLabel* name = des[i];
        platform::ui::UiLabel* value = i < num.size() ? num[i] : nullptr;
        // Without the buff table no row can be described, so all of them are hidden.
        const bool on = i < shown && buffs;
        for (platform::ui::UiLabel* label : {name, value})
            UiTools::SetActive(label ? label->GetGameObject() : nullptr, on);
        if (!on)
            continue;
        // The try block sits inside the loop: a property that can't be described is logged, and
        // the rows after it are still filled.
        try {
            UI::MenuBaseExtensions::SetAttributeLabel(
                buffs->GetDescriptionByIdAndLevel(cfg.properties(static_cast<int>(i)), level, 1.0f),
                name, value);
        } catch (const std::exception& e) {
            LogUi(e.what());
        }
    }
}

}  // namespace Orvex::Artifacts
