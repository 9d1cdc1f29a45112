/*
 * Draws the parts that supporter cards share, from a config row and, if there is one, an owned
 * record. The id and record overloads settle the row with UseRow; DescribeBase then fills what
 * depends on the record and passes on to the virtual row overload for the rest. The row pointer
 * and the table that owns it are kept and replaced as a pair. Pictures and figures arrive later
 * than the call that asks for them, so their callbacks check weak references first, and picture
 * loads are tracked per target widget so that they can be replaced or ended with the card.
 */
#include "features/gear/supporters/SupporterBoxBase.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "data/gear/SupportTable.h"
#include "framework/AtlasManager.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/SafeName.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CardLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Supporters {
namespace {

using Config::SupportTable;

constexpr std::int32_t kPhysicalTextId = 10833;     // "物理"
constexpr std::int32_t kMagicTextId = 10834;        // "魔法"
constexpr std::int32_t kRankCaptionTextId = 10793;  // "等级"
constexpr std::uint32_t kFullSkillLevel = 5;

// Accepts a missing widget, so callers can pass the result of Part straight in.
void SetSprite(platform::ui::UiSprite* sprite, std::string name) {
    if (sprite)
        sprite->SetSpriteName(std::move(name));
}

// "null" in any letter case means the row names no way of obtaining the supporter.
bool IsNullText(const std::string& text) {
    static constexpr std::string_view kNull = "null";
    // The length is compared first, so std::equal cannot run past the end of kNull. "NULL" and
    // "Null" match; an empty text and "nullable" do not.
    return text.size() == kNull.size() &&
           std::equal(text.begin(), text.end(), kNull.begin(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative values, which
               // the bytes of non-ASCII text give where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

// A clone shares the row and its table at once, but _pictureLoads is left out: its keys are
// widgets of the source, and its loads end with the source.
SupporterBoxBase::SupporterBoxBase(const SupporterBoxBase& other)
    : Flint::FlintBehaviour(other),
      _withTitleName(other._withTitleName),
      _rankPrefix(other._rankPrefix),
      _useCaptainFrame(other._useCaptainFrame),
      _table(other._table),
      _cfg(other._cfg) {
    const platform::GameObject* source = other.GetGameObject();
    Avatar.CopyFrom(other.Avatar, source);
    Frame.CopyFrom(other.Frame, source);
    Rank.CopyFrom(other.Rank, source);
    Name.CopyFrom(other.Name, source);
    Level.CopyFrom(other.Level, source);
    btnArrange.CopyFrom(other.btnArrange, source);
    Unemployed.CopyFrom(other.Unemployed, source);
    Employed.CopyFrom(other.Employed, source);
    Legend.CopyFrom(other.Legend, source);
    _element.CopyFrom(other._element, source);
    _profession.CopyFrom(other._profession, source);
    _numberBg.CopyFrom(other._numberBg, source);
    _stars = Flint::ChildRefList<platform::ui::UiSprite>::Copy(other._stars, source);
    _skillLevel.CopyFrom(other._skillLevel, source);
    _titleName.CopyFrom(other._titleName, source);
    _drawer.CopyFrom(other._drawer, source);
    _unlockDes.CopyFrom(other._unlockDes, source);
    _atkType.CopyFrom(other._atkType, source);
    _skillFullEffect.CopyFrom(other._skillFullEffect, source);
    _supportSkill.CopyFrom(other._supportSkill, source);
    _qualitySprite.CopyFrom(other._qualitySprite, source);
}

SupporterBoxBase::~SupporterBoxBase() {
    for (auto& [target, load] : _pictureLoads)
        load.Dispose();  // also for a box that never woke (no OnDestroy)
}

void SupporterBoxBase::OnDestroy() {
    for (auto& [target, load] : _pictureLoads)
        load.Dispose();
    // Emptying the map leaves the destructor nothing to end a second time.
    _pictureLoads.clear();
}

void SupporterBoxBase::SetActive(platform::GameObject* go, bool active) {
    platform::ui::UiTools::SetActive(go, active);
}

std::uint32_t SupporterBoxBase::Id() const {
    return _cfg && _table ? _table->GetId(*_cfg) : 0;
}

std::int32_t SupporterBoxBase::Quality() const {
    return _cfg ? SupportTable::GetQuality(*_cfg) : 0;
}

void SupporterBoxBase::UseRow(std::uint32_t id) {
    auto table = SupportTable::Instance();
    if (!table)
        throw std::runtime_error(SupportTable::TableName() + " is not loaded");
    // The lookup comes before either member is touched. If it throws, the card still has its
    // former row and table as a matching pair, which the callers that catch the error rely on.
    const Config::OneSupporter& row = table->GetSupporterConfigById(id);
    // Moving the shared pointer does not move the table itself, so `row` stays valid for the next
    // line.
    _table = std::move(table);
    _cfg = &row;
}

void SupporterBoxBase::SetDescription(std::uint32_t id, Click onButtonClick) {
    try {
        UseRow(id);
    } catch (const std::exception& e) {
        // A card never shows an id the table lacks: it keeps what it showed.
        Flint::FlintLog::LogError(std::string("supporter card: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    // The row is already set at this point because a supporter that is not owned has no record to
    // take an id from; DescribeBase then draws that row in the not-owned look.
    SetDescription(Data::UserData::Instance().GetSupporter(id), std::move(onButtonClick));
}

bool SupporterBoxBase::DescribeBase(const SupporterRef& sd, const Click& onButtonClick) {
    // The lookup is skipped when the card already has the record's row: a card on id 7 given a
    // record of id 7 keeps its row, one of id 8 fetches a new one. Without a record the present
    // row stands.
    if (sd && (!_cfg || Id() != sd->ID())) {
        try {
            UseRow(sd->ID());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("supporter card: ") + e.what(),
                                      Flint::FlintLogType::UI);
            return false;
        }
    }
    if (auto* button = Part(btnArrange)) {
        if (onButtonClick)
            button->SetOnClick(onButtonClick);
        // A card shown without an action is only a picture.
        TakesTapsWhileWired(button);
    }
    // With neither a row nor a record the card turns into an empty slot. That is a valid
    // description, hence true. Avatar, Name and Frame are not touched here and keep what they
    // showed.
    if (!_cfg && !sd) {
        SetActive(Part(Employed), false);
        SetActive(Part(Unemployed), true);
        UI::SetText(Part(_unlockDes), {});
        UI::SetText(Part(Rank), {});
        UI::SetText(Part(Level), {});
        if (auto* quality = Part(_qualitySprite))
            quality->GetGameObject()->SetActive(false);
        UpdateStars(0);
        SetActive(Part(Legend), false);
        return true;
    }
    SetActive(Part(Employed), sd != nullptr);
    SetActive(Part(Unemployed), sd == nullptr);
    if (sd) {
        UI::SetText(Part(Rank), _rankPrefix + std::to_string(sd->Rank()->Value()));
        UI::SetText(Part(Level), std::to_string(sd->Level()->Value()));
        UI::SetText(Part(_skillLevel), "Lv." + std::to_string(sd->SkillLevel()->Value()));
        UpdateStars(sd->SkillLevel()->Value());
    } else {
        UI::SetText(Part(Rank), {});
        UI::SetText(Part(Level), {});
        LightStars(Flint::ChildRefList<platform::ui::UiSprite>::Live(_stars, GetGameObject()), 0);
    }
    // This call is virtual, so a derived card's override draws its own row parts at this step as
    // well, after the rank and level texts are set.
    SetDescription(*_cfg);
    return true;
}

void SupporterBoxBase::SetDescription(SupporterRef sd, Click onButtonClick) {
    DescribeBase(sd, onButtonClick);
}

void SupporterBoxBase::SetDescription(const Config::OneSupporter& row) {
    // After UseRow the addresses match and nothing is replaced. A row passed in directly brings
    // the current table along, so it has to belong to that table: this is the one kept alive for
    // the pointer.
    if (&row != _cfg) {
        _table = SupportTable::Instance();
        _cfg = &row;
    }
    const std::int32_t quality = SupportTable::GetQuality(row);
    if (auto* avatar = Part(Avatar)) {
        // Without an atlas manager only the sprite name is set, and the widget keeps whatever
        // atlas it has.
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteBySupporterName(row.ani(), avatar);
        else
            avatar->SetSpriteName(row.ani());
    }
    // The captain frames lie three numbers higher: quality 5 gives "0_8" with the captain frame
    // and "0_5" without it.
    SetSprite(Part(Frame), "0_" + std::to_string(_useCaptainFrame ? quality + 3 : quality));
    SetSprite(Part(_numberBg), quality == 5 ? "Frame_6" : "Frame_7");
    if (auto* name = Part(Name)) {
        if (_withTitleName)
            name->SetText(Flint::FlintExtensions::ToLocalization(row.titlename()) + "·" +
                          Flint::FlintExtensions::ToLocalization(row.realname()));
        else
            name->SetText(_table ? _table->GetName(row) : row.realname());
    }
    UI::SetText(Part(_titleName), Flint::FlintExtensions::ToLocalization(row.titlename()));
    UI::SetText(Part(_drawer), Flint::FlintExtensions::ToLocalization(row.painter()));
    SetActive(Part(Legend), quality == 5);
    SetSprite(Part(_element), SpriteName(SupportTable::GetElementType(row)));
    SetSprite(Part(_profession), SpriteName(SupportTable::GetCareer(row)));
    UI::SetText(Part(_unlockDes), IsNullText(row.unlockdes()) ? std::string() : row.unlockdes());
    ShowSkill(Part(_supportSkill), row.skill().supportskill());
    // Only type 1 reads as physical; any other value gets the magic text.
    UI::SetText(Part(_atkType), UI::TranslationManager::GetTransResultById(
                                    row.atktype() == 1 ? kPhysicalTextId : kMagicTextId));
    if (auto* badge = Part(_qualitySprite)) {
        // The empty-slot look switches the badge off, so a card that gets a row afterwards has to
        // switch it on again.
        badge->GetGameObject()->SetActive(true);
        ChangeBG(badge, "quality_" + std::to_string(row.quality()), true);
    }
}

void SupporterBoxBase::UpdateStars(std::uint32_t level) {
    LightStars(Flint::ChildRefList<platform::ui::UiSprite>::Live(_stars, GetGameObject()), level);
    SetActive(Part(_skillFullEffect), level == kFullSkillLevel);
}

void SupporterBoxBase::ChangeBG(platform::ui::Ui2DSprite* target, const std::string& name,
                                bool snap) {
    if (!target)
        return;
    // The name is used as a resource name below, so anything but a plain name is refused before a
    // load starts; the present picture stays.
    if (!platform::SafeName::IsPlainName(name)) {
        Flint::FlintLog::LogError("supporter card: refused picture name \"" + name + "\"",
                                  Flint::FlintLogType::UI);
        return;
    }
    platform::WeakRef<SupporterBoxBase> self = this;
    platform::WeakRef<platform::ui::Ui2DSprite> picture = target;
    auto load = Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(this, name);
    // There is one slot per target widget, created empty on its first load. The older load is
    // ended before the new one subscribes, so a slow earlier picture cannot arrive last and
    // overwrite the newer one.
    platform::rx::Disposable& slot = _pictureLoads[target];
    slot.Dispose();
    slot = load.Subscribe(
        [self, picture, name, snap](const std::shared_ptr<platform::Texture2D>& texture) {
            // The card or the widget may have been destroyed while the texture was loading; the
            // result is then dropped.
            if (!self || !picture || !texture)
                return;
            // Holding the old frame here keeps it alive past SetSprite2D, which may drop the
            // widget's own hold on it, until ChangeSprite has received both pointers.
            const std::shared_ptr<platform::ui::SpriteFrame> previous = picture->Sprite2D();
            auto frame = platform::ui::SpriteFrame::WholeTexture(
                platform::ui::UiImage::FromTexture(*texture), name);
            picture->SetSprite2D(frame);
            if (snap)
                picture->MakePixelPerfect();
            Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
        },
        [](std::exception_ptr error) {
            Flint::FlintLog::LogError("supporter card: " + platform::EngineLog::Describe(error),
                                      Flint::FlintLogType::UI);
        });
}

SupporterBox::SupporterBox(const SupporterBox& other)
    : SupporterBoxBase(other),
      OriginIconPositions(other.OriginIconPositions),
      OriginNumPositions(other.OriginNumPositions) {
    SelectFrame.CopyFrom(other.SelectFrame, other.GetGameObject());
    mask.CopyFrom(other.mask, other.GetGameObject());
}

void SupporterBoxBase::ShowSkill(platform::GameObject* widget, std::uint32_t skillId) {
    SupporterCardSeams::ShowSkill(widget, skillId, 1);
}

// Unlike ChangeBG, this does not replace an earlier load. The caller keeps the returned handle and
// disposes it before asking for another figure under the same parent; otherwise both figures would
// be placed.
platform::rx::Disposable SupporterBoxBase::LoadDrawing(
    const std::string& path, platform::GameObject* parent,
    std::function<void(platform::GameObject*)> placed) {
    // Held weakly because the parent can be destroyed before the prefab arrives; no copy is made
    // then.
    platform::WeakRef<platform::GameObject> target = parent;
    return Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(this, path)
        .Subscribe(
            [target, placed = std::move(placed)](const std::shared_ptr<platform::Prefab>& prefab) {
                if (!target || !prefab)
                    return;
                platform::GameObject* figure = prefab->Instantiate(target.Get());
                // `placed` is optional, and it runs only for a figure that was really created.
                if (figure && placed)
                    placed(figure);
            },
            [](std::exception_ptr error) {
                Flint::FlintLog::LogError("supporter card: " + platform::EngineLog::Describe(error),
                                          Flint::FlintLogType::UI);
            });
}

void SupporterBox::SetDescription(SupporterRef sd) {
    // The explicit empty Click picks the base overload with two arguments. It writes the rank with
    // _rankPrefix first; the caption below then replaces that text, so this order has to stay.
    SupporterBoxBase::SetDescription(sd, Click{});
    if (!sd)
        return;  // no rank to caption
    if (auto* rank = Part(Rank))
        rank->SetText(UI::TranslationManager::GetTransResultById(kRankCaptionTextId) + " " +
                      std::to_string(sd->Rank()->Value()));
}

}  // namespace Orvex::Supporters
