// The question dialog: the awaitable forms answer once, true only for the confirm or buy button.
#include <optional>

#include "PopupFixture.h"
#include "ui/menu/AutoDepth.h"
#include "platform/ui/UiSprite.h"
#include "ui/popups/RestCallUi.h"

namespace Orvex::UI::test {
namespace {

// Drives the question dialog through its awaitable and its callback forms, clicking buttons as a
// player would. An awaitable form returns a task that stays pending until a button, the back key
// or a newer layout settles it, so a test keeps the task, clicks, and then reads it through
// Answer. The dialog opens in the Global group, where the fixture's Dialog() finds it while it is
// open. The last test reaches the same dialog through the menus of the network call policy.
class DialogTest : public PopupFixture {
protected:
    WhetherMenu* Open() { return Global->popMenuImmediate<WhetherMenu>("WhetherMenu", true); }
    // A task's answer once it completed.
    static std::optional<bool> Answer(const platform::Task<bool>& task) {
        // An empty optional equals neither true nor false, so a comparison with either fails while
        // the wait is pending.
        return task.IsCompleted() ? std::optional<bool>(task.Result()) : std::nullopt;
    }
};

TEST_F(DialogTest, TheBackKeyAnswersFalseAndANewLayoutEndsThePendingWait) {
    WhetherMenu* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    platform::Task<bool> first = dialog->ShowTrueOrFalseAsync("是否继续？");
    // A frame passes untouched, so a finished task here would mean that the dialog had answered by
    // itself.
    Step();
    EXPECT_FALSE(first.IsCompleted());
    platform::Task<bool> second = dialog->ShowTrueOrFalseAsync("再问一次");
    EXPECT_EQ(Answer(first), false);  // the new layout answered the first wait
    EXPECT_TRUE(dialog->IsAwaiting());

    Click(UIManager::CurrentBackButton());
    Step();
    EXPECT_EQ(Answer(second), false);
    EXPECT_EQ(Dialog(), nullptr);  // closed (and, uncached, destroyed)

    // The first dialog is destroyed by now, so its pointer must not be used again and a new one is
    // opened.
    WhetherMenu* again = Open();
    platform::Task<bool> confirmed = again->ShowTrueOrFalseAsync("确定？");
    Click(again->btnRight);
    // No Step before this check: the click itself has to settle the task.
    EXPECT_EQ(Answer(confirmed), true);
}

TEST_F(DialogTest, AFreePurchaseIsCentredWithoutAnIcon) {
    WhetherMenu* dialog = Open();
    // The price is an item id and an amount. An amount of 0 turns the number into 免费 and drops the
    // icon; the 30 further down shows as "30" beside icon_diamond, the Ani of row 100003.
    platform::Task<bool> bought = dialog->ShowSingleBuyAsync("购买", {100003, 0});
    EXPECT_EQ(dialog->btnCenterText->Text(), "免费");
    EXPECT_EQ(dialog->btnCenterText->GetTransform()->LocalPosition(), platform::Vector3(0, 0, 0));
    EXPECT_EQ(dialog->btnCenterIcon->SpriteName(), "");
    EXPECT_TRUE(dialog->btnClose->ActiveSelf());
    Click(dialog->btnClose);
    EXPECT_EQ(Answer(bought), false);

    WhetherMenu* priced = Open();
    platform::Task<bool> paid = priced->ShowSingleBuyAsync("购买", {100003, 30});
    EXPECT_EQ(priced->btnCenterText->Text(), "30");
    EXPECT_EQ(priced->btnCenterIcon->SpriteName(), "icon_diamond");
    Click(priced->btnCenter);
    EXPECT_EQ(Answer(paid), true);
}

TEST_F(DialogTest, TheListPurchaseNamesEveryLackAndSumsTheCost) {
    WhetherMenu* dialog = Open();
    // The lists run in parallel: 100001 lacks 3000, written 3K, and 103001 lacks 12. The cost is
    // the sum of the third list, 100 + 30 = 130, shown in the title and on the button.
    platform::Task<bool> answer =
        dialog->ShowDiamondBuyAsync({100001, 103001}, {3000, 12}, {100, 30}, {200, 12});
    EXPECT_EQ(dialog->Title->Text(),
              "[ffffff]缺少金币x3K、强化石x12\n是否花费130钻石购买，补足数量？");
    EXPECT_EQ(dialog->btnRightText->Text(), "130");
    EXPECT_EQ(dialog->btnRightIcon->SpriteName(), "icon_diamond");
    Click(dialog->btnRight);
    EXPECT_EQ(Answer(answer), true);

    WhetherMenu* uneven = Open();
    // Two ids with a single lack do not match up, so the task comes back already answered false,
    // without a click.
    platform::Task<bool> refused =
        uneven->ShowDiamondBuyAsync({100001, 103001}, {1}, {1, 2}, {1, 2});
    EXPECT_EQ(Answer(refused), false);
    EXPECT_EQ(uneven->Title->Text(), "");  // no layout
    EXPECT_FALSE(uneven->IsAwaiting());
}

TEST_F(DialogTest, TheNetworkHintClosesBeforeItsCallbackAndRaisesItselfOnce) {
    WhetherMenu* dialog = Open();
    auto* depth = dialog->GetGameObject()->GetComponent<AutoDepth>();
    const int before = depth->RelativeDepth();
    // Starts true so that a callback that never ran fails the check too.
    bool openWhenConfirmed = true;
    dialog->ShowNetConnectionHint([&] { openWhenConfirmed = Dialog() != nullptr; }, [] {});
    EXPECT_EQ(depth->RelativeDepth(), before + 10);
    EXPECT_EQ(dialog->Title->Text(), "[ffffff]网络连接不通，点击确认重新发送，点击取消重新登录");
    Click(dialog->btnRight);
    EXPECT_FALSE(openWhenConfirmed);
}

TEST_F(DialogTest, AServerMessageInAFailureNoticeShowsAsWritten) {
    WhetherMenu* dialog = Open();
    dialog->ShowNetConnectionFailed("登录信息已失效，请重新登陆", {});
    EXPECT_TRUE(dialog->btnCenter->ActiveSelf());
    EXPECT_FALSE(dialog->btnClose->ActiveSelf());
    EXPECT_TRUE(dialog->_labelConfirm->GetGameObject()->ActiveSelf());
    EXPECT_EQ(dialog->_labelConfirm->Text(), "确定") << "the one button says what it does";
}

TEST_F(DialogTest, TheCallPolicysMenusAreTheWaitMenuAndTheRealDialogs) {
    int logouts = 0;
    RestCallUi ui([&] { ++logouts; });
    ui.ShowWaitMenu();
    platform::GameObject* waiting = ui.WaitingMenu();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->ActiveSelf());
    ui.HideWaitMenu();
    EXPECT_FALSE(waiting->ActiveSelf());
    ui.ShowWaitMenu();
    EXPECT_EQ(ui.WaitingMenu(), waiting);  // kept once opened

    bool retried = false;
    // The left button must run the second callback alone, which reaches the counter through
    // ui.Logout.
    ui.ShowNetConnectionHint([&] { retried = true; }, [&] { ui.Logout(); });
    WhetherMenu* hint = Dialog();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Title->Text(), "[ffffff]网络连接不通，点击确认重新发送，点击取消重新登录");
    Click(hint->btnLeft);
    Step();
    EXPECT_FALSE(retried);
    EXPECT_EQ(logouts, 1);
}

}  // namespace
}  // namespace Orvex::UI::test
