/*
 * Drives two screens: a page that lists the supporters of a draw pool and sends the draw, and a
 * reward menu that presents one supporter. On the page, Start builds the list once, while a
 * subscription keeps the token count and the button's look current; Draw hands the server's reply
 * to PropsLayer. The reward menu takes an id and a grade in Init, fills its widgets from the
 * supporter table, and in onStart holds back the closing tap until a delay has run out.
 */
#include "features/activities/ActivityVow.h"

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "Messages/DrawMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/gear/equipment/PropsLayer.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

constexpr std::uint32_t kVowToken = 300004;

}  // namespace

void ActivityVow::Start() {
    GameObject* root = GetGameObject();
    // Each widget is looked up just when its field is still null, so a reference set before Start
    // is kept.
    if (!_itemCount) {
        if (GameObject* go = root->Find("itemCount"))
            _itemCount = go->GetComponent<platform::ui::UiLabel>();
    }
    if (!_vow)
        _vow = root->Find("vow");
    if (!_pref)
        _pref = root->Find("pref");
    if (!_grid) {
        if (GameObject* go = root->Find("sv/grid"))
            _grid = go->GetComponent<platform::ui::UiGrid>();
    }
    if (!_btnGet)
        _btnGet = root->Find("btnGet");
    // The template sits inside the page itself; it is hidden here and each clone is switched on
    // separately below.
    if (_pref)
        _pref->SetActive(false);
    platform::WeakRef<ActivityVow> self = this;
    if (_btnGet)
        platform::ui::UiEventListener::ReplaceClick(_btnGet, [self] {
            if (self)
                self->Draw();
        });
    const auto items = Config::ItemTable::Instance();
    const auto* token = items ? items->Contents().Find(kVowToken) : nullptr;
    if (auto* box = _vow ? _vow->GetComponent<UI::ItemBox>() : nullptr; box && token)
        box->SetDescription(&token->value());
    _subscriptions.Add(Data::UserData::Instance().GetItemCountObservable(kVowToken).Subscribe(
        [self](std::int64_t held) {
            if (!self)
                return;
            if (self->_itemCount)
                self->_itemCount->SetText(std::to_string(held));
            if (GameObject* btn = self->_btnGet) {
                // The button follows the held count: 0 greys it, 1 or more colours it, and a later
                // change in the count switches it again.
                if (held <= 0)
                    UI::GreyButton(btn);
                else
                    UI::ColourBigButton(btn);
            }
        }));
    const auto pool = Config::DrawProbNewYearTable::Instance();
    // This exit comes after the subscription on purpose of order: without a pool the list stays
    // empty, but the count and the button still work.
    if (!pool || !_pref || !_grid)
        return;
    // Each pool entry is one grade with its goods, and the grade is repeated on every cell. An
    // entry "SR" with three goods gives three cells, each ranked "SR" on the sprite "qiyuan_2";
    // another grade gets "qiyuan_3".
    for (const auto& entry : pool->Contents()) {
        const std::string& grade = entry.value().name();
        for (const auto& good : entry.value().goods()) {
            GameObject* cell = platform::ui::UiTools::AddChild(_grid->GetGameObject(), _pref);
            cell->SetActive(true);
            cell->GetTransform()->SetLocalScale({1, 1, 1});
            // Copied by value because the click runs long after the loop, when the reference to
            // the good is out of scope.
            const std::uint32_t id = good.id();
            if (GameObject* card = cell->Find("supporter")) {
                if (auto* box = card->GetComponent<Supporters::SupporterBoxBase>())
                    box->SetDescription(id, {});
            }
            if (GameObject* rank = cell->Find("rank")) {
                if (auto* label = rank->GetComponent<platform::ui::UiLabel>())
                    label->SetText(grade);
            }
            if (GameObject* di = cell->Find("di")) {
                if (auto* sprite = di->GetComponent<platform::ui::UiSprite>())
                    sprite->SetSpriteName(GradeBack(grade));
            }
            platform::ui::UiEventListener::ReplaceClick(cell, [id] {
                Supporters::OpenSupporterFirstGain(Supporters::PreviewSupporter(id));
            });
        }
    }
    // The cells are laid out in one pass after the last has been added.
    _grid->Reposition();
}

// The reply handler captures nothing from the page, so it does not depend on the page still
// existing when the answer arrives. Without a client the tap does nothing.
void ActivityVow::Draw() {
    if (auto* rest = Net::OXRestClient::Instance())
        Activities::NewYearDraw(*rest, [](const Message::DrawMsg& reply) {
            Equipment::PropsLayer::ShowVowReward(reply);
        });
}

void ActivityVow::OnDestroy() {
    _subscriptions.Dispose();
}

// Matches the exact Chinese grade words: "大吉" gives "daji". It does not know the "SR" that
// GradeBack tests, which gives an empty name here.
std::string ActivityVowRewardMenu::GetRankName(const std::string& desc) {
    if (desc == "上上")
        return "shangshang";
    if (desc == "大吉")
        return "daji";
    if (desc == "中吉")
        return "zhongji";
    return {};
}

void ActivityVowRewardMenu::FindWidgets() {
    GameObject* root = GetGameObject();
    if (GameObject* go = root->Find("name"))
        _name = go->GetComponent<platform::ui::UiLabel>();
    if (GameObject* go = root->Find("rank"))
        _rank = go->GetComponent<platform::ui::UiSprite>();
    _viewHolder = root->Find("viewHolder");
    _mask = root->Find("mask");
    _tips = root->Find("tips");
}

// Expects the supporter id as std::uint32_t in param[0] and the grade as std::string in param[1].
// The pointer form of any_cast gives null on another type instead of throwing, so a plain int or a
// string literal is ignored and leaves id 0 or an empty grade.
platform::Routine ActivityVowRewardMenu::Init(Param param) {
    // onStart reads _mask and _tips, which are found here, so this lookup has to come before it.
    FindWidgets();
    std::uint32_t id = 0;
    std::string grade;
    if (!param.empty()) {
        if (const auto* number = std::any_cast<std::uint32_t>(&param[0]))
            id = *number;
    }
    if (param.size() > 1) {
        if (const auto* text = std::any_cast<std::string>(&param[1]))
            grade = *text;
    }
    if (_rank)
        _rank->SetSpriteName(GetRankName(grade));
    const auto supporters = Config::SupportTable::Instance();
    // An exception from the lookup or the view is logged and the routine goes on to the base Init,
    // so an unknown id costs the animation and name, not the menu.
    try {
        if (supporters) {
            const auto& cfg = supporters->GetSupporterConfigById(id);
            const std::string& ani = Config::SupportTable::GetDrawAni(cfg);
            // The table's name becomes a resource path.
            if (!platform::SafeName::IsPlainName(ani)) {
                // A refused name skips just the animation; the name label below is still filled. A
                // prefab that fails to load is passed over in the same way, but without a log
                // entry.
                Flint::FlintLog::LogError("Supplication: draw animation name refused: " + ani);
            } else if (auto prefab =
                           platform::Resources::Load<platform::Prefab>("PrefabsForUI/" + ani)) {
                if (_viewHolder) {
                    GameObject* view = prefab->Instantiate(_viewHolder);
                    view->GetTransform()->SetLocalScale({1, 1, 1});
                    view->GetTransform()->SetLocalPosition({0, -153, 0});
                }
            }
            if (_name)
                _name->SetText(Flint::FlintExtensions::ToLocalization(cfg.realname()));
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("Supplication: ") + e.what());
    }
    co_await platform::NextFrame{};
    co_await UI::MenuBase::Init();
}

void ActivityVowRewardMenu::onStart() {
    UI::MenuBase::onStart();
    platform::WeakRef<ActivityVowRewardMenu> self = this;
    if (_mask)
        platform::ui::UiEventListener::ReplaceClick(_mask, [self] {
            // The flag is read at the tap, not when the handler is set. With the default delay of
            // 3 seconds, a tap after 2 seconds does nothing and one after 4 closes the menu.
            if (self && self->_armed)
                self->unpopMe();
        });
    if (_tips)
        _tips->SetActive(false);
    _armed = false;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its own frame. Captures would stay in the temporary lambda object, which is
    // destroyed at the end of this statement, well before the wait is over.
    StartCoroutine(
        [](platform::WeakRef<ActivityVowRewardMenu> menu, float delay) -> platform::Routine {
            co_await platform::WaitForSeconds(delay);
            // The menu may have been destroyed during the wait, so the weak reference is tested
            // again before its members are used.
            if (!menu)
                co_return;
            menu->_armed = true;
            if (menu->_tips)
                menu->_tips->SetActive(true);
        }(self, _delayTime));
}

}  // namespace Orvex::Activities
