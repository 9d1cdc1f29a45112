/*
 * Builds the chat menu's object tree in code and connects a menu instance to it. Register hands
 * BuildChatMenu to the menu system and sets two hooks, one returning borrowed buttons and one
 * opening a sender's card. BuildChatMenu creates hidden cell templates, the two folded strips, and
 * the sliding panel with its tabs, lists and input line. Bind later finds these parts by path and
 * stores them in the menu, its views, the emoji pool and the chat centre. The object names are
 * therefore the contract between the two halves: a part renamed in one must be renamed in the
 * other.
 */
#include "features/social/chat/ChatMenuLayout.h"

#include <functional>
#include <string>

#include "features/social/chat/ChatCenter.h"
#include "features/social/chat/ChatEmoj.h"
#include "features/social/chat/ChatInputer.h"
#include "features/social/chat/ChatInviteTargets.h"
#include "features/social/chat/ChatMenuLogic.h"
#include "features/social/chat/ChatMenuTab.h"
#include "features/social/chat/ChatRoomLayout.h"
#include "features/social/chat/MultiChannelMsgView.h"
#include "features/social/chat/SimpleChatMsgView.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/social/friends/FriendBox.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/popups/PopupMenus.h"
#include "ui/text/AdvancedUILabel.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Chat {
namespace {

using Data::ChatChannel;
using platform::GameObject;
using platform::ui::UiTools;
namespace Parts = UI::LayoutParts;

constexpr int kMenuWidth = 680;
// The backdrop is centred, so half of any extra height goes to the top: 1000 plus kViewDiff is
// 1260, which moves the top from 500 to 630.
constexpr int kMenuHeight = 1000;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 640;
constexpr int kViewDiff = 260;  // the top stays at 630, below the upper bars and their lines
constexpr int kFriendColumn = 120;
constexpr int kTabGroup = 36109;
constexpr float kStripY = -470;  // above the bottom bar's buttons (the mission button reaches -520)
constexpr const char* kPanel = "Panel";
constexpr const char* kLayer = "Panel/offsetLayer";
// Suffixes of the parts built once per face, such as "btnShowBattle" and "btnShowTown". Bind walks
// the same array, so its order is also the order of the menu's button and strip lists.
constexpr const char* kLent[2] = {"Battle", "Town"};

// The cell templates of the full-width views and of the private view beside its friend column.
constexpr const char* kWideCells = "Wide";
constexpr const char* kNarrowCells = "Narrow";

// One row describes a tab for both building and binding. `tab` and `view` are paths under the
// offset layer, and `cells` names the folder under "Templates" whose cells have the view's width.
struct ChatTabSpec {
    const char* tab;
    const char* caption;
    const char* view;
    ChatChannel channel;  // the one the view receives and the input sends to
    const char* cells;
};
// The invitation tab takes only public invitations, which nobody can write to; its view switches
// the input off while it shows.
constexpr ChatTabSpec kChatTabs[] = {
    {"TabPublic", "世界", "PublicPanel/PublicView", ChatChannel::Public, kWideCells},
    {"TabGuild", "公会", "GuildPanel/GuildView", ChatChannel::Guild, kWideCells},
    {"TabRaid", "组队", "RaidPanel/RaidView", ChatChannel::PublicRaidInvite, kWideCells},
    {"TabPrivate", "私聊", "PrivatePanel/PrivateView", ChatChannel::Private, kNarrowCells}};
// Index of the private row in kChatTabs; it has to move with that row, since the attached page and
// the friend parts are bound through it.
constexpr std::size_t kPrivateTab = 3;
constexpr const char* kPrivatePage = "PrivatePage";

struct ChatEmojSpec {
    const char* name;  // the emoji table's key
    const char* code;
};
// Each name serves as the template's object name and as its sprite. ChatEmoj finds its table row
// by the object name, so the name must match the table's key.
constexpr ChatEmojSpec kChatEmojs[] = {
    {"face_smile", "/微笑"}, {"face_cry", "/大哭"}, {"face_hero", "/害羞"}};

GameObject* ChatButton(GameObject* parent, const char* name, const char* sprite, int w, int h,
                       float x, float y) {
    GameObject* go = Parts::Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    return go;
}

// A message bubble. The view places a cell by its top corner at the list's edge (the right one
// for right-hand cells), so the parts run inwards and downwards from that corner; the bubble and
// its text grow away from the avatar and downwards.
GameObject* Bubble(GameObject* parent, const char* name, int width, bool right) {
    using platform::ui::Pivot;
    GameObject* go = Parts::Child(parent, name);
    auto* cell = go->AddComponent<platform::ui::UiWidget>();
    cell->SetDimensions(width, 90);
    const Pivot corner = right ? Pivot::TopRight : Pivot::TopLeft;
    cell->SetRawPivot(corner);
    // Mirrors the horizontal offsets: the avatar sits at 40 in a left cell and at -40 in a right
    // one, the name at 110 or -110. Vertical offsets are the same for both.
    const float side = right ? -1.0f : 1.0f;
    auto* avatar = Parts::Sprite(go, "Avatar", "head_frame", 64, 64, side * 40, -40);
    UiTools::AddWidgetCollider(avatar->GetGameObject());
    Parts::Sprite(go, "Badge", "badge", 30, 30, side * 90, -18);
    Parts::Label(go, "Name", 240, side * 110, -18, 18)
        ->SetRawPivot(right ? Pivot::Right : Pivot::Left);
    // The bubble starts 80 in from the corner and is 400 wide, so it ends at 480, exactly the
    // width of the narrow cells; a wider bubble would leave the private view's cells.
    Parts::Sprite(go, "Background", "chat_bubble", 400, 50, side * 80, -34)->SetRawPivot(corner);
    auto* message = UiTools::AddWidget<UI::AdvancedUILabel>(go, "Message");
    message->SetTrueTypeFont(UI::PopupMenus::Font());
    message->SetFontSize(22);
    message->SetDimensions(380, 30);
    message->SetRawPivot(corner);
    // With its pivot in the top corner, a label that gains height for more lines keeps its first
    // line in place and grows downwards.
    message->SetOverflowMethod(UI::AdvancedUILabel::Overflow::ResizeHeight);
    Parts::Place(message->GetGameObject(), side * 90, -44);
    auto* item = go->AddComponent<ChatPanelItem>();
    item->_itemType =
        right ? ChatMessageType::NormalRightMessage : ChatMessageType::NormalLeftMessage;
    return go;
}

// A one-line cell with its label centred across the view.
GameObject* PlainCell(GameObject* parent, const char* name, const char* part, int width,
                      int height) {
    GameObject* go = Parts::Child(parent, name);
    auto* cell = go->AddComponent<platform::ui::UiWidget>();
    cell->SetDimensions(width, height);
    cell->SetRawPivot(platform::ui::Pivot::TopLeft);
    // The cell's origin is its top-left corner, so the centre lies at half the width and minus
    // half the height: a cell of 640 by 30 has its label at (320, -15).
    Parts::Label(go, part, width - 20, width / 2.0f, -height / 2.0f, 18);
    return go;
}

// The cell templates of the views `width` wide.
void BuildCells(GameObject* templates, const char* folder, int width) {
    GameObject* cells = Parts::Child(templates, folder);
    // Bubbles are 40 narrower than their view: 600 in the 640 wide views and 480 in the private
    // view, which is 520 wide beside its friend column. Time and system cells take the full width.
    const int cellWidth = width - 40;
    Bubble(cells, "LeftMessage", cellWidth, false);
    Bubble(cells, "RightMessage", cellWidth, true);
    PlainCell(cells, "TimeLabel", "TimeLabel", width, 30)->AddComponent<ChatTimeLabel>();
    PlainCell(cells, "SystemMsg", "Title", width, 40)->AddComponent<SystemMsgLabel>();
    // The template exists only if the raid screens were installed before the menu is built;
    // otherwise the tree has no "InviteMsg" for BindView to find.
    if (ChatInviteTargets::Installed())
        ChatInviteTargets::Current().BuildLine(Parts::Child(cells, "InviteMsg"), width);
}

void BuildTemplates(GameObject& root) {
    GameObject* templates = Parts::Child(&root, "Templates");
    BuildCells(templates, kWideCells, kViewWidth);
    BuildCells(templates, kNarrowCells, kViewWidth - kFriendColumn);

    GameObject* box = Parts::Child(templates, "FriendBox");
    box->AddComponent<platform::ui::UiWidget>()->SetDimensions(kFriendColumn - 4, 116);
    ChatButton(box, "btnSelect", "cell_bg", kFriendColumn - 8, 110, 0, 0);
    ChatButton(box, "btnClose", "btn_close", 30, 30, 44, 44);
    Parts::Hidden(
        Parts::Sprite(box, "SelectFrame", "select", kFriendColumn - 4, 114, 0, 0)->GetGameObject());
    Parts::Hidden(Parts::Sprite(box, "RedPoint", "red_point", 20, 20, 44, -44)->GetGameObject());
    Parts::Label(box, "Name", kFriendColumn - 10, 0, -40, 16);
    Parts::Sprite(box, "Avatar", "head_frame", 64, 64, 0, 10);
    box->AddComponent<Friends::FriendBox>();

    for (const ChatEmojSpec& e : kChatEmojs) {
        GameObject* icon = Parts::Sprite(templates, e.name, e.name, 40, 40, 0, 0)->GetGameObject();
        icon->AddComponent<platform::ui::UiCollider>();
        // The lock overlay starts hidden; ChatEmoj::Init looks for it under the name "Mask".
        Parts::Hidden(Parts::Sprite(icon, "Mask", "lock", 40, 40, 0, 0)->GetGameObject());
        icon->AddComponent<ChatEmoj>()->FaceCode = e.code;
    }
    // Hiding the parent keeps the whole set of templates off the screen, so the templates
    // themselves need no hiding one by one.
    Parts::Hidden(templates);
    Parts::Hidden(Parts::Child(&root, "EmojPool"));
}

// A clipping panel holding a view object, its view added by `add`, and its new-message button;
// the list starts at the panel's origin, the top of its clip region.
ChatPanelMsgView* ListView(GameObject* layer, const char* panelName, const char* viewName, float x,
                           int width, int depth,
                           const std::function<ChatPanelMsgView*(GameObject*)>& add) {
    // The panel's origin lies at y 320 of the layer and the clip region's centre 320 below it, so
    // the list shows from 320 down to -320.
    GameObject* panelGo = Parts::Child(layer, panelName, x, kViewHeight / 2.0f);
    auto* panel = panelGo->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(depth);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion(
        {0.0f, -kViewHeight / 2.0f, static_cast<float>(width), static_cast<float>(kViewHeight)});
    // The view must stay a direct child of the panel: BindView reaches the clip panel and the
    // new-message button through the view's parent.
    ChatPanelMsgView* view = add(Parts::Child(panelGo, viewName));
    // Placed from the panel's top: 30 - 640 is -610, which is 30 above the lower edge of the clip
    // region.
    GameObject* newMsg =
        ChatButton(panelGo, "btnNewMsg", "btn_new_msg", 160, 40, 0, 30.0f - kViewHeight);
    newMsg->GetComponent<platform::ui::UiWidget>()->SetAlpha(0.0f);  // faded in by a count
    Parts::Label(newMsg, "Count", 150, 0, 0, 18);
    return view;
}

template <class View>
View* ListView(GameObject* layer, const char* panelName, const char* viewName, float x, int width,
               int depth) {
    // The cast is sound because the lambda passed here adds exactly a View; the overload above
    // knows its result only as the base type.
    return static_cast<View*>(
        ListView(layer, panelName, viewName, x, width, depth,
                 [](GameObject* go) -> ChatPanelMsgView* { return go->AddComponent<View>(); }));
}

void BuildStrip(GameObject& root, const char* face) {
    const std::string suffix = face;
    GameObject* show =
        Parts::Button(&root, ("btnShow" + suffix).c_str(), "聊天", "txt", 80, 56, -310, kStripY)
            ->GetGameObject();
    Parts::Hidden(Parts::Sprite(show, "RedPoint", "red_point", 20, 20, 30, 24)->GetGameObject());
    // Takes the same place as the show button and starts hidden, so just one of the two is seen at
    // first.
    Parts::Hidden(
        Parts::Button(&root, ("btnHide" + suffix).c_str(), "收起", "txt", 80, 56, -310, kStripY)
            ->GetGameObject());
    GameObject* strip = Parts::Child(&root, ("SimpleChat" + suffix).c_str(), 40, kStripY);
    Parts::Sprite(strip, "Target", "strip_arrow", 40, 40, 280, 0);
    ChatButton(strip, "BtnHide", "btn_fold", 40, 40, 280, 0);
    Parts::Hidden(ChatButton(strip, "BtnShow", "btn_unfold", 40, 40, 280, 0));
    auto* stripWidget = Parts::Sprite(strip, "Strip", "strip_bg", 540, 44, 0, 0);
    // The three lines stand at 30, 0 and -30 on a strip 44 high, so the previous and next lines
    // are centred outside its edges at 22 and -22. They start hidden.
    float y = 30.0f;
    for (const char* slot : {"Previous", "Current", "Next"}) {
        Parts::Hidden(
            Parts::Label(stripWidget->GetGameObject(), slot, 520, 0, y, 20)->GetGameObject());
        y -= 30.0f;
    }
    stripWidget->GetGameObject()->AddComponent<SimpleChatMsgView>()->ChannelToReceive = {
        ChatChannel::Public, ChatChannel::Guild, ChatChannel::Private};
    strip->AddComponent<SimpleChatMenu>();
}

// Builds the tree only and fills in few references; Bind does the rest. The strips hang on the
// root and not on the panel, so they can be seen while the panel is hidden.
void BuildChatMenu(GameObject& root, ChatMenuLogic& menu) {
    (void)menu;
    root.AddComponent<ChatEmojPool>();
    BuildTemplates(root);
    for (const char* face : kLent)
        BuildStrip(root, face);

    GameObject* trigger = Parts::Child(&root, "Trigger");
    trigger->AddComponent<platform::ui::UiWidget>()->SetDimensions(720, 1560);
    UiTools::AddWidgetCollider(trigger);
    Parts::Hidden(trigger);

    // Starts to the right of the middle area: the backdrop, 680 wide around 720, covers 380 to
    // 1060, while the trigger ends at 360.
    GameObject* panel = Parts::Child(&root, kPanel, 720, 0);
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Parts::Sprite(panel, "ChatMenuBg", "dialog_bg", kMenuWidth, kMenuHeight, 0, 0);
    GameObject* layer = Parts::Child(panel, "offsetLayer");
    layer->AddComponent<platform::ui::UiWidget>();

    // Tabs are 130 wide and 140 apart, so the four stand at -260, -120, 20 and 160 with gaps of
    // 10.
    float x = -260.0f;
    for (const ChatTabSpec& t : kChatTabs) {
        // Below the room's welcome line and its room button, above the lists.
        auto* button = Parts::Button(layer, t.tab, t.caption, "txt", 130, 56, x, 350);
        auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
        tab->SetGroupId(kTabGroup);
        tab->TabButton = button;
        // Compares addresses to pick out the private row. It is the one tab given an attached page
        // when the menu is bound.
        tab->ModifyObject = &t == &kChatTabs[kPrivateTab];
        button->GetGameObject()->AddComponent<ChatMenuTab>()->ChannelToSendMessage = t.channel;
        x += 140.0f;
    }
    Parts::Hidden(Parts::Sprite(layer->Find("TabPrivate"), "RedPoint", "red_point", 20, 20, 60, 20)
                      ->GetGameObject());
    ChatButton(layer, "btnArrow", "arrow", 48, 48, 290, 350);
    ChatButton(layer, "btnHide", "btn_close", 56, 56, 300, 465);
    // The first letter of the name chooses caption and position, so a third button would need more
    // than a new entry in this list.
    for (const char* name : {"PublicChOff", "GuildChOff"}) {
        GameObject* b = Parts::Button(layer, name, name[0] == 'P' ? "世界" : "公会", "txt", 120, 48,
                                      name[0] == 'P' ? -260.0f : -130.0f, -460)
                            ->GetGameObject();
        Parts::Hidden(Parts::Sprite(b, "chOffGo", "ch_off", 40, 40, 50, 0)->GetGameObject());
    }
    GameObject* hint = Parts::Child(layer, "Hint", 0, -200);
    Parts::Label(hint, "Label", 500, 0, 0, 22);
    UI::MenuBaseExtensions::AddFloatHintTweens(hint);
    Parts::Hidden(hint);

    // The public list is the only one of the four left visible, in step with Bind, which marks the
    // first tab active. Depth 61 puts the lists above the menu panel's 60.
    ListView<MultiChannelMsgView>(layer, "PublicPanel", "PublicView", 0, kViewWidth, 61);
    GameObject* guildPanel =
        ListView<MultiChannelMsgView>(layer, "GuildPanel", "GuildView", 0, kViewWidth, 61)
            ->GetTransform()
            ->Parent()
            ->GetGameObject();
    // Says why the guild view stays empty while the chat login names no guild channel; right of
    // the room chooser's open list.
    Parts::Hidden(Parts::Label(guildPanel, "NoGuild", 300, 140, 40.0f - kViewHeight / 2.0f, 22)
                      ->GetGameObject());
    Parts::Hidden(guildPanel);
    // The view comes from the installed raid screens or from the default object. It must be
    // non-null and sit on the object passed in, because the next lines take its parent as the
    // tab's panel.
    ChatPanelMsgView* raidView =
        ListView(layer, "RaidPanel", "RaidView", 0, kViewWidth, 61,
                 [](GameObject* go) { return ChatInviteTargets::Current().AddView(go); });
    GameObject* raidPanel = raidView->GetTransform()->Parent()->GetGameObject();
    // Shares the line of the new-message button without touching it: this one covers -300 to -120,
    // the other -80 to 80.
    GameObject* onlyAvaliable = Parts::Button(raidPanel, "btnOnlyAvaliable", "只看可进入", "txt",
                                              180, 40, -210, 30.0f - kViewHeight)
                                    ->GetGameObject();
    Parts::Sprite(onlyAvaliable, "onlyAvaliableGo", "check_mark", 30, 30, -70, 0);
    Parts::Hidden(raidPanel);
    // Centred at 60 and 520 wide, the list covers -200 to 320. That leaves -320 to -200 for the
    // friend column, whose grid is centred at -260.
    auto* privateView = ListView<PrivateChatMsgView>(
        layer, "PrivatePanel", "PrivateView", kFriendColumn / 2.0f, kViewWidth - kFriendColumn, 61);
    GameObject* privatePanel = privateView->GetTransform()->Parent()->GetGameObject();
    Parts::Hidden(privatePanel);
    // The private tab's parts outside its clipped list, shown with the tab.
    GameObject* privatePage = Parts::Hidden(Parts::Child(layer, kPrivatePage));
    Parts::Label(privatePage, "PrivateChannelName", 300, 60, 300, 20);
    Parts::Child(privatePage, "FriendGrid", -kViewWidth / 2.0f + kFriendColumn / 2.0f, 250);
    Parts::Hidden(Parts::Label(privatePage, "NoFriend", 400, 0, 40, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无私聊");

    GameObject* input = Parts::Child(layer, "ChatInput", 0, -360);
    // The row doesn't overlap: the emoji button covers -318 to -262, the field -250 to 170 and the
    // send button 185 to 295.
    auto* field = Parts::Sprite(input, "InputField", "input_bg", 420, 56, -40, 0);
    UiTools::AddWidgetCollider(field->GetGameObject());
    field->GetGameObject()->AddComponent<platform::ui::UiInputField>()->SetLabel(
        Parts::Label(field->GetGameObject(), "Label", 400, 40, 0, 0, 22));
    Parts::Button(input, "btnSend", "发送", "txt", 110, 56, 240, 0);
    ChatButton(input, "btnEmoj", "btn_emoj", 56, 56, -290, 0);
    GameObject* select = Parts::Child(input, "SelectEmoj", 0, 160);
    // The 100 by 100 size is only a start; ChatInputer sizes the background to the number of icons
    // when it fills the selector.
    Parts::Sprite(select, "EmojBg", "dialog_bg", 100, 100, 0, 0);
    auto* grid = Parts::Child(select, "EmojGrid", -280, 60)->AddComponent<platform::ui::UiGrid>();
    // Cells have the size the input line gives its icons. The line length must stay above 0, or
    // ChatInputer leaves the grid empty; at 8 a line the three emojis here fit in one row.
    grid->SetCellSize(ChatInputer::kEmojSize, ChatInputer::kEmojSize);
    grid->SetMaxPerLine(8);
    Parts::Hidden(select);
    input->AddComponent<ChatInputer>();

    ChatRoomLayout::Build(layer);
    Parts::Hidden(panel);
}

template <class T>
void BindPart(GameObject* root, platform::WeakRef<T>& part, const std::string& path) {
    UI::FindPart(root, part, path.c_str());
}

// Gives one view its panel, cell templates, new-message parts and channel, each looked up under
// the `root` passed in, so a view ends up with the parts of its own menu.
void BindView(GameObject* root, ChatPanelMsgView& view, const ChatTabSpec& spec) {
    GameObject* go = view.GetGameObject();
    GameObject* panelGo = go->GetTransform()->Parent()->GetGameObject();
    view.targetPanel = panelGo->GetComponent<platform::ui::UiPanel>();
    // For the guild tab this gives "Templates/Wide/", for the private tab "Templates/Narrow/".
    const std::string cells = std::string("Templates/") + spec.cells + "/";
    BindPart(root, view.LeftMessagePrefab, cells + "LeftMessage");
    BindPart(root, view.RightMessagePrefab, cells + "RightMessage");
    BindPart(root, view.TimeLabelPrefab, cells + "TimeLabel");
    BindPart(root, view.SystemMsgPrefab, cells + "SystemMsg");
    BindPart(root, view.InviteMessagePrefab, cells + "InviteMsg");
    // The panel, not the view's own object, is the target, so the clip region and the new-message
    // button go on and off with the list.
    view.ActiveTarget = panelGo;
    if (GameObject* newMsg = panelGo->Find("btnNewMsg")) {
        view._btnNewMsg = newMsg->GetComponent<platform::ui::UiButton>();
        if (GameObject* count = newMsg->Find("Count"))
            view._newMsgCountLabel = count->GetComponent<platform::ui::UiLabel>();
    }
    view.ChannelToReceive = {spec.channel};
    // Only the invitation tab gets the extra binding, and only with raid screens installed. The
    // input line is passed as null if it isn't found, which an implementation has to expect.
    if (spec.channel == ChatChannel::PublicRaidInvite && ChatInviteTargets::Installed()) {
        GameObject* input = root->Find(std::string(kLayer) + "/ChatInput");
        ChatInviteTargets::Current().BindView(
            view, panelGo, input != nullptr ? input->GetComponent<ChatInputer>() : nullptr);
    }
}

void OpenChatCard(std::uint32_t friendId, std::int32_t serverId) {
    if (auto* base = UI::UIManager::BaseInstance())
        base->popMenu<Friends::FriendInfoMenuLogic>(
            "FriendInfo", [friendId, serverId](Friends::FriendInfoMenuLogic* card) {
                if (card != nullptr)
                    card->Init(friendId, serverId);
            });
}

}  // namespace

// Has to run before the menu is first opened, since it names the builder. Both hooks are plain
// assignments, so running it again replaces them and doesn't stack them.
void ChatMenuLayout::Register() {
    ORVEX_MENU(ChatMenuLogic::MenuName, ChatMenuLogic, BuildChatMenu);
    Hub::AllButtonMenuLogic::GiveBackTo.Chat = [](const Hub::AllButtonMenuLogic::Buttons& btns) {
        // Without a menu manager or an existing chat menu the buttons are not passed on and the
        // call ends quietly.
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            if (auto* menu = global->getMenu<ChatMenuLogic>())
                menu->GetButtonsBack(btns);
    };
    ChatPanelItem::OpenCard = &OpenChatCard;
}

// Can run more than once on the same menu. Single parts are looked up again each time, while
// lists, the chat centre, the pool's templates and the tabs are filled only if still empty, so
// nothing is added twice.
void ChatMenuLayout::Bind(ChatMenuLogic& menu) {
    GameObject* root = menu.GetGameObject();
    GameObject* panel = root->Find(kPanel);
    if (panel == nullptr)
        return;  // not this layout
    // The backdrop grows from its middle: extended by more, its top would pass over the line the
    // climb's bar shows under the screen's top bar (its 经验 caption half under it).
    menu.ViewDiff = kViewDiff;
    // A drag target that is already set keeps its own distance settings as well.
    if (!menu.MenuToDrag) {
        menu.MenuToDrag = panel;
        menu.CustomMaxDragDistance = true;
        menu.SetMaxDragDistance({720.0f, 1560.0f});
    }
    const std::string layer = kLayer;
    BindPart(root, menu.Hint, layer + "/Hint");
    BindPart(root, menu.btnArrow, layer + "/btnArrow");
    BindPart(root, menu.ChatMenuBg, std::string(kPanel) + "/ChatMenuBg");
    BindPart(root, menu.PublicChOff, layer + "/PublicChOff");
    BindPart(root, menu.GuildChOff, layer + "/GuildChOff");
    BindPart(root, menu._trigger, "Trigger");
    // Index 0 is the Battle face and index 1 the Town face in all three lists. A part that isn't
    // found still takes its slot, which keeps the indices in step.
    if (menu.btnShow.empty() && menu.btnHide.empty() && menu._simpleChat.empty()) {
        for (const char* face : kLent) {
            const std::string suffix = face;
            menu.btnShow.emplace_back();
            BindPart(root, menu.btnShow.back(), "btnShow" + suffix);
            menu.btnHide.emplace_back();
            BindPart(root, menu.btnHide.back(), "btnHide" + suffix);
            menu._simpleChat.emplace_back();
            BindPart(root, menu._simpleChat.back(), "SimpleChat" + suffix);
        }
        // The panel's own close button comes last, so btnHide has three entries while btnShow and
        // _simpleChat have two.
        menu.btnHide.emplace_back();
        BindPart(root, menu.btnHide.back(), layer + "/btnHide");
    }
    BindPart(root, menu.Inputer, layer + "/ChatInput");
    BindPart(root, menu._chatRoomSelecter, layer + "/ChatRoomSelecter");

    if (!root->GetComponent<ChatCenter>()) {
        auto* centre = root->AddComponent<ChatCenter>();
        // The two lists have four entries each in the same order, with the public interval first
        // like the public channel. A new channel needs an entry in both.
        centre->ChannelList = {ChatChannel::Public, ChatChannel::Guild, ChatChannel::Private,
                               ChatChannel::Party};
        centre->IntervalList = {kPublicInterval, kOtherInterval, kOtherInterval, kOtherInterval};
    }
    // A pool object already set means the templates were listed before. This has to come before
    // the pool's Init, which throws without that object, and the pool in turn before the input
    // line's Init.
    if (ChatEmojPool* pool = root->GetComponent<ChatEmojPool>(); pool && !pool->EmojPoolGo) {
        pool->EmojPoolGo = root->Find("EmojPool");
        for (const ChatEmojSpec& e : kChatEmojs) {
            GameObject* icon = root->Find(std::string("Templates/") + e.name);
            pool->EmojPrefabs.emplace_back(icon != nullptr ? icon->GetComponent<ChatEmoj>()
                                                           : nullptr);
        }
    }

    if (!menu.Tabs.empty())
        return;
    // Tabs enter the menu in table order. One whose tab or view is missing is skipped and the
    // later ones move up, so an index into menu.Tabs equals the table's only when all four are
    // found.
    for (std::size_t i = 0; i < std::size(kChatTabs); ++i) {
        const ChatTabSpec& t = kChatTabs[i];
        GameObject* tabGo = root->Find(layer + "/" + t.tab);
        GameObject* viewGo = root->Find(layer + "/" + t.view);
        if (tabGo == nullptr || viewGo == nullptr)
            continue;
        auto* tab = tabGo->GetComponent<ChatMenuTab>();
        auto* view = viewGo->GetComponent<ChatPanelMsgView>();
        if (tab == nullptr || view == nullptr)
            continue;
        tab->_targetView = view;
        if (auto* button = tabGo->GetComponent<UI::UITab>()) {
            button->TabButton = tabGo->GetComponent<platform::ui::UiButton>();
            // Only the first row starts active, matching the one list that BuildChatMenu leaves
            // visible.
            button->_active = i == 0;
            if (i == kPrivateTab)
                button->SetAttachedObject(root->Find(layer + "/" + kPrivatePage));
        }
        BindView(root, *view, t);
        menu.Tabs.emplace_back(tab);
    }
    // Ends up null when the private view is missing, and the friend parts are then left unbound.
    if (auto* priv = dynamic_cast<PrivateChatMsgView*>(
            root->Find(layer + "/" + kChatTabs[kPrivateTab].view) != nullptr
                ? root->Find(layer + "/" + kChatTabs[kPrivateTab].view)
                      ->GetComponent<PrivateChatMsgView>()
                : nullptr)) {
        const std::string page = layer + "/" + kPrivatePage;
        priv->FriendGrid = root->Find(page + "/FriendGrid");
        priv->FriendBoxPrefab = root->Find("Templates/FriendBox");
        priv->_noFriendGo = root->Find(page + "/NoFriend");
        // The grid object serves twice: as the parent of the friend boxes and as the part that
        // stands for having friends, opposite the "NoFriend" label.
        priv->_haveFriendGo = root->Find(page + "/FriendGrid");
        if (GameObject* label = root->Find(page + "/PrivateChannelName"))
            priv->_channelName = label->GetComponent<platform::ui::UiLabel>();
        // The tab's own point comes first, followed by the one on each face's show button, so up
        // to three points are driven together. A face without a button or point is left out.
        priv->_redPoints = {root->Find(layer + "/TabPrivate/RedPoint")};
        for (const char* face : kLent)
            if (GameObject* show = root->Find(std::string("btnShow") + face))
                if (GameObject* point = show->Find("RedPoint"))
                    priv->_redPoints.emplace_back(point);
    }
}

}  // namespace Orvex::Chat
