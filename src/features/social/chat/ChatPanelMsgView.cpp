/*
 * Lays chat records end to end on one virtual vertical axis and binds pooled cells to those inside
 * the panel's clip region. Adding a record measures it with a borrowed cell, stores it under the
 * current list length and advances that length by its height. OnMove then compares these offsets
 * with the region, returns cells that left it and binds cells for records that entered. New
 * messages, finished drags and region changes end in a jump, a spring or a plain redraw. Init has
 * to run before OnEnable, which subscribes to the scroll view that Init finds.
 */
#include "features/social/chat/ChatPanelMsgView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Chat {
namespace {

constexpr const char* kNoPanel = "TargetPanel is null";
// One tick is 100 nanoseconds, so the default interval of 3 minutes becomes 1,800,000,000 ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

platform::ui::UiWidget* WidgetOf(const platform::Component* c) {
    return c ? c->GetGameObject()->GetComponent<platform::ui::UiWidget>() : nullptr;
}

}  // namespace

// ---- Cells ----

int ChatPanelItemBase::CellHeight() const {
    const platform::ui::UiWidget* w = WidgetOf(this);
    return w ? w->Height() : 0;
}

void ChatPanelItemBase::SetCellHeight(int height) {
    if (platform::ui::UiWidget* w = WidgetOf(this))
        w->SetHeight(height);
}

void ChatPanelItem::Awake() {
    // The cell's own methods call Awake too, so it works before the engine has woken it. The guard
    // also keeps the template sizes below from being read again after Init has resized the
    // widgets.
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _messageLabel, "Message");
    UI::FindPart(root, _background, "Background");
    UI::FindPart(root, _badge, "Badge");
    UI::FindPart(root, _avatar, "Avatar");
    UI::FindPart(root, _nameLabel, "Name");
    const int labelWidth = _messageLabel ? _messageLabel->Width() : 0;
    const int labelHeight = _messageLabel ? _messageLabel->Height() : 0;
    if (_background) {
        // The differences are the fixed margins around the text. A background 120 wide over a
        // label 100 wide gives 20, which Init adds back to each message's own label width.
        _widthDiff = _background->Width() - labelWidth;
        _heightDiff = _background->Height() - labelHeight;
    }
    _widgetDiff = CellHeight() - labelHeight;
    _originWidgetHeight = CellHeight();
    if (_nameLabel)
        _originNameLabelPosition = _nameLabel->GetTransform()->LocalPosition();
    _originMessageLabelWidth = labelWidth;
}

// Runs when the view creates a cell, not each time it is bound: a second call would subscribe the
// callbacks again.
void ChatPanelItem::InitEvents(const AdvancedUILabel::OnPrintSymbol& print,
                               const AdvancedUILabel::OnReuseSymbol& reuse) {
    Awake();
    AdvancedUILabel* label = _messageLabel.Get();
    if (!label)
        return;
    if (print)
        label->PrintSymbolEvent.Subscribe(print);
    if (reuse)
        label->ReuseSymbolEvent.Subscribe(reuse);
}

void ChatPanelItem::CalculateSize(ChatPanelMsg& msg) {
    Awake();
    platform::Vector2 size;
    if (AdvancedUILabel* label = _messageLabel.Get()) {
        // Player text is escaped so that only emoji codes print as more than their characters.
        label->SetText(UI::NewUIText::EscapeMarkup(msg.Message()));
        // The printed size is read only after the text has been laid out at the label's current
        // width, which OnReuse keeps at the template's width between uses.
        label->ProcessText();
        size = label->printedSize();
    }
    msg.SetSize(size, _widgetDiff, _originWidgetHeight);
}

// Relies on the sizes CalculateSize stored in the record; a record that was never measured would
// give the label a width of 0.
void ChatPanelItem::Init(const std::shared_ptr<ChatPanelMsg>& msg) {
    Awake();
    ChatPanelItemBase::Init(msg);
    if (AdvancedUILabel* label = _messageLabel.Get())
        label->SetText(UI::NewUIText::EscapeMarkup(msg->Message()));
    if (platform::ui::UiSprite* badge = _badge.Get())
        badge->SetSpriteName("lv" + std::to_string(msg->Level()));
    if (platform::ui::UiLabel* name = _nameLabel.Get()) {
        platform::Vector3 at = _originNameLabelPosition;
        // At level 1 the name moves sideways by the badge's width. With a badge 30 wide and a
        // template x of 50, it lands at 20 in a left cell and at 80 in any other. Starting from
        // the stored template position keeps shifts from adding up over reuse.
        if (msg->Level() == 1 && _badge) {
            const float shift = static_cast<float>(_badge->Width());
            at.x += _itemType == ChatMessageType::NormalLeftMessage ? -shift : shift;
        }
        name->GetTransform()->SetLocalPosition(at);
        name->SetText(UI::NewUIText::EscapeMarkup(msg->Name()));
        name->SetColor(msg->Sex() ? _womanColor : _manColor);
    }
    if (platform::ui::UiSprite* avatar = _avatar.Get()) {
        avatar->SetSpriteName(msg->Avatar());
        if (avatar->GetGameObject()->GetComponent<platform::ui::UiCollider>()) {
            // The ids are copied so that the click handler does not depend on the record. The
            // handler is replaced, not added, because a pooled cell is bound to many senders in
            // turn; OpenCard is looked up at the click, so it may be installed later.
            const std::uint32_t id = msg->FriendId();
            const std::int32_t server = msg->ServerId;
            platform::ui::UiEventListener::ReplaceClick(avatar->GetGameObject(), [id, server] {
                if (OpenCard)
                    OpenCard(id, server);
            });
        }
    }
    if (AdvancedUILabel* label = _messageLabel.Get())
        label->SetWidth(msg->LabelWidth);
    if (platform::ui::UiWidget* bg = _background.Get()) {
        bg->SetWidth(msg->LabelWidth + _widthDiff);
        bg->SetHeight(msg->LabelHeight + _heightDiff);
    }
    GetGameObject()->SetActive(true);
    SetCellHeight(msg->FinalHeight);
}

void ChatPanelItem::OnReuse() {
    if (AdvancedUILabel* label = _messageLabel.Get()) {
        // Init set the label to the width of one message's text. Without this reset the next
        // message would be measured against that width instead of the template's.
        label->SetWidth(_originMessageLabelWidth);
        label->ClearSymbol();
    }
}

void ChatTimeLabel::Init(const std::shared_ptr<ChatPanelMsg>& msg) {
    ChatPanelItemBase::Init(msg);
    if (auto* go = GetGameObject()->Find("TimeLabel"))
        if (auto* label = go->GetComponent<platform::ui::UiLabel>())
            label->SetText(msg->DateString());
    GetGameObject()->SetActive(true);
}

void ChatTimeLabel::CalculateSize(ChatPanelMsg& msg) {
    const int h = CellHeight();
    const platform::ui::UiWidget* w = WidgetOf(this);
    // A difference of 0 and a minimum of h make the final height the template's own height, which
    // is why Init does not resize this cell.
    msg.SetSize({w ? static_cast<float>(w->Width()) : 0.0f, static_cast<float>(h)}, 0, h);
}

void SystemMsgLabel::Awake() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* title = GetGameObject()->Find("Title");
    auto* label = title ? title->GetComponent<platform::ui::UiLabel>() : nullptr;
    // The height around the title is taken once, before Init changes the cell height; a cell 40
    // high with a title of 24 gives 16.
    _widgetDiff = CellHeight() - (label ? label->Height() : 0);
    _originWidgetHeight = CellHeight();
}

void SystemMsgLabel::CalculateSize(ChatPanelMsg& msg) {
    Awake();
    platform::Vector2 size;
    if (auto* go = GetGameObject()->Find("Title"))
        if (auto* label = go->GetComponent<platform::ui::UiLabel>()) {
            label->SetText(UI::NewUIText::EscapeMarkup(msg.Message()));
            size = label->PrintedSize();
        }
    msg.SetSize(size, _widgetDiff, _originWidgetHeight);
}

void SystemMsgLabel::Init(const std::shared_ptr<ChatPanelMsg>& msg) {
    Awake();
    ChatPanelItemBase::Init(msg);
    if (auto* go = GetGameObject()->Find("Title"))
        if (auto* label = go->GetComponent<platform::ui::UiLabel>())
            label->SetText(UI::NewUIText::EscapeMarkup(msg->Message()));
    GetGameObject()->SetActive(true);
    SetCellHeight(msg->FinalHeight);
}

// ---- View: set-up ----

void ChatPanelMsgView::Init(const std::vector<std::any>& param) {
    if (param.size() != 2) {
        Init(AdvancedUILabel::OnPrintSymbol{}, AdvancedUILabel::OnReuseSymbol{});
        return;
    }
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The stored
    // type must match exactly, and each callback is checked separately, so a mismatch in one still
    // lets the other through.
    const auto* print = std::any_cast<AdvancedUILabel::OnPrintSymbol>(&param[0]);
    const auto* reuse = std::any_cast<AdvancedUILabel::OnReuseSymbol>(&param[1]);
    Init(print ? *print : AdvancedUILabel::OnPrintSymbol{},
         reuse ? *reuse : AdvancedUILabel::OnReuseSymbol{});
}

void ChatPanelMsgView::Init(AdvancedUILabel::OnPrintSymbol print,
                            AdvancedUILabel::OnReuseSymbol reuse) {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel) {
        Flint::FlintLog::LogError(kNoPanel);
        return;
    }
    // The callbacks must be stored before the pools are filled, because InstantiateItem hands them
    // to a cell only once, when it is created.
    printSymbolAction = std::move(print);
    reuseSymbolAction = std::move(reuse);
    InitPool();
    _timeToShowLabelSeconds = static_cast<double>(TimeLabelInterval) * 60.0;
    _originPanelSize = panel->BaseClipRegion();
    _lastPanelHeight = _originPanelSize.w;
    _scroll = panel->GetGameObject()->GetComponent<platform::ui::UiScrollView>();
    // The view keeps the list within its bounds itself, through Respring when a drag ends.
    if (_scroll)
        _scroll->SetRestrictWithinPanel(false);
    // The button handlers hold a weak reference, so a click after the view is gone does nothing.
    platform::WeakRef<ChatPanelMsgView> self(this);
    if (platform::ui::UiButton* ignore = _btnIgnoreInvite.Get())
        ignore->SetOnClick([self] {
            if (ChatPanelMsgView* view = self.Get())
                view->SetIgnoreInvite(!view->_ignoreInvite);
        });
    SetIgnoreInvite(false);
    if (platform::ui::UiButton* newMsg = _btnNewMsg.Get())
        newMsg->SetOnClick([self] {
            if (ChatPanelMsgView* view = self.Get())
                view->ToBottom(true);
        });
}

void ChatPanelMsgView::SetIgnoreInvite(bool ignore) {
    _ignoreInvite = ignore;
    if (platform::GameObject* marker = _ignoreInviteGo.Get())
        marker->SetActive(ignore);
}

bool ChatPanelMsgView::Live() const {
    return IsActiveAndEnabled();
}

// ---- View: adding ----

void ChatPanelMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t) {
    AddMsg(std::move(msg));
}

void ChatPanelMsgView::AddMsg(std::shared_ptr<ChatPanelMsg> msg) {
    if (!msg)
        return;
    // An ignored invitation is dropped before the time check, so it leaves no time label behind
    // either.
    if (msg->InviteMsg() && _ignoreInvite)
        return;
    // The label has to be appended first: position in the list is the length at the moment of
    // adding.
    CheckMsgTime(*msg);
    AppendToList(std::move(msg));
    AfterAddMsg(1);
}

// Takes the batch as it stands: no time labels are inserted and the ignore flag is not consulted.
// The view is updated once at the end with the number of records added, not once per record.
void ChatPanelMsgView::AddMsgs(const std::vector<std::shared_ptr<ChatPanelMsg>>& msgs) {
    int count = 0;
    for (const auto& msg : msgs) {
        if (!msg)
            continue;
        AppendToList(msg);
        ++count;
    }
    if (count > 0)
        AfterAddMsg(count);
}

std::shared_ptr<ChatPanelMsg> ChatPanelMsgView::TimeLabelFor(const MsgList& list,
                                                             const ChatPanelMsg& msg) const {
    if (msg.MsgType() == ChatMessageType::TimeLabel)
        return nullptr;
    // A date that throws costs only the label; the message itself is still added.
    try {
        platform::DateTime latest = platform::DateTime::MinValue();
        // Walks back over labels to the latest real message. If there is none, latest stays at the
        // minimum date, so the first message gets a label.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->second->MsgType() != ChatMessageType::TimeLabel) {
                latest = it->second->MsgDate();
                break;
            }
        }
        const platform::DateTime date = msg.MsgDate();
        const auto threshold = static_cast<std::int64_t>(_timeToShowLabelSeconds * kTicksPerSecond);
        // The comparison is strict: with a 3 minute interval, a gap of exactly 180 seconds adds no
        // label.
        if (date.Ticks() - latest.Ticks() > threshold)
            return std::make_shared<ChatPanelMsg>(date);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("chat time label: ") + e.what());
    }
    return nullptr;
}

void ChatPanelMsgView::CheckMsgTime(const ChatPanelMsg& msg) {
    if (auto label = TimeLabelFor(*targetList, msg))
        AppendToList(std::move(label));
}

// Measuring comes first, since the height moves the end of the list. Records 40, 30 and 50 high
// get the keys 0, 40 and 70 and leave the length at 120.
void ChatPanelMsgView::AppendToList(std::shared_ptr<ChatPanelMsg> msg) {
    CalculateSize(*msg);
    // Read before the record is moved into the list, after which msg is null.
    const int height = msg->FinalHeight;
    targetList->emplace(_currentLength, std::move(msg));
    _currentLength += height;
}

void ChatPanelMsgView::CalculateSize(ChatPanelMsg& msg) {
    // The cell is only borrowed for measuring and goes straight back to its pool, so the length of
    // the whole list is known without keeping a cell per message.
    ChatPanelItemBase* cell = GetItem(msg.MsgType());
    if (!cell)
        return;
    cell->CalculateSize(msg);
    ReuseItem(cell);
    // A zero height would share a key with the next message.
    msg.FinalHeight = std::max(msg.FinalHeight, 1);
}

void ChatPanelMsgView::AfterAddMsg(int count) {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel) {
        Flint::FlintLog::LogError(kNoPanel);
        return;
    }
    if (!Live()) {
        // A zero position tells OnEnable that nothing is remembered, so the view opens on its
        // newest messages instead of the old place.
        _currentPosition = {};
        return;
    }
    // With a panel 400 high, a list of 380 fits with its margin of 10 and is just redrawn. At 395
    // it no longer does, and the list springs to offset 5. If the player has dragged the list, it
    // stays put and only the counter grows.
    if (panel->BaseClipRegion().w > static_cast<float>(_currentLength + 10))
        OnMove();
    else if (_isDraging)
        SetMsgCount(_newMsgCount + count);
    else
        ToBottom(true);
}

// ---- View: cells on screen ----

void ChatPanelMsgView::OnMove() {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel || !Live())
        return;
    const platform::Vector4 clip = panel->FinalClipRegion();
    // The region is stored as centre and size, and the list runs towards negative y. A centre of
    // -300 and a height of 400 give top -100 and bottom -500, so offsets 100 to 500 are visible.
    const float top = clip.y + clip.w * 0.5f;
    const float bottom = clip.y - clip.w * 0.5f;
    for (auto it = _showedList.rbegin(); it != _showedList.rend();) {
        const int k = it->first;
        const auto found = targetList->find(k);
        const int end = k + (found != targetList->end() ? found->second->FinalHeight : 0);
        // With offsets 100 to 500 visible, a message at 60 that is 30 high ends at 90 and loses
        // its cell; one at 80 ends at 110 and keeps it. Cells are released before new ones are
        // bound, so the loop below can take them from the pools.
        if (static_cast<float>(k) > -bottom || static_cast<float>(end) < -top) {
            if (ChatPanelItemBase* cell = it->second.Get())
                ReuseItem(cell);
            // A reverse iterator refers to the element before its base, so next(it).base() is the
            // entry itself. Rebuilding from the result of erase continues with the next smaller
            // key.
            it = decltype(it)(_showedList.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
    // The first message that may still reach the region: keys increase with offset.
    auto it = targetList->upper_bound(static_cast<int>(std::floor(-top)));
    // upper_bound finds the first key past the top edge; the record before it may begin above the
    // edge and still reach into the region.
    if (it != targetList->begin())
        --it;
    for (; it != targetList->end() && static_cast<float>(it->first) <= -bottom; ++it) {
        const int k = it->first;
        if (static_cast<float>(k + it->second->FinalHeight) < -top || _showedList.contains(k))
            continue;
        ChatPanelItemBase* cell = GetItem(it->second->MsgType());
        if (!cell)
            continue;
        cell->Init(it->second);
        // Right-hand cells are placed at the region's right edge, all others at its left edge.
        const float x = cell->GetItemType() == ChatMessageType::NormalRightMessage
                            ? clip.x + clip.z * 0.5f
                            : clip.x - clip.z * 0.5f;
        cell->GetTransform()->SetLocalPosition({x, static_cast<float>(-k), 0.0f});
        _showedList.emplace(k, cell);
    }
}

// ---- View: scrolling ----

float ChatPanelMsgView::ScrollOffset() const {
    const platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel)
        return 0.0f;
    const platform::Vector4 clip = panel->FinalClipRegion();
    // Inverts the sign of the top edge: a region whose top is at y -100 has moved down by 100.
    return -(clip.y + clip.w * 0.5f);
}

void ChatPanelMsgView::MoveRelative(const platform::Vector3& d) {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel || !panel->HasClipping())
        return;
    platform::Transform* t = panel->GetTransform();
    const platform::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({p.x + d.x, p.y + d.y, p.z + d.z});
    const platform::Vector2 offset = panel->ClipOffset();
    // The clip offset moves against the panel, so the region stays where it is on screen while the
    // content slides through it.
    panel->SetClipOffset({offset.x - d.x, offset.y - d.y});
    OnMove();
}

void ChatPanelMsgView::ScrollTo(float offset, bool spring) {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel)
        return;
    // Moving the panel up by d moves the region down the list by d.
    const float d = offset - ScrollOffset();
    // The panel position and the offset are both read now, so the target comes out right even if
    // an earlier spring is still moving.
    if (spring) {
        const platform::Vector3 p = panel->GetTransform()->LocalPosition();
        platform::ui::SpringPanel::Begin(panel->GetGameObject(), {p.x, p.y + d, p.z},
                                         kSpringStrength);
    } else {
        // A jump overrides a spring still under way.
        if (auto* running = panel->GetGameObject()->GetComponent<platform::ui::SpringPanel>())
            running->SetEnabled(false);
        MoveRelative({0.0f, d, 0.0f});
    }
    // Scrolling by code ends the dragged state and clears the counter, so later messages follow
    // the end of the list again.
    _isDraging = false;
    SetMsgCount(0);
}

void ChatPanelMsgView::ToTop(bool spring) {
    ScrollTo(0.0f, spring);
}

void ChatPanelMsgView::ToBottom(bool spring) {
    const platform::ui::UiPanel* panel = targetPanel.Get();
    const float h = panel ? panel->BaseClipRegion().w : 0.0f;
    // Leaves a gap of 10 below the last message: length 1000 and height 400 give offset 610.
    ScrollTo(static_cast<float>(_currentLength) + 10.0f - h, spring);
}

void ChatPanelMsgView::Respring(bool spring) {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel) {
        Flint::FlintLog::LogError(kNoPanel);
        return;
    }
    const platform::Vector4 clip = panel->FinalClipRegion();
    const float top = clip.y + clip.w * 0.5f;
    const float bottom = clip.y - clip.w * 0.5f;
    // For length 1000 and height 400: offset 300 shows 300 to 700 and stays, while offset 700
    // shows up to 1100 and goes back to 610. The branch that only redraws leaves _isDraging set,
    // so after a drag that stops mid-list new messages are still counted instead of pulling the
    // view down.
    if (top >= 0.0f)
        ToTop(spring);
    else if (static_cast<float>(_currentLength) >= -bottom)
        OnMove();
    else if (static_cast<float>(_currentLength) < clip.w)
        ToTop(spring);
    else
        ToBottom(spring);
}

void ChatPanelMsgView::ResetView(bool forceRefresh) {
    const platform::ui::UiPanel* panel = targetPanel.Get();
    const float h = panel ? panel->BaseClipRegion().w : 0.0f;
    if (h > static_cast<float>(_currentLength))
        ToTop(false);
    else
        ToBottom(false);
    if (forceRefresh)
        OnMove();
}

void ChatPanelMsgView::OnClipRegionChanged() {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel)
        return;
    const float h = panel->BaseClipRegion().w;
    const auto length = static_cast<float>(_currentLength);
    // True when the list fitted before and no longer does, such as a length of 500 with the height
    // going from 600 to 400. There was no scroll place to keep then, so the view goes to the end.
    if (_lastPanelHeight > length && length > h) {
        if (Live()) {
            panel->UpdateAnchors();
            ToBottom(true);
        } else {
            _currentPosition = {};
        }
    } else if (Live()) {
        panel->UpdateAnchors();
        Respring(true);
    }
    // Updated last, because the test above needs the height from the previous call.
    _lastPanelHeight = h;
}

void ChatPanelMsgView::SetClipHeight(float height) {
    if (platform::ui::UiPanel* panel = targetPanel.Get()) {
        const platform::Vector4& o = _originPanelSize;
        // Moving the centre by half the change keeps the bottom edge fixed: centre 0 and height
        // 400 cut to 300 give centre -50, with the bottom still at -200. Working from the original
        // region keeps repeated calls from drifting.
        panel->SetBaseClipRegion({o.x, o.y + (height - o.w) * 0.5f, o.z, height});
        Respring(true);
    }
}

void ChatPanelMsgView::SetMsgCount(int count) {
    if (_newMsgCount == 0 && _btnNewMsg)
        FadeNewMsgButton(1.0f);
    _newMsgCount = count;
    // Only the displayed number is capped: 128 arrivals show as 99 while the count stays 128.
    if (platform::ui::UiLabel* label = _newMsgCountLabel.Get())
        label->SetText(std::to_string(std::min(count, 99)));
    if (_newMsgCount == 0 && _btnNewMsg)
        FadeNewMsgButton(0.0f);
}

void ChatPanelMsgView::FadeNewMsgButton(float alpha) {
    platform::ui::TweenAlpha::Begin(_btnNewMsg->GetGameObject(), 0.5f, alpha);
}

void ChatPanelMsgView::SetActive(bool active) {
    if (platform::GameObject* target = ActiveTarget.Get())
        target->SetActive(active);
    GetGameObject()->SetActive(active);
}

void ChatPanelMsgView::OnEnable() {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel) {
        Flint::FlintLog::LogError(kNoPanel);
        return;
    }
    platform::WeakRef<ChatPanelMsgView> self(this);
    panel->SetOnClipMove([self](platform::ui::UiPanel&) {
        if (ChatPanelMsgView* view = self.Get())
            view->OnMove();
    });
    if (platform::ui::UiScrollView* scroll = _scroll.Get()) {
        _dragStarted = scroll->OnDragStarted.Subscribe([self] {
            if (ChatPanelMsgView* view = self.Get())
                view->OnDragStarted();
        });
        _dragFinished = scroll->OnDragFinished.Subscribe([self] {
            if (ChatPanelMsgView* view = self.Get())
                view->OnDragFinished();
        });
    }
    const platform::Vector3 remembered = _currentPosition;
    if (remembered.x == 0.0f && remembered.y == 0.0f && remembered.z == 0.0f) {
        ResetView(false);
    } else {
        const platform::Vector3 now = panel->GetTransform()->LocalPosition();
        // Moving by the difference goes through MoveRelative, so the clip offset follows the panel
        // and the cells are refreshed. Respring then corrects a place that no longer lies within
        // the list.
        MoveRelative({remembered.x - now.x, remembered.y - now.y, remembered.z - now.z});
        Respring(false);
    }
}

void ChatPanelMsgView::OnDisable() {
    platform::ui::UiPanel* panel = targetPanel.Get();
    if (!panel) {
        Flint::FlintLog::LogError(kNoPanel);
        return;
    }
    if (platform::ui::UiScrollView* scroll = _scroll.Get()) {
        scroll->OnDragStarted.Unsubscribe(_dragStarted);
        scroll->OnDragFinished.Unsubscribe(_dragFinished);
    }
    _dragStarted = _dragFinished = 0;
    // Kept for the next OnEnable, unless a message added while the view is inactive resets it to
    // zero.
    _currentPosition = panel->GetTransform()->LocalPosition();
}

void ChatPanelMsgView::Revert() {
    for (auto it = _showedList.rbegin(); it != _showedList.rend(); ++it)
        if (ChatPanelItemBase* cell = it->second.Get())
            ReuseItem(cell);
    _showedList.clear();
    _currentPosition = {};
    _currentLength = 0;
}

// ---- View: pools ----

void ChatPanelMsgView::InitPool() {
    // Set before filling, so that GetItem or ReuseItem called during the fill cannot start a
    // second one.
    _poolsReady = true;
    const auto fill = [this](ChatMessageType type, int count) {
        for (int i = 0; i < count; ++i)
            if (ChatPanelItemBase* cell = InstantiateItem(type)) {
                cell->GetGameObject()->SetActive(false);
                SelectPool(type).emplace_back(cell);
            }
    };
    fill(ChatMessageType::NormalLeftMessage, 10);
    fill(ChatMessageType::NormalRightMessage, 10);
    fill(ChatMessageType::RaidInvite, 10);
    fill(ChatMessageType::TimeLabel, 5);
    fill(ChatMessageType::SystemMessage, 5);
}

ChatPanelMsgView::Pool& ChatPanelMsgView::SelectPool(ChatMessageType type) {
    switch (type) {
        case ChatMessageType::NormalRightMessage:
            return _rightMessageItemPool;
        case ChatMessageType::TimeLabel:
            return _timeLabelPool;
        case ChatMessageType::RaidInvite:
            return _inviteMsgPool;
        case ChatMessageType::SystemMessage:
            return _systemMsgPool;
        default:
            return _leftMessageItemPool;
    }
}

std::size_t ChatPanelMsgView::IdleCells(ChatMessageType type) const {
    // The cast is harmless here because SelectPool only picks a member and changes nothing.
    return const_cast<ChatPanelMsgView*>(this)->SelectPool(type).size();
}

ChatPanelItemBase* ChatPanelMsgView::GetItem(ChatMessageType type) {
    if (!_poolsReady)
        InitPool();
    Pool& pool = SelectPool(type);
    // Entries whose cell object no longer exists are discarded on the way. An empty pool leads to
    // a new cell, and the result is null when the kind has no template.
    while (!pool.empty()) {
        platform::WeakRef<ChatPanelItemBase> cell = pool.front();
        pool.pop_front();
        if (cell)
            return cell.Get();
    }
    return InstantiateItem(type);
}

platform::GameObject* ChatPanelMsgView::TemplateFor(ChatMessageType type) const {
    switch (type) {
        case ChatMessageType::NormalRightMessage:
            return RightMessagePrefab.Get();
        case ChatMessageType::TimeLabel:
            return TimeLabelPrefab.Get();
        // Invitations draw in the system cell until the raid invitation cell is supplied.
        case ChatMessageType::RaidInvite:
            return InviteMessagePrefab ? InviteMessagePrefab.Get() : SystemMsgPrefab.Get();
        case ChatMessageType::SystemMessage:
            return SystemMsgPrefab.Get();
        default:
            return LeftMessagePrefab.Get();
    }
}

void ChatPanelMsgView::RegisterEvents(ChatPanelItemBase* cell) const {
    // Other cell kinds have no symbol events to subscribe to and are passed over.
    if (auto* item = dynamic_cast<ChatPanelItem*>(cell))
        item->InitEvents(printSymbolAction, reuseSymbolAction);
}

ChatPanelItemBase* ChatPanelMsgView::InstantiateItem(ChatMessageType type) {
    platform::GameObject* templ = TemplateFor(type);
    if (!templ)
        return nullptr;
    platform::GameObject* go = platform::GameObject::Instantiate(templ, GetGameObject());
    auto* cell = go->GetComponent<ChatPanelItemBase>();
    if (!cell)
        return nullptr;
    // An invitation may be built from the system template, whose cell carries the system kind.
    // Overwriting it makes ReuseItem return the cell to the invitation pool, where GetItem looks
    // for it.
    if (type == ChatMessageType::RaidInvite)
        cell->_itemType = ChatMessageType::RaidInvite;
    RegisterEvents(cell);
    return cell;
}

void ChatPanelMsgView::ReuseItem(ChatPanelItemBase* cell) {
    if (!_poolsReady)
        InitPool();
    Pool& pool = SelectPool(cell->GetItemType());
    // Runs before the cell is pooled or destroyed, so its symbols are cleared in both cases.
    cell->OnReuse();
    // Past 20 idle cells of a kind the surplus is destroyed, which bounds what a long scroll
    // leaves behind.
    if (pool.size() >= static_cast<std::size_t>(kMaxIdleCells)) {
        cell->DestroyObject();
        return;
    }
    cell->GetGameObject()->SetActive(false);
    pool.emplace_back(cell);
}

// While nothing is installed here, OpenCard is empty and a click on an avatar does nothing.
ORVEX_SEAM_SLOT("ChatPanelItem.OpenCard", "chat", ChatPanelItem::OpenCard);

}  // namespace Orvex::Chat
