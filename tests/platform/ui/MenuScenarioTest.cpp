/*
 * Runs a whole menu through one scenario: a button click, a long drag on a list, then a rendered
 * picture. BuildMenu creates the objects and keeps pointers to the parts that the checks read, so
 * it has to run before VisibleEntries or any use of those fields. Input goes in through UiDriver,
 * Step lets frames pass, and results come back from label texts and the list panel's clip region.
 * Row objects are reused for other entries as the list scrolls, so the checks go by what a row
 * shows, not by which object it is.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWrapContent.h"

namespace platform::ui::test {
namespace {

// A small menu as a game screen builds one: a panel with a title, a status line and two buttons, and a
// scroll view over 100 entries shown by 16 wrapped rows. A test clicks, scrolls, reads the rows and
// writes a picture of the screen.
class MenuScenarioTest : public UiFixture {
protected:
    static constexpr int Entries = 100;
    // Distance between row centres. The row sprites are 54 high, which leaves a gap of 6.
    static constexpr int RowPitch = 60;

    void SetUp() override {
        UiFixture::SetUp();
        const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        // Without this font file the test still runs, with whatever Font the base SetUp left in
        // place.
        if (std::filesystem::exists(cjk))
            Font = DynamicFont::LoadFile(cjk, "MicroHei");
        Atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    }

    UiSprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, int w,
                     int h, Vector3 at, int depth) {
        auto* s = Add<UiSprite>(parent, name, w, h, at);
        s->SetAtlas(Atlas);
        s->SetSpriteName(sprite);
        s->SetType(UiBasicSprite::Type::Sliced);
        s->SetDepth(depth);
        return s;
    }

    void BuildMenu() {
        GameObject* menu = GameObject::Create("Menu", Root);
        menu->AddComponent<UiPanel>()->SetDepth(1);
        Sprite(menu, "Background", "panel_bg", 680, 1180, {}, 0);
        UiLabel* title = AddLabel(menu, "Title", "设置 Settings", 600, 60, {0, 530, 0});
        title->SetFontSize(44);
        title->SetDepth(1);
        title->SetEffectStyle(UiLabel::Effect::Shadow);
        Status = AddLabel(menu, "Status", "Ready", 600, 40, {0, 460, 0});
        Status->SetColor({0.85f, 0.85f, 0.6f, 1});
        Status->SetDepth(1);
        for (const char* name : {"BtnOk", "BtnCancel"}) {
            const bool ok = std::string(name) == "BtnOk";
            UiSprite* s = Sprite(menu, name, ok ? "btn_ok" : "btn_cancel", 240, 90,
                                 {ok ? -150.0f : 150.0f, -510, 0}, 1);
            s->GetGameObject()->AddComponent<UiCollider>();
            auto* button = s->GetGameObject()->AddComponent<UiButton>();
            button->ScaleOnPress = true;
            UiLabel* text = AddLabel(s->GetGameObject(), "Label", ok ? "确定 OK" : "取消", 220, 60);
            text->SetFontSize(36);
            text->SetDepth(2);
            // The handler outlives this loop pass, so ok is captured by value; a reference to it
            // would dangle by the time of the click.
            button->SetOnClick([this, ok] { Status->SetText(ok ? "OK pressed" : "Cancelled"); });
        }

        GameObject* list = GameObject::Create("List", menu);
        List = list->AddComponent<UiPanel>();
        List->SetDepth(2);
        List->SetClipping(UiPanel::Clipping::SoftClip);
        List->SetBaseClipRegion({0, -20, 600, 800});
        View = list->AddComponent<UiScrollView>();
        View->SetMovement(UiScrollView::Movement::Vertical);
        GameObject* content = GameObject::Create("Content", list);
        // Row 0 is centred here, so its top edge is at 350 + 27 = 377, just under the region's top
        // at -20 + 400 = 380.
        content->GetTransform()->SetLocalPosition({0, 350, 0});
        Wrap = content->AddComponent<UiWrapContent>();
        Wrap->ItemSize = RowPitch;
        // Real indices fall as the list goes down, so 100 entries use 0 to -99 and the entry
        // number is the negated index.
        Wrap->MinIndex = 1 - Entries;
        Wrap->MaxIndex = 0;
        Wrap->OnInitializeItem = [](GameObject* row, int, int realIndex) {
            const int entry = -realIndex;
            row->GetTransform()->Find("Text")->GetComponent<UiLabel>()->SetText(
                "第 " + std::to_string(entry) + " 行  Row " + std::to_string(entry));
        };
        // Sixteen rows span 16 * 60 = 960, more than the region's 800, so wrapped rows can cover
        // it at any scroll position.
        for (int i = 0; i < 16; ++i) {
            UiSprite* row = Sprite(content, "Row" + std::to_string(i), "row_bg", 560, 54,
                                   {0, -static_cast<float>(i * RowPitch), 0}, 0);
            row->GetGameObject()->AddComponent<UiCollider>();
            row->GetGameObject()->AddComponent<UiDragScrollView>();
            UiLabel* text = AddLabel(row->GetGameObject(), "Text", "", 520, 40);
            text->SetAlignment(TextAlignment::Left);
            text->SetFontSize(28);
            text->SetDepth(1);
        }
        // The row texts start empty and are filled by OnInitializeItem alone, so this frame has to
        // pass before VisibleEntries can parse them.
        Step();
    }

    // The entry numbers of the rows that show inside the list's region, top to bottom.
    std::vector<int> VisibleEntries() const {
        std::vector<int> entries;
        for (Transform* row : Wrap->Rows()) {
            if (!row->GetGameObject()->ActiveInHierarchy())
                continue;
            if (!List->IsVisible(*row->GetGameObject()->GetComponent<UiWidget>()))
                continue;
            const std::string text = row->Find("Text")->GetComponent<UiLabel>()->Text();
            // The number follows the last space: "第 7 行  Row 7" gives 7. A label that was never
            // filled makes stoi throw.
            const int entry = std::stoi(text.substr(text.rfind(' ') + 1));
            EXPECT_EQ(entry, -Wrap->RealIndexOf(row)) << "row bound to the wrong entry";
            entries.push_back(entry);
        }
        // Rows() need not follow the screen order once rows have wrapped; ascending entry numbers
        // do.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    UiLabel* Status = nullptr;
    UiPanel* List = nullptr;
    UiScrollView* View = nullptr;
    UiWrapContent* Wrap = nullptr;
    UiAtlas* Atlas = nullptr;
};

TEST_F(MenuScenarioTest, ClickScrollReadTheRowsAndTakeAPicture) {
    BuildMenu();
    EXPECT_EQ(VisibleEntries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), UiDriver::Find("UI Root/Menu/BtnOk"));
    EXPECT_EQ(Status->Text(), "OK pressed");

    int stopped = 0;
    View->OnStoppedMoving.Subscribe([&] { ++stopped; });
    UiDriver::Drag("UI Root/Menu/List/Content/Row3", {0, 900}, 6);
    // Ends on the first stop event, with 240 frames as the limit, so a list that never settles
    // fails below instead of hanging.
    for (int i = 0; i < 240 && stopped == 0; ++i)
        Step();
    EXPECT_EQ(stopped, 1);

    const std::vector<int> visible = VisibleEntries();
    ASSERT_FALSE(visible.empty());
    // A move of 900 alone would make 15 the first entry, so a higher one shows that momentum
    // carried the list on.
    EXPECT_GT(visible.front(), 15);
    for (size_t i = 1; i < visible.size(); ++i)
        EXPECT_EQ(visible[i], visible[i - 1] + 1);
    // The region's edges in the content's space say which entries must show.
    const float top = List->FinalClipRegion().y + 400.0f - 350.0f;
    const float bottom = top - 800.0f;
    // A row is visible while its centre is within 27, half its height, of the region. Unscrolled,
    // top is 30 and bottom -770: ceil(-57 / 60) = 0 and floor(797 / 60) = 13, the range checked at
    // the start.
    const int first = static_cast<int>(std::ceil((-top - 27.0f) / RowPitch));
    const int last = static_cast<int>(std::floor((-bottom + 27.0f) / RowPitch));
    EXPECT_EQ(visible.front(), first);
    EXPECT_EQ(visible.back(), last);

    const std::string path = SnapshotPath("menu.png");
    UiSnapshot::WritePng(path, UiSnapshot::Render());
    // Reading the file back covers both writing and decoding; the checks compare its size, not its
    // pixels.
    const RgbaImage picture = Png::Decode(Files::ReadAllBytes(path));
    EXPECT_EQ(picture.Width, 720u);
    EXPECT_EQ(picture.Height, 1280u);
}

}  // namespace
}  // namespace platform::ui::test
