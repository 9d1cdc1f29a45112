#include "features/gear/supporters/SupporterCardLayouts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/gear/SupportTable.h"

#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/godwords/GodWordBox.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDrawings.h"
#include "features/gear/supporters/SupporterUpgradeBox.h"
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "features/gear/supporters/LayoutParts.h"
#include "features/gear/supporters/TalentSocket.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/popups/LayoutParts.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Supporters::LayoutParts {

using platform::GameObject;
using platform::ui::Ui2DSprite;
using platform::ui::UiButton;
using platform::ui::UiLabel;
using platform::ui::UiTools;

Ui2DSprite* Picture(GameObject* parent, const char* name, int w, int h, float x, float y) {
    auto* s = UiTools::AddWidget<Ui2DSprite>(parent, name);
    s->SetDimensions(w, h);
    Place(s->GetGameObject(), x, y);
    return s;
}

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size) {
    return UI::LayoutParts::Label(parent, name, w, size + 6, x, y, size);
}

UiButton* Button(GameObject* parent, const char* name, const char* sprite, int w, int h, float x,
                 float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go->AddComponent<UiButton>();
}

}  // namespace Orvex::Supporters::LayoutParts

namespace Orvex::Supporters::SupporterCardLayouts {
namespace {

using platform::GameObject;
using platform::ui::Ui2DSprite;
using platform::ui::UiButton;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;
using namespace LayoutParts;

constexpr int kStars = 5;

// The parts every supporter card shares, one row each from the top: the skill level and the attack
// type; the head picture with its icons, the painter printed on its foot; the name ("<title>·<real
// name>": the title has no line of its own); the skill stars; a row the derived cards use (the
// talents, the sort value); the plate with the rank and the evolution level, where a supporter not
// owned shows how it is obtained instead. The parts lie on `root` (a line-up slot's unlocked look,
// so that a locked slot shows its lock alone). Every print is 16 points or more: the card is drawn
// at full size in the tavern and the details.
void AddBaseParts(GameObject* root, SupporterBoxBase& card, bool withClickArea) {
    const float top = CardHeight / 2.0f;
    if (withClickArea)
        card.btnArrange = RefTo(Button(root, "btnArrange", "card_bg", CardWidth, CardHeight, 0, 0));
    // The captions of the numbers only an owned supporter has.
    GameObject* employed = Child(root, "Employed");
    card.Employed = RefTo(employed);
    Label(employed, "SkillCaption", 36, -54, top - 11, 16)->SetText("技能");
    card._skillLevel = RefTo(Label(root, "SkillLevel", 40, -14, top - 11, 16));
    card._atkType = RefTo(Label(root, "AtkType", 50, 45, top - 11, 16));
    card.Frame = RefTo(Sprite(root, "Frame", "0_1", 84, 84, 0, top - 63));
    card.Avatar = RefTo(Sprite(root, "Avatar", "", 72, 72, 0, top - 63));
    card._element = RefTo(Sprite(root, "Element", "None", 22, 22, -60, top - 29));
    card._profession = RefTo(Sprite(root, "Profession", "Warrior", 22, 22, 60, top - 29));
    card._qualitySprite = RefTo(Picture(root, "Quality", 28, 28, -60, top - 83));
    card.Legend = RefTo(Sprite(root, "Legend", "legend", 36, 18, 58, top - 83)->GetGameObject());
    card._drawer = RefTo(Label(root, "Drawer", 100, 0, top - 95, 16));
    card._withTitleName = true;
    card.Name = RefTo(Label(root, "Name", CardWidth - 10, 0, top - 117, 16));
    GameObject* stars = Child(root, "Stars", 0, top - 139);
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        card._stars.push_back(
            RefTo(Sprite(stars, name.c_str(), "imgStar_2", 18, 18, (i - 2) * 22.0f, 0)));
    }
    card._skillFullEffect =
        RefTo(Sprite(root, "SkillFull", "effect_full", 110, 18, 0, top - 139)->GetGameObject());
    card.Unemployed = RefTo(Child(root, "Unemployed"));
    Sprite(card.Unemployed.Get(root), "Mask", "mask_grey", CardWidth, CardHeight, 0, 0);
    const float plate = -top + 12;
    card._numberBg = RefTo(Sprite(employed, "NumberBg", "Frame_7", CardWidth - 10, 24, 0, plate));
    // Wide enough for the longer captions of other languages, centred where it was.
    Label(employed, "LevelCaption", 64, 14, plate, 16)->SetText("进阶");
    card._rankPrefix = "Lv.";
    card.Rank = RefTo(Label(root, "Rank", 56, -42, plate, 16));
    card.Level = RefTo(Label(root, "Level", 30, 50, plate, 16));
    card._unlockDes = RefTo(Label(root, "UnlockDes", CardWidth - 10, 0, plate, 16));
}

// An artifact card; a line-up slot's card keeps its button and frame when the slot is empty, its
// piece's parts under "Unlocked/Piece", so that a locked slot shows its lock alone.
Artifacts::SupporterArtifactBox* ArtifactCard(GameObject* parent, const std::string& name,
                                              bool lineUpSlot) {
    GameObject* root = Child(parent, name.c_str());
    auto* box = root->AddComponent<Artifacts::SupporterArtifactBox>();
    box->_btnArrange = RefTo(Button(root, "btnArrange", "artifact_bg", 32, 32, 0, 0));
    GameObject* unlocked = Child(root, "Unlocked");
    box->_unlockedGo = RefTo(unlocked);
    GameObject* piece = root;
    if (lineUpSlot) {
        piece = Child(unlocked, "Piece");
        box->_pieceGo = RefTo(piece);
    }
    box->_qualityFrame = RefTo(Sprite(piece, "QualityFrame", "0_1", 32, 32, 0, 0));
    box->_icon = RefTo(Sprite(piece, "Icon", "", 26, 26, 0, 0));
    box->_level = RefTo(Label(piece, "Level", 32, 0, -12, 12));
    // A slot is too narrow for a readable lock text: its lock picture says it.
    box->_lockedGo = RefTo(Sprite(root, "Locked", "lock", 20, 20, 0, 0)->GetGameObject());
    box->_lostTag = RefTo(Sprite(piece, "Lost", "lost_tag", 16, 10, 10, 10)->GetGameObject());
    return box;
}

// The line-up parts: backgrounds, figure area, artifact slots, god word, talents and lock.
void AddTeamParts(GameObject* root, TeamSupporterBox& card) {
    const float top = CardHeight / 2.0f;
    card._frameBG = RefTo(Picture(root, "FrameBG", CardWidth, CardHeight, 0, 0));
    card._detailBG = RefTo(Picture(root, "DetailBG", CardWidth - 8, CardHeight - 8, 0, 0));
    card._drawGo = RefTo(Child(root, "Draw", 0, top - 63));
    card.SelectFrame =
        RefTo(Sprite(root, "SelectFrame", "select", CardWidth + 6, CardHeight + 6, 0, 0)
                  ->GetGameObject());
    card.SelectFrame.Get(root)->SetActive(false);
    card.Mask = RefTo(Child(root, "Mask"));
    card._elementMax =
        RefTo(Sprite(root, "ElementMax", "element_max", 22, 22, -60, top - 29)->GetGameObject());
    // The lock and its condition over the head picture, clear of the name below it.
    card._lockedGo = RefTo(Sprite(root, "Locked", "lock", 40, 40, 0, top - 45)->GetGameObject());
    card._lockedGo.Get(root)->SetActive(false);
    card._lockedDes = RefTo(Label(card._lockedGo.Get(root), "LockedDes", CardWidth - 10, 0, -30));
    GameObject* artifacts = Child(root, "Artifacts", 0, -top - 24);
    card._artifact = RefTo(ArtifactCard(artifacts, "Artifact1", true));
    card._artifact2 = RefTo(ArtifactCard(artifacts, "Artifact2", true));
    card._artifact3 = RefTo(ArtifactCard(artifacts, "Artifact3", true));
    card._artifact4 = RefTo(ArtifactCard(artifacts, "Artifact4", true));
    int k = 0;
    for (auto* box : {card._artifact.Get(root), card._artifact2.Get(root),
                      card._artifact3.Get(root), card._artifact4.Get(root)})
        Place(box->GetGameObject(), (k++ - 1.5f) * 36.0f, 0);
    card._godWord = RefTo(AddGodWordBox(root, "GodWord"));
    Place(card._godWord.Get(root)->GetGameObject(), 0, -top - 60);
    card._godWordRedPoint =
        RefTo(Sprite(root, "GodWordRedPoint", "red_point", 12, 12, 20, -top - 48)->GetGameObject());
    GameObject* talents = Child(root, "Talents", 0, -top + 51);
    for (int i = 0; i < TalentSockets; ++i) {
        const std::string name = "Socket" + std::to_string(i);
        GameObject* s = Child(talents, name.c_str(), (i - 2.5f) * 22.0f, 0);
        auto* socket = s->AddComponent<TalentSocket>();
        socket->_bgEmpty = RefTo(Sprite(s, "Empty", "socket_empty", 20, 20, 0, 0)->GetGameObject());
        socket->_bgLocked =
            RefTo(Sprite(s, "Locked", "socket_locked", 20, 20, 0, 0)->GetGameObject());
        socket->_icon = RefTo(Sprite(s, "Icon", "Gem3", 16, 16, 0, 0));
        card._passiveSockets.push_back(RefTo(socket));
    }
}

// The supporter's own parts of a line-up slot's card, shown only while the slot is open.
// The click area is made first so that it lies under them.
void AddSupporterParts(GameObject* root, TeamSupporterBox& card) {
    card.btnArrange = RefTo(Button(root, "btnArrange", "card_bg", CardWidth, CardHeight, 0, 0));
    GameObject* unlocked = Child(root, "Unlocked");
    card._unlockGo = RefTo(unlocked);
    AddBaseParts(unlocked, card, false);
}

// The slot's change button, made after the card's click area so that it lies over it.
void AddChangeButton(GameObject* root, TeamSupporterBox& card) {
    const float top = CardHeight / 2.0f;
    card._btnChange = RefTo(Button(root, "btnChange", "btn_change", 28, 28, 60, -top + 33));
}

// Depths in hierarchy order, so that backgrounds made first lie under the parts made after them.
void OrderDepths(GameObject* root) {
    int depth = 0;
    for (auto* widget : root->GetComponentsInChildren<platform::ui::UiWidget>(true))
        widget->SetDepth(depth++);
}

}  // namespace

Artifacts::SupporterArtifactBox* AddArtifactBox(GameObject* parent, const std::string& name) {
    return ArtifactCard(parent, name, false);
}

GodWords::GodWordBox* AddGodWordBox(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name.c_str());
    auto* box = root->AddComponent<GodWords::GodWordBox>();
    box->_btnArrange = RefTo(Button(root, "btnArrange", "godword_bg", 120, 28, 0, 0));
    // The word (or its empty look) lies under "Unlocked": a locked slot shows its lock alone.
    GameObject* unlocked = Child(root, "Unlocked");
    box->_unlockedGo = RefTo(unlocked);
    box->_haveDataGo = RefTo(Child(unlocked, "HaveData"));
    box->_noDataGo =
        RefTo(Sprite(unlocked, "NoData", "godword_empty", 110, 24, 0, 0)->GetGameObject());
    GameObject* have = box->_haveDataGo.Get(root);
    box->_qualityFrame = RefTo(Sprite(have, "QualityFrame", "0_1", 24, 24, -44, 0));
    box->_icon = RefTo(Sprite(have, "Icon", "", 20, 20, -44, 0));
    box->_name = RefTo(Label(have, "Name", 70, 6, 0, 12));
    box->_level = RefTo(Label(have, "Level", 20, 50, 0, 12));
    box->_lockedGo = RefTo(Sprite(root, "Locked", "lock", 20, 20, 0, 0)->GetGameObject());
    box->_lockedDes = RefTo(Label(box->_lockedGo.Get(root), "LockedDes", 60, 0, 0, 12));
    return box;
}

SupporterBox* AddSupporterBox(GameObject* parent, const std::string& name, float scale) {
    GameObject* root = Child(parent, name.c_str());
    auto* card = root->AddComponent<SupporterBox>();
    GameObject* body = root;
    if (scale != 1.0f) {
        body = Child(root, "Body");
        body->GetTransform()->SetLocalScale({scale, scale, 1});
    }
    AddBaseParts(body, *card, true);
    card->SelectFrame =
        RefTo(Sprite(body, "SelectFrame", "select", CardWidth + 6, CardHeight + 6, 0, 0)
                  ->GetGameObject());
    card->SelectFrame.Get(root)->SetActive(false);
    card->mask = RefTo(Child(body, "mask"));
    OrderDepths(root);
    UI::ReadablePrint::On(root);
    return card;
}

SupporterUpgradeBox* AddUpgradeCard(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name.c_str());
    auto* card = root->AddComponent<SupporterUpgradeBox>();
    AddBaseParts(root, *card, false);
    const float bottom = -CardHeight / 2.0f;
    card->_exp = Label(root, "ExpLabel", CardWidth, 0, bottom - 20, 16);
    GameObject* bar = Child(root, "ExpBar", 0, bottom - 40);
    Sprite(bar, "Bg", "bar_bg", CardWidth - 10, 12, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", CardWidth - 10, 12, 0, 0));
    card->_expBar = progress;
    card->_levelFull =
        Sprite(root, "LevelFull", "level_full", 40, 20, 50, bottom + 40)->GetGameObject();
    card->_levelNotFull = Child(root, "LevelNotFull");
    card->_upgradeEffect =
        Sprite(root, "UpgradeEffect", "effect_upgrade", CardWidth, CardHeight, 0, 0)
            ->GetGameObject();
    card->_upgradeEffect.Get()->SetActive(false);
    OrderDepths(root);
    return card;
}

TeamSupporterBox* AddTeamCard(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name.c_str());
    auto* card = root->AddComponent<TeamSupporterBox>();
    AddTeamParts(root, *card);
    AddSupporterParts(root, *card);
    AddChangeButton(root, *card);
    card->_useCaptainFrame = true;
    OrderDepths(root);
    // A locked slot's lock and its condition lie over the rest of the card.
    int top = 0;
    for (const auto* widget : root->GetComponentsInChildren<platform::ui::UiWidget>(true))
        top = std::max(top, widget->Depth());
    UI::LayoutParts::LiftAbove(card->_lockedGo.Get(root), top);
    UI::ReadablePrint::On(root);
    return card;
}

SuperfluousSupporterBoxTavern* AddSurplusCard(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name.c_str());
    auto* card = root->AddComponent<SuperfluousSupporterBoxTavern>();
    card->_frameBG = RefTo(Picture(root, "FrameBG", 60, 24, 0, 0));
    card->_drawGo = RefTo(Child(root, "Draw"));
    card->_countLabel = RefTo(Label(root, "Count", 60, 0, 0, 16));
    card->_selectedFrame = RefTo(Sprite(root, "Selected", "select", 64, 28, 0, 0)->GetGameObject());
    card->_selectedFrame.Get(root)->SetActive(false);
    return card;
}

SupporterBoxTavern* AddTavernCard(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name.c_str());
    auto* card = root->AddComponent<SupporterBoxTavern>();
    AddTeamParts(root, *card);
    AddSupporterParts(root, *card);
    AddChangeButton(root, *card);
    const float top = CardHeight / 2.0f;
    card->_sortAttr = RefTo(Label(root, "SortAttr", 110, -15, -top + 33, 16));
    // The marks on the portrait's lower corners, above the painter's credit, which runs wider in
    // some languages, and below the copy count.
    card->_inBattleGo =
        RefTo(Sprite(root, "InBattle", "in_battle", 36, 18, -22, top - 76)->GetGameObject());
    card->_currentGo =
        RefTo(Sprite(root, "Current", "current", 36, 18, 22, top - 76)->GetGameObject());
    card->_evolveEffect = RefTo(Child(root, "EvolveEffect"));
    card->_upgradeSkillEffect = RefTo(Child(root, "UpgradeSkillEffect"));
    GameObject* effects = Child(root, "UpgradeSkillEffects");
    for (int i = 1; i <= kStars; ++i) {
        const std::string effect = "Level" + std::to_string(i);
        card->_upgradeSkillEffects.push_back(RefTo(Child(effects, effect.c_str())));
    }
    SuperfluousSupporterBoxTavern* copies = AddSurplusCard(root, "Copies");
    Place(copies->GetGameObject(), -38, top - 49);
    card->_superfluous = RefTo(copies);
    GameObject* dot = Child(root, "RedPoint", 68, top - 8);
    Sprite(dot, "Marker", "red_point", 14, 14, 0, 0)->GetGameObject()->SetActive(false);
    card->_redPoint = RefTo(dot->AddComponent<UI::RedPointHelper>());
    OrderDepths(root);
    UI::ReadablePrint::On(root);
    return card;
}

void RegisterPictures() {
    const auto add = UI::LayoutParts::RegisterSolidPicture;
    for (int q = 1; q <= 7; ++q)
        add("Frame_" + std::to_string(q));
    for (int q = 1; q <= 5; ++q) {
        add("DetailBg_" + std::to_string(q));
        add("quality_" + std::to_string(q));
    }
}

void Install() {
    UI::CardSeams& seams = UI::CardSeams::Current();
    seams.SupporterCard = [](GameObject* parent) -> GameObject* {
        return AddSupporterBox(parent, "SupporterBox")->GetGameObject();
    };
    seams.TeamSupporterCard = [](GameObject* parent) -> GameObject* {
        return AddTeamCard(parent, "TeamSupporterBox")->GetGameObject();
    };
    seams.SupporterArtifactCard = [](GameObject* parent) -> GameObject* {
        return AddArtifactBox(parent, "SupporterArtifactBox")->GetGameObject();
    };
    seams.OpenSupporterPreview = [](std::uint32_t supporterId) {
        OpenSupporterFirstGain(PreviewSupporter(supporterId));
    };
    seams.ShowSupporter = [](GameObject* card, std::shared_ptr<Data::SupporterData> sd) {
        if (auto* box = card->GetComponent<SupporterBoxBase>())
            box->SetDescription(std::move(sd), SupporterBoxBase::Click{});
    };
    seams.ShowSupporterArtifact = [](GameObject* card,
                                     std::shared_ptr<Data::SupporterArtifactData> artifact) {
        if (auto* box = card->GetComponent<Artifacts::SupporterArtifactBox>())
            box->SetDescription(std::move(artifact), {});
    };
    // The menus' 3D supporter preview loads the model the supporter's row names.
    UI::MenuSeams::Current().SupporterAni =
        [](std::uint32_t supporterId) -> std::optional<std::string> {
        const auto supporters = Config::SupportTable::Instance();
        if (!supporters || !supporters->Contents().Contains(supporterId))
            return std::nullopt;
        const std::string& ani =
            Config::SupportTable::GetCommonAni(supporters->GetSupporterConfigById(supporterId));
        return ani.empty() ? std::nullopt : std::optional<std::string>(ani);
    };
    RegisterPictures();
    RegisterSupporterDrawings();
    RegisterTavernMenus();
    RegisterSupporterDetailMenu();
    RegisterSellSupporterMenu();
    RegisterExchangeHeroMenu();
}

}  // namespace Orvex::Supporters::SupporterCardLayouts
