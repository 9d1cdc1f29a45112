/*
 * Builds the subscription screen and fits its terms to the store it runs on. The builder lays out
 * the mask, card, text and button and fills the menu's references; onStart then rewrites the text,
 * ties the button's caption to the trial flag and sets the two click handlers. The rewriting works
 * by exact phrases, so the builder's text and the phrases in Rewrite have to be changed together.
 * A tap on the button closes the screen and starts the order, while a tap on the mask just closes
 * it.
 */
#include "features/shop/charge/SubscriptionMenuLogic.h"

#include "app/bridges/GameLogManager.h"
#include "net/OXRestClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiSprite.h"
#include "platform/web/WebUtility.h"
#include "state/model/UserData.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge {
namespace {

constexpr std::uint32_t kMonthCard = 8;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search string is found at every position, so the loop would never end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text. This matters for the contact link, whose
    // replacement begins with the very text searched for: starting again at the same place would
    // match it forever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void BuildSubscriptionMenu(platform::GameObject& root, SubscriptionMenuLogic& menu) {
    menu.CachedMenu = false;
    menu.ClickMask = UI::LayoutParts::Ref(
        UI::LayoutParts::Sprite(&root, "ClickMask", "mask", 720, 1280, 0, 0)->GetGameObject());
    // The terms' card: a tap on it stays on it, a tap beside it on the mask closes the screen.
    platform::ui::UiTools::AddWidgetCollider(
        UI::LayoutParts::Sprite(&root, "Bg", "dialog_bg", 660, 1060, 0, -60)->GetGameObject());
    auto* content = UI::LayoutParts::Label(&root, "Content", 600, 700, 0, 80, 22);
    // The store's terms as the iOS build writes them; the start rewrites them for this store.
    content->SetText(
        "【定期購読内容の確認・変更について】\n"
        "月額会員：600円/月（初回は無料トライアル）\n"
        "毎日ダイヤと特典を受け取れます。\n"
        "期間終了の24時間前までに解約しない限り、自動で更新されます。\n"
        "お支払いはiTunesアカウント(Apple ID)に請求されます。\n"
        "ご購入後の解約手続きはアプリ内からではなく、本体設定のAppleIDの設定から行うことが"
        "できます。\n"
        "[url=" +
        SubscriptionMenuLogic::IosHelpUrl +
        "]ヘルプ[/url]　[url=" + SubscriptionMenuLogic::ContactUrl + "]お問い合わせ[/url]");
    menu.Content = UI::LayoutParts::Ref(content);
    // The caption is left empty here; onStart's subscription to the trial flag writes it.
    auto* subscribe =
        UI::LayoutParts::Button(&root, "SubscribeButton", "", "btnText", 320, 80, 0, -400);
    menu.SubscribeButton = UI::LayoutParts::Ref(subscribe->GetGameObject());
    // Relies on the button having a child named btnText, the name passed in just above; the two
    // must stay the same.
    menu.btnText = UI::LayoutParts::Ref(
        subscribe->GetGameObject()->Find("btnText")->GetComponent<platform::ui::UiLabel>());
}

}  // namespace

SubscriptionMenuLogic::SubscriptionMenuLogic(const SubscriptionMenuLogic& other)
    : UI::MenuBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    SubscribeButton.CopyFrom(other.SubscribeButton, source);
    ClickMask.CopyFrom(other.ClickMask, source);
    Content.CopyFrom(other.Content, source);
    btnText.CopyFrom(other.btnText, source);
}

void SubscriptionMenuLogic::Register() {
    ORVEX_MENU(MenuName, SubscriptionMenuLogic, BuildSubscriptionMenu);
}

// Player 7 named Ann on server 3 gives "?user_id=7&user_name=Ann&server_id=3" followed by the
// model, system and version. The name, model and system are escaped because they are free text,
// and an ampersand in one would otherwise start a new parameter. The result opens with a question
// mark, so it belongs directly behind an address without a query.
std::string SubscriptionMenuLogic::Query(std::uint32_t userId, const std::string& userName,
                                         std::int32_t serverId, const std::string& model,
                                         const std::string& os, const std::string& version) {
    using platform::WebUtility;
    return "?user_id=" + std::to_string(userId) + "&user_name=" + WebUtility::EscapeURL(userName) +
           "&server_id=" + std::to_string(serverId) + "&model=" + WebUtility::EscapeURL(model) +
           "&os=" + WebUtility::EscapeURL(os) + "&game_ver=" + version;
}

// Expects the text as the builder wrote it. A phrase that differs by one character is left as it
// stands, without any error, and a second pass over the result would add the query to the contact
// link again.
std::string SubscriptionMenuLogic::Rewrite(std::string text, const std::string& query) {
    // The "url=" in front limits the change to link targets, so the address would stay bare if it
    // also appeared as plain text.
    ReplaceAll(text, "url=" + ContactUrl, "url=" + ContactUrl + query);
    ReplaceAll(text, "お支払いはiTunesアカウント(Apple ID)に請求されます。",
               "お支払いはGoogle playアカウントに請求されます。");
    ReplaceAll(text,
               "ご購入後の解約手続きはアプリ内からではなく、本体設定のAppleIDの設定から行うことが"
               "できます。",
               "ご購入後の解約手続きはアプリ内からではなく、Google Play "
               "Storeのメニュー＞定期購入から行うことができます。");
    ReplaceAll(text, IosHelpUrl, AndroidHelpUrl);
    ReplaceAll(text, "定期購読内容の確認・変更について", "定期購入について");
    return text;
}

void SubscriptionMenuLogic::onStart() {
    UI::MenuBase::onStart();
    Data::UserData& user = Data::UserData::Instance();
    platform::GameObject* root = GetGameObject();
    platform::WeakRef<SubscriptionMenuLogic> self = this;
    // The caption follows the flag for as long as the root object lives: the monthly price once
    // the trial is used, the trial offer before that.
    user.SubsciptionTrialUsed()->TakeUntilDestroy(root).Subscribe([self](bool used) {
        if (!self)
            return;
        if (auto* label = self->btnText.Get(self->GetGameObject()))
            label->SetText(used ? "600円/月" : "無料トライアルを開始");
    });
    if (auto* content = Content.Get(root)) {
        // A player without a name yet gives an empty user_name, and the parameter itself stays in
        // the query.
        const auto& name = user.Name()->Value();
        content->SetText(Rewrite(
            content->Text(),
            Query(user.ID()->Value(), name.value_or(""), Data::UserData::ServerId(),
                  platform::SystemInfo::DeviceModel(), platform::SystemInfo::OperatingSystem(),
                  platform::Application::Version())));
    }
    platform::ui::UiEventListener::ReplaceClick(SubscribeButton.Get(root), [self] {
        if (!self)
            return;
        // The flag is read at the tap and not when the screen opens, so the log entry is written
        // only if the trial is still unused at that moment.
        if (!Data::UserData::Instance().SubsciptionTrialUsed()->Value())
            App::GameLogManager::LogClickFreeMonthCard();
        // The menu closes before the order goes out, and nothing after this call touches it, so
        // the order does not depend on the menu still existing.
        self->unpopMe();
        if (auto* rest = Net::OXRestClient::Instance())
            Charge::ApplyAnOrder(*rest, kMonthCard);
    });
    // Closes the screen without an order or a log entry.
    platform::ui::UiEventListener::ReplaceClick(ClickMask.Get(root), [self] {
        if (self)
            self->unpopMe();
    });
}

}  // namespace Orvex::Charge
