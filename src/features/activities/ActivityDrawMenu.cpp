/*
 * Runs a prize wheel whose result comes from a bit mask in the player's record, and sets the
 * expiry and countdown text of a weekly draw panel. At start the wheel collects its cells in ring
 * order, trims them to the prizes, subscribes to the mask and fills the cells, each step relying
 * on the one before. A draw takes the payment, starts the spin and then sends the request; the
 * changed mask names the cell to stop on, while the reply supplies the reward to show. _animating
 * locks out further draws from the tap until the spin or the payment has ended.
 */
#include "features/activities/ActivityDrawMenu.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/shop/DrawTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "state/updates/RewardAppliers.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

// The id handed to Purchase as the currency of a draw.
constexpr std::uint32_t kDiamond = 100003;
constexpr std::int32_t kAllWonText = 10299;  // "奖励已经全部领取"

// The whole name must be a number: "12" passes, "12a" and "" fail. For "12a" `value` is already 12
// when false is returned, so use it only on true.
bool ReadCellName(const std::string& name, int& value) {
    const auto* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    return ec == std::errc{} && ptr == end && !name.empty();
}

// The won mask of a draw key, made at zero when the player's record has none.
const Data::Reactive<std::int32_t>& WonMask(std::uint32_t key) {
    // Creating the holder and the entry on demand gives the page something to subscribe to before
    // any mask has been stored for this key.
    auto& holder = Data::UserData::Instance().ActivityDrawData();
    if (!holder)
        holder = std::make_shared<Data::BossFightData>();
    auto& masks = *holder->Contents();
    if (!masks.Find(key))
        masks.Set(key, Data::MakeReactive<std::int32_t>(0));
    return *masks.Find(key);
}

}  // namespace

// Keeps the reply and its items from the moment they arrive until the wheel has stopped and can
// show them.
struct ActivityDrawMenu::Reward {
    Message::SuperMarketGiftMsg reply;
    std::vector<Data::ItemProto> gained;
};

void ActivityDrawMenu::FindWidgets() {
    GameObject* root = GetGameObject();
    if (_grids.empty()) {
        // The order of these names is the order in which the highlight passes through the grids.
        for (const char* name : {"grid", "grid1", "grid2", "grid3"}) {
            if (GameObject* go = root->Find(name)) {
                if (auto* grid = go->GetComponent<platform::ui::UiGrid>())
                    _grids.push_back(grid);
            }
        }
    }
    if (!_btnDraw)
        _btnDraw = root->Find("btnDraw");
    if (!_overLabel)
        _overLabel = root->Find("overLabel");
    if (!_btnDrawText) {
        if (GameObject* go = root->Find("btnDraw/price"))
            _btnDrawText = go->GetComponent<platform::ui::UiLabel>();
    }
    if (!_btnDrawLabel)
        _btnDrawLabel = root->Find("btnDraw/txt");
    if (!_btnDrawIcon)
        _btnDrawIcon = root->Find("btnDraw/icon");
}

void ActivityDrawMenu::Awake() {
    FindWidgets();
    // The cells in the order of their names read as numbers, grid by grid.
    for (platform::ui::UiGrid* grid : _grids) {
        std::vector<std::pair<int, GameObject*>> cells;
        platform::Transform* t = grid->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            GameObject* cell = t->GetChild(i)->GetGameObject();
            int number = 0;
            if (ReadCellName(cell->Name(), number))
                cells.emplace_back(number, cell);
            else
                Flint::FlintLog::LogError("ActivityDrawMenu: cell name is no number: " +
                                          cell->Name());
        }
        // Compared as numbers, "10" comes after "9"; as text it would come before "2". Equal
        // numbers keep their child order.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [number, cell] : cells)
            _prefs.push_back(cell);
    }
}

void ActivityDrawMenu::Start() {
    _parent = GetGameObject()->GetComponentInParent<UI::MenuBase>(true);
    platform::WeakRef<ActivityDrawMenu> self = this;
    if (_btnDraw)
        platform::ui::UiEventListener::ReplaceClick(_btnDraw, [self] {
            if (self)
                self->Draw();
        });
    // The order matters: trimming fixes the number of cells, SubscribeMask sizes _rewardGet to it,
    // and FillCells reads the won marks that the mask has left there.
    KeepPrizeCells();
    SubscribeMask();
    FillCells();
}

// Surplus cells must leave the list, not just be hidden: a draw counts as complete when every
// entry of _rewardGet is won, and a cell without a prize never would be. With 12 cells and 10
// prizes, 10 remain. Without a row all cells stay.
void ActivityDrawMenu::KeepPrizeCells() {
    const auto table = Config::DrawTable::Instance();
    const auto* row = table ? table->Contents().Find(Key) : nullptr;
    if (!row)
        return;
    const auto prizes = static_cast<std::size_t>(row->value().rewards_size());
    for (std::size_t i = prizes; i < _prefs.size(); ++i)
        _prefs[i]->SetActive(false);
    if (prizes < _prefs.size())
        _prefs.resize(prizes);
}

// Counts only '1'; '0' and the initial '\0' both mean not won.
int ActivityDrawMenu::WonCells() const {
    return static_cast<int>(std::count(_rewardGet.begin(), _rewardGet.end(), '1'));
}

int ActivityDrawMenu::Highlighted() const {
    for (std::size_t i = 0; i < _selectGo.size(); ++i) {
        if (_selectGo[i] && _selectGo[i]->ActiveSelf())
            return static_cast<int>(i);
    }
    return -1;
}

// Runs on each value of the mask. Mask 6 becomes "110" after the leading zeros are cut and "011"
// once reversed, so cells 1 and 2 are won. Mask 0 keeps a single "0". The 32-bit mask limits the
// wheel to 32 cells.
void ActivityDrawMenu::ShowMask(std::int32_t mask) {
    // Bit i as character i; cells above the highest set bit keep their character.
    std::string bits =
        mask == 0 ? "0" : std::bitset<32>(static_cast<std::uint32_t>(mask)).to_string();
    bits.erase(0, std::min(bits.find('1'), bits.size() - 1));
    std::reverse(bits.begin(), bits.end());
    // The last changed cell wins. From mask 1 to 5 the string grows from "1" to "101": cell 1 goes
    // from '\0' to '0' and is noted first, then cell 2 turns '1' and replaces it as the target.
    // This relies on one new bit per draw.
    for (std::size_t i = 0; i < bits.size() && i < _rewardGet.size(); ++i) {
        if (_rewardGet[i] != bits[i]) {
            _rewardGet[i] = bits[i];
            // A change after the first reading names the cell the server picked.
            if (_maskRead)
                _target = static_cast<int>(i);
        }
    }
    // Set after the loop, so prizes won earlier are not taken for the result of a draw.
    _maskRead = true;
    const bool allWon = !_rewardGet.empty() && WonCells() == static_cast<int>(_rewardGet.size());
    if (allWon) {
        if (_btnDrawText)
            _btnDrawText->GetGameObject()->SetActive(false);
        for (GameObject* part : {_btnDrawIcon, _btnDrawLabel}) {
            if (part)
                part->SetActive(false);
        }
        if (_overLabel)
            _overLabel->SetActive(true);
        if (_btnDraw) {
            Flint::FlintExtensions::BeGray(_btnDraw, false);
            UI::Begray(_btnDraw);
        }
        return;
    }
    if (_overLabel)
        _overLabel->SetActive(false);
    const auto table = Config::DrawTable::Instance();
    // Draw asks GetCost with the same arguments, so the price shown is the one charged.
    if (_btnDrawText && table)
        _btnDrawText->SetText(std::to_string(table->GetCost(WonCells(), Key)));
}

void ActivityDrawMenu::SubscribeMask() {
    // '\0' differs from both mask characters and marks a cell not yet read. The size must be set
    // before subscribing, as ShowMask writes only within it.
    _rewardGet.assign(_prefs.size(), '\0');
    platform::WeakRef<ActivityDrawMenu> self = this;
    _subscriptions.Add(WonMask(Key)->Subscribe([self](std::int32_t mask) {
        if (self)
            self->ShowMask(mask);
    }));
}

void ActivityDrawMenu::FillCells() {
    const auto table = Config::DrawTable::Instance();
    const auto* row = table ? table->Contents().Find(Key) : nullptr;
    if (!row) {
        Flint::FlintLog::LogError("ActivityDrawMenu: no Draw row " + std::to_string(Key));
        return;
    }
    const auto& rewards = row->value().rewards();
    // Sized like _prefs, so one index serves both lists. Without a row it stays empty, which
    // Advance and Wheel test for.
    _selectGo.assign(_prefs.size(), nullptr);
    for (int i = 0; i < rewards.size() && i < static_cast<int>(_prefs.size()); ++i) {
        GameObject* cell = _prefs[i];
        ShowType4Reward(static_cast<std::int32_t>(rewards[i].itemtype()), rewards[i].itemid(),
                        rewards[i].num(), cell);
        const bool won = _rewardGet[i] == '1';
        UI::ShowAt(cell, "Get", won);
        UI::ShowAt(cell, "2", won);
        _selectGo[i] = cell->Find("Select");
        if (_selectGo[i])
            _selectGo[i]->SetActive(false);
    }
}

// A tap goes through only if a cell is left and no draw is running. The price is worked out before
// the purchase starts and passed along by value.
void ActivityDrawMenu::Draw() {
    if (!_rewardGet.empty() && WonCells() == static_cast<int>(_rewardGet.size())) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kAllWonText));
        return;
    }
    if (_animating)
        return;
    const auto table = Config::DrawTable::Instance();
    if (!table)
        return;
    const std::int64_t cost = table->GetCost(WonCells(), Key);
    // The tap is taken: a second one while the price is asked is ignored too.
    _animating = true;
    platform::WeakRef<ActivityDrawMenu> self = this;
    // The lambda captures nothing and takes its data as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartCoroutine([](platform::WeakRef<ActivityDrawMenu> page, UI::MenuBase* parent,
                      std::int64_t price) -> platform::Routine {
        platform::Task<Net::OXRestClient*> paid =
            UI::MenuBaseExtensions::Purchase(parent, kDiamond, price);
        const bool ok = co_await paid;
        // The page may have been destroyed while the purchase was pending, so it is tested before
        // any member is used.
        if (!page)
            co_return;
        if (!ok) {
            page->_animating = false;
            co_return;
        }
        // Results of the last draw are cleared before the wheel starts; an old target would stop
        // it on the previous cell.
        page->_target = -1;
        page->_answered = false;
        page->_rewards.reset();
        // Started before the request, so the spin covers the wait for the server.
        page->_routine = page->StartCoroutine(page->Wheel());
        auto* rest = Net::OXRestClient::Instance();
        if (!rest) {
            // With no request to wait for, this lets the wheel run out its time, stop on no cell
            // and release the lock.
            page->_answered = true;
            co_return;
        }
        Activities::GetReward_ActivityDraw(
            *rest, page->Key,
            [page](const Message::SuperMarketGiftMsg& reply,
                   const std::vector<Data::ItemProto>& gained) {
                if (!page)
                    return;
                // Ends the wait even when no cell was won. The mask must have named the target by
                // the time the wheel leaves its loop, or it stops on none.
                page->_answered = true;
                page->_rewards = std::make_shared<Reward>(Reward{reply, gained});
            });
    }(self, _parent, cost));
}

// Puts out the old cell before lighting the next, so one highlight at most is lit. `p` must be a
// valid index; after the last cell it wraps to 0.
void ActivityDrawMenu::Advance(int& p) {
    const int cells = static_cast<int>(_selectGo.size());
    if (cells == 0)
        return;
    if (_selectGo[p])
        _selectGo[p]->SetActive(false);
    p = (p + 1) % cells;
    if (_selectGo[p])
        _selectGo[p]->SetActive(true);
}

platform::Routine ActivityDrawMenu::Wheel() {
    _animating = true;
    int p = 0;
    // Thirty steps of 0.1 s use up the 3 s. The 1e-4 margin in the loop test keeps a rounding
    // remainder from adding another step.
    float spin = kSpinTime;
    // At least the spin time, then until the won cell is known or the draw has ended without one.
    while ((_target == -1 && !_answered) || spin > 1e-4f) {
        Advance(p);
        spin -= kStep;
        co_await platform::WaitForSeconds(kStep);
    }
    // No cell to stop on: the highlight goes out and the lock is released, or later taps would be
    // ignored.
    if (_target == -1 || _selectGo.empty()) {
        if (!_selectGo.empty() && _selectGo[p])
            _selectGo[p]->SetActive(false);
        _animating = false;
        co_return;
    }
    // On a ring of 8, from cell 6 to target 1 is 1 - 6 + 8 = 3 steps: 7, 0, 1. If the highlight is
    // already on the target, it takes none.
    const int steps = SlowSteps(p, _target, static_cast<int>(_selectGo.size()));
    for (int i = 0; i < steps; ++i) {
        Advance(p);
        co_await platform::WaitForSeconds(kSlowStep);
    }
    // Here p equals _target. The won marks are set now because FillCells runs only at start and
    // ShowMask does not touch them.
    UI::ShowAt(_prefs[p], "Get", true);
    UI::ShowAt(_prefs[p], "2", true);
    co_await platform::WaitForSeconds(kPause);
    if (_selectGo[p])
        _selectGo[p]->SetActive(false);
    if (_rewards)
        Data::Rewards::PopReward(_rewards->gained, _rewards->reply);
    // Released last, so a new draw cannot reset _rewards before it has been shown.
    _animating = false;
}

// The mask belongs to the player's record and not to the page, so the subscription has to be ended
// here.
void ActivityDrawMenu::OnDestroy() {
    _subscriptions.Dispose();
}

platform::DateTime ActivityDrawUI::CycleEnd(platform::DateTime now, platform::DateTime serverOpen) {
    // Whole days since opening, rounded down to a multiple of 7, plus 7. Day 10 gives 10 - 3 + 7 =
    // 14; day 7 also gives 14, since a new cycle starts on it. The end keeps the opening's time of
    // day.
    const int n = (now - serverOpen).Days();
    const int d = n - (n % 7) + 7;
    return serverOpen.AddDays(d);
}

void ActivityDrawUI::Init(Draw::DrawMenuLogic* menu) {
    Draw::NormalDrawUI::Init(menu);
    // Set after the base Init, so nothing done there can replace it.
    SetExpireTime(CycleEnd(Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime));
}

void ActivityDrawUI::ShowLeftTime(platform::TimeSpan left) {
    platform::ui::UiLabel* timer = LabelOf(Draw::DrawPanelParts::Timer);
    if (!timer)
        return;
    if (left.TotalSeconds() < 0) {
        timer->SetText("00:00:00");
        return;
    }
    // Days are not padded, the rest take two digits: 1 day, 2 h, 3 min and 4 s reads "1:02:03:04".
    timer->SetText(platform::SafeFormat("{0:D1}:{1:D2}:{2:D2}:{3:D2}", left.Days(), left.Hours(),
                                        left.Minutes(), left.Seconds()));
}

}  // namespace Orvex::Activities
