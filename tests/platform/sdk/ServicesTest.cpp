// The local stand-ins of the other outside services record what they were asked and answer as the
// real ones would.
#include "SdkFixture.h"

#include "platform/base/ArgumentException.h"
#include "platform/sdk/IClipboard.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalGameCenter.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalOfferwall.h"
#include "platform/sdk/LocalPayments.h"
#include "platform/sdk/LocalPushMessaging.h"
#include "platform/sdk/LocalSharing.h"
#include "platform/sdk/LocalWebView.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk::test {
namespace {

class ServicesTest : public SdkFixture {};

TEST_F(ServicesTest, AttributionAndPushKeepWhatTheyGetAndLogSecretsMasked) {
    auto& attribution = dynamic_cast<LocalAttribution&>(Sdk::Attribution());
    auto& push = dynamic_cast<LocalPushMessaging&>(Sdk::PushMessaging());
    const std::string devKey = "AbCdEfGhIjKlMnOpQrStUv";
    attribution.SetAppId("com.example.kr");
    attribution.Start(devKey, "AttributionCallbacks");
    attribution.SetCurrencyCode("KRW");
    attribution.TrackEvent("join",
                           {{"server_id", "3"}, {"uid", "125"}, {"rid", "678"}, {"guildid", "9"}});
    std::string received;
    push.TokenReceived().Subscribe(
        [&](const std::string& token) { attribution.SetUninstallToken(token), received = token; });
    push.DeliverToken("push-token-123");

    EXPECT_TRUE(attribution.Started());
    EXPECT_EQ(attribution.DevKey(), devKey);
    EXPECT_EQ(attribution.CurrencyCode(), "KRW");
    ASSERT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(attribution.Events()[0].Params[3],
              (std::pair<std::string, std::string>{"guildid", "9"}));
    EXPECT_EQ(attribution.UninstallToken(), "push-token-123");
    EXPECT_EQ(received, "push-token-123");
    EXPECT_TRUE(NeverLogged(devKey));
    EXPECT_TRUE(NeverLogged("push-token-123"));
}

TEST_F(ServicesTest, OfferwallConnectsNextFrameAndServesPlacementsAsSet) {
    auto& offerwall = dynamic_cast<LocalOfferwall&>(Sdk::Offerwall());
    struct Listener : IOfferwallListener {
        std::vector<std::string> Calls;
        void OnRequestSucceeded(IOfferwallPlacement& p, bool available) override {
            Calls.push_back(p.Name() + (available ? ":available" : ":none"));
        }
        void OnRequestFailed(IOfferwallPlacement& p, const std::string& error) override {
            Calls.push_back(p.Name() + ":" + error);
        }
        void OnContentReady(IOfferwallPlacement& p) override {
            Calls.push_back(p.Name() + ":ready");
        }
        void OnContentShown(IOfferwallPlacement& p) override {
            Calls.push_back(p.Name() + ":shown");
        }
    } listener;
    offerwall.SetListener(&listener);
    std::vector<std::string> connects;
    offerwall.ConnectSucceeded().Subscribe([&] { connects.push_back("ok"); });
    offerwall.ConnectFailed().Subscribe([&](const std::string& e) { connects.push_back(e); });

    auto top = offerwall.CreatePlacement("top");
    top->RequestContent();  // before the connection: refused
    offerwall.FailNextConnect("offline");
    offerwall.Connect("secret-sdk-key");
    Step();
    EXPECT_FALSE(offerwall.IsConnected());
    offerwall.Connect("secret-sdk-key");
    offerwall.SetPlacementContent("offerwall_unit", {true, true});
    auto wall = offerwall.CreatePlacement("offerwall_unit");
    Step();
    EXPECT_TRUE(offerwall.IsConnected());
    wall->RequestContent();
    top->RequestContent();
    Step();
    EXPECT_TRUE(wall->IsContentReady());
    EXPECT_FALSE(top->IsContentAvailable());
    wall->ShowContent();
    top->ShowContent();
    Step();
    EXPECT_EQ(connects, (std::vector<std::string>{"offline", "ok"}));
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{
                                  "top:not connected", "offerwall_unit:available",
                                  "offerwall_unit:ready", "top:none", "offerwall_unit:shown"}));
    EXPECT_EQ(offerwall.ShownPlacements(), (std::vector<std::string>{"offerwall_unit"}));
    EXPECT_TRUE(NeverLogged("secret-sdk-key"));

    offerwall.TrackEvent("tutorial", "boss-1st-start", 0);
    offerwall.TrackEvent("monstarfest", "monstarfest", "Goblin-2", "", 0);
    ASSERT_EQ(offerwall.Events().size(), 2u);
    EXPECT_EQ(offerwall.Events()[0].Category, "tutorial");
    EXPECT_EQ(offerwall.Events()[1].Params, (EventParams{{"param1", "Goblin-2"}}));
    offerwall.SetListener(nullptr);
}

TEST_F(ServicesTest, WebViewLoadsWithItsHeadersGoesBackAndPassesPageMessages) {
    auto view = Sdk::CreateWebView();
    auto& local = dynamic_cast<LocalWebView&>(*view);
    std::vector<std::string> seen;
    WebViewCallbacks callbacks;
    callbacks.OnMessage = [&](const std::string& m) { seen.push_back("message " + m); };
    callbacks.OnError = [&](const std::string& e) { seen.push_back("error " + e); };
    callbacks.OnLoaded = [&](const std::string& url) { seen.push_back("loaded " + url); };
    view->Init(callbacks);
    view->AddCustomHeader("GameTitle", "Orvex");
    view->SetVisibility(true);
    view->SetMargins(10, 20, 30, 40);
    view->LoadURL("https://notice.example.invalid/news.html");
    view->LoadURL("https://notice.example.invalid/detail.html");
    view->EvaluateJS("report()");
    EXPECT_TRUE(seen.empty());
    Step();
    view->GoBack();
    Step();
    local.ReceiveMessage("CloseWebview");
    local.FailPage("404");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded https://notice.example.invalid/news.html",
                                              "loaded https://notice.example.invalid/detail.html",
                                              "loaded https://notice.example.invalid/news.html",
                                              "message CloseWebview", "error 404"}));
    EXPECT_EQ(local.Loads()[0].Headers,
              (std::vector<std::pair<std::string, std::string>>{{"GameTitle", "Orvex"}}));
    EXPECT_EQ(local.CurrentMargins(), (LocalWebView::Margins{10, 20, 30, 40}));
    EXPECT_TRUE(view->GetVisibility());
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_EQ(local.Scripts(), (std::vector<std::string>{"report()"}));
    view.reset();
    Step();  // nothing is delivered to a destroyed view
}

TEST_F(ServicesTest, NotificationsTakeOnlyLocalTimesInTheirFormAndClearAll) {
    auto& notifications = dynamic_cast<LocalNotifications&>(Sdk::Notifications());
    notifications.AddLocalNotification("Ulmarch", "reward", "2024-05-01 21:00:00", true);
    for (const char* bad : {"2024-05-01T21:00:00", "2024-5-1 21:00:00", "2024-02-30 21:00:00",
                            "2024-05-01 24:00:00", ""}) {
        EXPECT_THROW(notifications.AddLocalNotification("Ulmarch", "x", bad, false),
                     ArgumentException)
            << bad;
    }
    ASSERT_EQ(notifications.Pending().size(), 1u);
    EXPECT_EQ(notifications.Pending()[0].Time.ToString("yyyy-MM-dd HH:mm:ss"),
              "2024-05-01 21:00:00");
    EXPECT_TRUE(notifications.Pending()[0].Repeat);
    notifications.ClearAllNotifications();
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_EQ(notifications.ClearCount(), 1);
}

TEST_F(ServicesTest, GameCentreSharingPaymentsAnalyticsAndClipboardAnswerLater) {
    auto& gameCenter = dynamic_cast<LocalGameCenter&>(Sdk::GameCenter());
    auto& sharing = dynamic_cast<LocalSharing&>(Sdk::Sharing());
    auto& payments = dynamic_cast<LocalPayments&>(Sdk::Payments());
    auto& analytics = dynamic_cast<LocalAnalytics&>(Sdk::Analytics());
    std::vector<std::string> seen;

    gameCenter.SetSucceeds(false);
    gameCenter.Authenticate([&](bool ok) { seen.push_back(ok ? "signed-in" : "sign-in failed"); });
    ShareLogin login;
    sharing.Login([&](const ShareLogin& l) { login = l, seen.push_back("share login"); }, {});
    payments.SetNextStatus(PurchaseStatus::Cancelled);
    payments.Purchase("Charge1", [&](const PurchaseResult& r) {
        seen.push_back(r.Status == PurchaseStatus::Cancelled ? "cancelled" : "?");
    });
    payments.Purchase("Charge21",
                      [&](const PurchaseResult& r) { seen.push_back(r.ProductId + " purchased"); });
    EXPECT_TRUE(seen.empty());
    Step();
    sharing.Compose(login, "file:///tmp/Screenshot.png", "text", {"#tag"},
                    [&](const std::string& id) { seen.push_back(id); }, {}, {});
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"sign-in failed", "share login", "cancelled",
                                              "Charge21 purchased", "local-post-1"}));
    EXPECT_FALSE(gameCenter.IsAuthenticated());
    EXPECT_NE(payments.LatestSkuDetails().find("Charge21"), std::string::npos);
    EXPECT_EQ(sharing.Posts()[0].Hashtags, (std::vector<std::string>{"#tag"}));

    analytics.TrackEvent("FinishMission", {{"type", "01"}});
    EXPECT_EQ(analytics.Events()[0].Params, (EventParams{{"type", "01"}}));
    Sdk::Clipboard().SetText("친구 코드 42");
    EXPECT_EQ(Sdk::Clipboard().GetText(), "친구 코드 42");
}

}  // namespace
}  // namespace platform::sdk::test
