#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"

namespace platform::ui::test {
namespace {

class WidgetTest : public UiFixture {};

// A kind that notes its fills, sets its own changed flag the way some kinds do (past MarkAsChanged),
// and runs a hook inside its fill.
class NotedWidget : public UiWidget {
public:
    PLATFORM_CLONABLE(NotedWidget)
    void SetChangedDirectly() { changed_ = true; }
    std::vector<std::string>* Fills = nullptr;
    std::function<void()> DuringFill;

protected:
    void OnFill(UiGeometry& g) override {
        Fills->push_back(GetGameObject()->Name());
        g.AddQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, Color::White());
        if (DuringFill)
            std::exchange(DuringFill, nullptr)();
    }
};

TEST_F(WidgetTest, AnchorsFollowTheirTargetWithRelativeAndAbsoluteParts) {
    UiWidget* frame = Add<UiWidget>(Root, "Frame", 400, 300);
    UiWidget* inner = Add<UiWidget>(frame->GetGameObject(), "Inner", 10, 10);
    Transform* target = frame->GetTransform();
    inner->LeftAnchor.Set(target, 0.0f, 10);
    inner->RightAnchor.Set(target, 1.0f, -10);
    inner->BottomAnchor.Set(target, 0.0f, 20);
    inner->TopAnchor.Set(target, 0.5f, 0);
    int changes = 0;
    inner->OnDimensionsChanged.Subscribe([&] { ++changes; });
    Step();
    EXPECT_EQ(inner->Width(), 380);
    EXPECT_EQ(inner->Height(), 130);  // from 20 above the bottom (-130) to the middle (0)
    EXPECT_EQ(inner->GetTransform()->LocalPosition(), Vector3(0, -65, 0));
    EXPECT_EQ(changes, 1);

    frame->SetWidth(600);  // every frame by default: the next update follows
    Step();
    EXPECT_EQ(inner->Width(), 580);
    inner->SetUpdateAnchorsMode(UiRect::AnchorUpdate::OnEnable);
    frame->SetWidth(200);
    Step();
    EXPECT_EQ(inner->Width(), 580);  // anchored once, when enabled
    inner->SetEnabled(false);
    inner->SetEnabled(true);
    EXPECT_EQ(inner->Width(), 180);
}

TEST_F(WidgetTest, AnAnchorSetClearedClonedOrLostIsReadAgainOnTheNextFrame) {
    UiWidget* frame = Add<UiWidget>(Root, "Frame", 400, 300);
    UiWidget* inner = Add<UiWidget>(frame->GetGameObject(), "Inner", 10, 10);
    Step();
    EXPECT_EQ(inner->Width(), 10);  // no anchor: left as it is
    inner->LeftAnchor.Set(frame->GetTransform(), 0.0f, 0);
    inner->RightAnchor.Set(frame->GetTransform(), 1.0f, 0);
    Step();
    EXPECT_EQ(inner->Width(), 400);
    inner->ClearAnchors();
    frame->SetWidth(600);
    Step();
    EXPECT_EQ(inner->Width(), 400);

    // A frame anchored to its own child: its copy follows the copy's child, from its first frame.
    frame->LeftAnchor.Set(inner->GetTransform(), 0.0f, -5);
    frame->RightAnchor.Set(inner->GetTransform(), 1.0f, 5);
    Step();
    EXPECT_EQ(frame->Width(), 410);
    GameObject* copy = GameObject::Instantiate(frame->GetGameObject(), Root);
    copy->Find("Inner")->GetComponent<UiWidget>()->SetWidth(50);
    Step();
    EXPECT_EQ(copy->GetComponent<UiWidget>()->Width(), 60);
    EXPECT_EQ(frame->Width(), 410);

    // A target that ends leaves the side free.
    UiWidget* target = Add<UiWidget>(Root, "Target", 100, 100);
    inner->SetAnchor(target->GetTransform(), 0, 0, 0, 0);
    Step();
    EXPECT_EQ(inner->Width(), 100);
    GameObject::DestroyImmediate(target->GetGameObject());
    inner->SetWidth(30);
    Step();
    EXPECT_EQ(inner->Width(), 30);
}

// A widget with nothing to do each frame leaves the update pass; what gives it work brings it back
// on the frame the work would have been done in the pass: an anchor set by a script whose update
// runs before the widget's lands on that frame, one set by a later script on the next.
TEST_F(WidgetTest, AnAnchorSetDuringTheUpdatePassLandsWhenTheWidgetsTurnComes) {
    struct Setter : Behaviour {
        std::function<void()> act;
        void Update() override {
            if (act)
                std::exchange(act, nullptr)();
        }
    };
    for (const bool setterFirst : {true, false}) {
        SCOPED_TRACE(setterFirst ? "the setter updates first" : "the widget updates first");
        GameObject* holder = GameObject::Create("Setter");
        Setter* setter = setterFirst ? holder->AddComponent<Setter>() : nullptr;
        UiWidget* frame = Add<UiWidget>(Root, "Frame", 400, 300);
        UiWidget* inner = Add<UiWidget>(frame->GetGameObject(), "Inner", 10, 10);
        if (!setterFirst)
            setter = holder->AddComponent<Setter>();
        Step(2);
        EXPECT_FALSE(inner->Updating());
        setter->act = [&] {
            inner->LeftAnchor.Set(frame->GetTransform(), 0.0f, 0);
            inner->RightAnchor.Set(frame->GetTransform(), 1.0f, 0);
        };
        Step();
        EXPECT_EQ(inner->Width(), setterFirst ? 400 : 10);
        Step();
        EXPECT_EQ(inner->Width(), 400);
        EXPECT_TRUE(inner->Updating());  // anchored every frame: stays

        // The mode and a copy of the anchor bring it back too.
        inner->ClearAnchors();
        inner->SetWidth(10);
        Step();
        EXPECT_FALSE(inner->Updating());
        UiRect::AnchorPoint left = frame->LeftAnchor;
        left.Target.Set(frame->GetTransform());
        inner->LeftAnchor = left;
        frame->SetWidth(300);
        Step();
        EXPECT_EQ(inner->GetTransform()->LocalPosition().x, -145.0f);  // its left on the frame's
        inner->ClearAnchors();
        inner->SetUpdateAnchorsMode(UiRect::AnchorUpdate::OnStart);
        Step();
        EXPECT_FALSE(inner->Updating());
        GameObject::DestroyImmediate(holder);
        GameObject::DestroyImmediate(frame->GetGameObject());
    }
}

// A widget whose panel went looks for one on its next update after it moves, as it did by looking
// at its parent every frame.
TEST_F(WidgetTest, AWidgetWithoutAPanelFindsOneOnTheFrameAfterItMoves) {
    GameObject* first = GameObject::Create("First", Root);
    first->AddComponent<UiPanel>();
    GameObject* second = GameObject::Create("Second", Root);
    auto* panel = second->AddComponent<UiPanel>();
    UiWidget* w = Add<UiWidget>(first, "W", 10, 10);
    Step(2);
    Component::DestroyImmediate(first->GetComponent<UiPanel>());
    ASSERT_EQ(w->Panel(), nullptr);
    Step();
    w->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(w->Panel(), nullptr);
    Step();
    EXPECT_EQ(w->Panel(), panel);
    EXPECT_FALSE(w->Updating());
}

TEST_F(WidgetTest, AnchorsToTheCameraSpanTheScreenAndPassTheSidesHook) {
    UiWidget* bar = Add<UiWidget>(Root, "UpperBar", 10, 10);
    bar->SetAnchor(Camera->GetTransform(), 0, 0, 0, 0);
    Step();
    EXPECT_EQ(bar->Width(), 720);
    EXPECT_EQ(bar->Height(), 1280);
    // A safe-area hook moves the top and bottom sides of named bars towards the centre.
    UiRect::SetCameraSidesHook([](const UiRect& rect, UiRect::Corners& sides) {
        if (rect.GetGameObject()->Name() != "UpperBar")
            return;
        sides[1] = sides[1] * 0.9f;
        sides[3] = sides[3] * 0.9f;
    });
    UiWidget* other = Add<UiWidget>(Root, "Other", 10, 10);
    other->SetAnchor(Camera->GetTransform(), 0, 0, 0, 0);
    Step();
    UiRect::SetCameraSidesHook({});
    EXPECT_EQ(bar->Width(), 720);
    EXPECT_EQ(bar->Height(), 1152);
    EXPECT_EQ(other->Height(), 1280);
}

TEST_F(WidgetTest, FinalAlphaMultipliesThroughParentWidgetsAndPanels) {
    GameObject* outer = GameObject::Create("Outer", Root);
    auto* outerPanel = outer->AddComponent<UiPanel>();
    outerPanel->SetAlpha(0.5f);
    GameObject* innerObject = GameObject::Create("Inner", outer);
    auto* innerPanel = innerObject->AddComponent<UiPanel>();
    innerPanel->SetAlpha(0.8f);
    UiWidget* parent = Add<UiWidget>(innerObject, "Parent", 100, 100);
    parent->SetAlpha(0.5f);
    UiWidget* child = Add<UiWidget>(parent->GetGameObject(), "Child", 50, 50);
    child->SetColor({1, 0, 0, 0.25f});
    EXPECT_FLOAT_EQ(innerPanel->FinalAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(parent->FinalAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(child->FinalAlpha(), 0.05f);
    EXPECT_EQ(child->Panel(), innerPanel);
    outerPanel->SetAlpha(0.0f);
    EXPECT_FALSE(child->IsVisible());
    // Moving the child under another panel's branch moves it to that panel.
    child->GetTransform()->SetParent(outer->GetTransform(), false);
    Step();
    EXPECT_EQ(child->Panel(), outerPanel);
}

TEST_F(WidgetTest, SizesKeepMinimumsPivotsAndAspectRatio) {
    UiWidget* w = Add<UiWidget>(Root, "W", 100, 50);
    w->SetWidth(1);
    EXPECT_EQ(w->Width(), 2);
    w->SetDimensions(100, 50);
    w->SetPivot(Pivot::TopLeft);  // the rectangle stays; the position moves to its top-left corner
    EXPECT_EQ(w->GetTransform()->LocalPosition(), Vector3(-50, 25, 0));
    EXPECT_EQ(w->WorldCorners()[0], Root->GetTransform()->TransformPoint(Vector3(-50, -25, 0)));
    w->SetKeepAspectRatio(UiWidget::AspectRatioSource::BasedOnWidth);
    w->SetWidth(300);
    EXPECT_EQ(w->Height(), 150);
    w->SetDrawRegion({0.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(w->DrawingDimensions(), Vector4(0, -150, 150, 0));
}

TEST_F(WidgetTest, DrawCallsBatchByMaterialInDepthOrderAndGetQueuesInPanelOrder) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto sprite = [&](GameObject* parent, const std::string& name, int depth) {
        auto* s = Add<UiSprite>(parent, name, 64, 32);
        s->SetAtlas(atlas);
        s->SetSpriteName("btn_ok");
        s->SetDepth(depth);
        return s;
    };
    GameObject* a = GameObject::Create("A", Root);
    auto* panelA = a->AddComponent<UiPanel>();
    sprite(a, "S0", 0);
    sprite(a, "S2", 2);
    UiSprite* s4 = sprite(a, "S4", 4);
    UiLabel* label = AddLabel(a, "L", "Hi");
    label->SetDepth(3);
    GameObject* b = GameObject::Create("B", Root);
    auto* panelB = b->AddComponent<UiPanel>();
    panelB->SetDepth(5);
    sprite(b, "T", 0);
    Step();
    ASSERT_EQ(panelA->DrawCalls().size(), 3u);  // S0 S2 | L | S4
    EXPECT_EQ(panelA->DrawCalls()[0]->Widgets().size(), 2u);
    EXPECT_EQ(panelA->DrawCalls()[1]->Widgets().front(), label);
    EXPECT_EQ(s4->DrawCall(), panelA->DrawCalls()[2].get());
    std::vector<int> queues;
    for (const auto* p : {panelA, panelB}) {
        for (const auto& dc : p->DrawCalls())
            queues.push_back(dc->FinalRenderQueue());
    }
    EXPECT_EQ(queues, (std::vector<int>{3000, 3001, 3002, 3003}));

    panelB->SetRenderQueueMode(UiPanel::RenderQueue::Explicit);
    panelB->SetStartingRenderQueue(4000);
    s4->SetDepth(1);  // joins the first batch
    Step();
    EXPECT_EQ(panelA->DrawCalls().size(), 2u);
    EXPECT_EQ(panelB->DrawCalls()[0]->FinalRenderQueue(), 4000);
}

// Readers skip walking the drawn widgets while the panels' drawn generation holds: every change of
// which widgets show must move it, and the changes a battle makes each frame (moves, a text or
// colour refilled in its batch) must not.
TEST_F(WidgetTest, TheDrawnGenerationMovesWhenWhatShowsChangesAndNotForMovesOrRefills) {
    GameObject* a = GameObject::Create("A", Root);
    auto* panel = a->AddComponent<UiPanel>();
    UiLabel* label = AddLabel(a, "L", "3.2");
    UiLabel* other = AddLabel(a, "M", "Hi");
    GameObject* b = GameObject::Create("B", Root);
    auto* later = b->AddComponent<UiPanel>();
    AddLabel(b, "N", "Later");
    Step();
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"a move",
         [&] {
             label->GetTransform()->SetLocalPosition({5, 7, 0});
         },
         false},
        {"a text in its batch", [&] { label->SetText("3.1"); }, false},
        {"a colour",
         [&] {
             label->SetColor({1, 0, 0, 1});
         },
         false},
        {"a fade to nothing", [&] { other->SetAlpha(0); }, true},
        {"a fade back", [&] { other->SetAlpha(0.5f); }, true},
        {"a widget hidden", [&] { other->GetGameObject()->SetActive(false); }, true},
        {"a widget shown", [&] { other->GetGameObject()->SetActive(true); }, true},
        {"a text emptied", [&] { label->SetText(""); }, true},
        {"a text shown", [&] { label->SetText("2.9"); }, true},
        {"a panel hidden", [&] { b->SetActive(false); }, true},
        {"a panel shown", [&] { b->SetActive(true); }, true},
        {"panels reordered", [&] { later->SetDepth(panel->Depth() - 1); }, true},
        {"a panel faded out", [&] { later->SetAlpha(0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long long before = UiPanel::DrawnGeneration();
        c.change();
        Step();
        EXPECT_EQ(UiPanel::DrawnGeneration() != before, c.moves);
    }
}

// The batching asks a widget whether it uses a draw call's material instead of building the name:
// every kind must answer as its name says, near misses (a longer or shorter name) included.
TEST_F(WidgetTest, AWidgetUsesExactlyTheMaterialItsNameSays) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    UiSprite* fromAtlas = Add<UiSprite>(Root, "FromAtlas", 64, 32);
    fromAtlas->SetAtlas(atlas);
    UiSprite* explicitSprite = Add<UiSprite>(Root, "Explicit", 64, 32);
    explicitSprite->SetAtlas(atlas);
    explicitSprite->SetMaterialName("Glow");
    UiSprite* bare = Add<UiSprite>(Root, "Bare", 64, 32);
    UiLabel* dynamic = AddLabel(Root, "Dynamic", "Hi");
    UiLabel* explicitLabel = AddLabel(Root, "ExplicitLabel", "Hi");
    explicitLabel->SetMaterialName("Font/Outline");
    UiLabel* fontless = Add<UiLabel>(Root, "Fontless", 64, 32);
    for (const UiWidget* w : std::vector<const UiWidget*>{fromAtlas, explicitSprite, bare, dynamic,
                                                          explicitLabel, fontless}) {
        SCOPED_TRACE(w->GetGameObject()->Name());
        const std::string name = w->MaterialName();
        EXPECT_TRUE(w->UsesMaterial(name));
        EXPECT_FALSE(w->UsesMaterial(name + "x"));
        EXPECT_EQ(w->UsesMaterial(""), name.empty());
        if (!name.empty()) {
            EXPECT_FALSE(w->UsesMaterial(name.substr(0, name.size() - 1)));
            EXPECT_FALSE(w->UsesMaterial("Font/"));
        }
    }
    EXPECT_EQ(dynamic->MaterialName(), "Font/" + Font->Name());
}

// A refill that changes no batch keeps the draw calls (fresh-looking: no triangle list left over);
// a change of order, depth range, visibility or texture batches again as a first build would.
TEST_F(WidgetTest, RefillsKeepTheirBatchesAndEveryBatchChangeRebuildsThem) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    GameObject* a = GameObject::Create("A", Root);
    auto* panel = a->AddComponent<UiPanel>();
    std::vector<UiSprite*> s;
    for (int depth : {0, 2, 4}) {
        s.push_back(Add<UiSprite>(a, "S" + std::to_string(depth), 64, 32));
        s.back()->SetAtlas(atlas);
        s.back()->SetSpriteName("btn_ok");
        s.back()->SetDepth(depth);
    }
    UiLabel* label = AddLabel(a, "L", "Hi");
    label->SetDepth(3);  // S0 S2 | L | S4
    Step();
    auto batches = [&] {
        std::vector<std::vector<UiWidget*>> out;
        for (const auto& dc : panel->DrawCalls()) {
            out.push_back(dc->Widgets());
            for (UiWidget* w : dc->Widgets())
                EXPECT_EQ(w->DrawCall(), dc.get());
        }
        return out;
    };
    const UiDrawCall* first = panel->DrawCalls()[0].get();
    panel->DrawCalls()[0]->Triangles = {0, 1, 2};
    s[0]->SetColor({1, 0, 0, 1});
    label->SetText("Ho");
    Step();
    EXPECT_EQ(panel->DrawCalls()[0].get(), first);
    EXPECT_TRUE(first->Triangles.empty());
    EXPECT_EQ(batches(), (std::vector<std::vector<UiWidget*>>{{s[0], s[1]}, {label}, {s[2]}}));

    s[0]->SetDepth(1);  // the same order, another depth range
    Step();
    EXPECT_EQ(panel->DrawCalls()[0]->DepthStart(), 1);
    s[2]->SetDepth(1);  // before S2: joins the first batch
    Step();
    EXPECT_EQ(batches(), (std::vector<std::vector<UiWidget*>>{{s[0], s[2], s[1]}, {label}}));
    EXPECT_EQ(panel->DrawCalls()[0]->DepthEnd(), 2);
    s[2]->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(batches(), (std::vector<std::vector<UiWidget*>>{{s[0], s[1]}, {label}}));
    EXPECT_EQ(s[2]->DrawCall(), nullptr);
    s[1]->SetAtlas(nullptr);  // draws nothing
    s[0]->SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(batches(), (std::vector<std::vector<UiWidget*>>{{s[0]}, {label}}));
    EXPECT_EQ(s[1]->DrawCall(), nullptr);
}

// A refill that changes no batch keeps the draw calls; one that changes a widget's material, even
// when another widget's fill makes the change after that widget was filled, splits them that frame.
TEST_F(WidgetTest, AMaterialChangeOfAFilledWidgetRebatchesInTheSameFrame) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    GameObject* a = GameObject::Create("A", Root);
    auto* panel = a->AddComponent<UiPanel>();
    std::vector<UiSprite*> s;
    for (int depth : {0, 1, 2}) {
        s.push_back(Add<UiSprite>(a, "S" + std::to_string(depth), 64, 32));
        s.back()->SetAtlas(atlas);
        s.back()->SetSpriteName("btn_ok");
        s.back()->SetDepth(depth);
    }
    auto batches = [&] {
        std::vector<std::vector<UiWidget*>> out;
        for (const auto& dc : panel->DrawCalls()) {
            out.push_back(dc->Widgets());
            for (UiWidget* w : dc->Widgets()) {
                EXPECT_EQ(w->DrawCall(), dc.get());
                EXPECT_EQ(w->MaterialName(), dc->MaterialName());
            }
        }
        return out;
    };
    using Batches = std::vector<std::vector<UiWidget*>>;
    Step();
    const UiDrawCall* first = panel->DrawCalls()[0].get();
    s[1]->SetColor({1, 0, 0, 1});
    Step();
    EXPECT_EQ(panel->DrawCalls()[0].get(), first);
    EXPECT_FALSE(panel->IsDirty());

    s[1]->SetMaterialName("Glow");
    Step();
    EXPECT_EQ(batches(), (Batches{{s[0]}, {s[1]}, {s[2]}}));
    s[1]->SetMaterialName("");
    Step();
    EXPECT_EQ(batches(), (Batches{{s[0], s[1], s[2]}}));

    bool once = true;
    s[2]->OnPostFill = [&](UiWidget&, int, UiGeometry&) {
        if (std::exchange(once, false))
            s[0]->SetMaterialName("Glow");  // visited unchanged already this frame
    };
    s[2]->SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(batches(), (Batches{{s[0]}, {s[1], s[2]}}));
}

// A radial fill is a fan from the centre in steps of at most 5 degrees, each triangle starting
// where the one before ended, from straight up clockwise.
TEST_F(WidgetTest, RadialFillsFanOutEdgeToEdgeFromTheTop) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto* s = Add<UiSprite>(Root, "Ring", 100, 100);
    s->SetAtlas(atlas);
    s->SetSpriteName("btn_ok");
    s->SetType(UiBasicSprite::Type::Filled);
    s->SetFillAmount(0.5f);
    Step();
    const auto& v = s->Geometry().Verts;
    ASSERT_EQ(v.size(), 36u * 4);
    for (std::size_t t = 0; t < 36; ++t) {
        EXPECT_EQ(v[4 * t], Vector3(0, 0, 0));
        if (t + 1 < 36) {
            EXPECT_EQ(v[4 * t + 2], v[4 * (t + 1) + 1]);
        }
    }
    EXPECT_NEAR(v[1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(v[1].y, 50.0f, 1e-4f);
    EXPECT_NEAR(v[4 * 35 + 2].x, 0.0f, 1e-3f);
    EXPECT_NEAR(v[4 * 35 + 2].y, -50.0f, 1e-3f);
    EXPECT_NEAR(v[4 * 9 + 1].x, 50.0f, 1e-3f);  // a quarter round: the right edge's middle
}

// Every radial fan, filled again larger or smaller, keeps its three arrays in step: each triangle a
// quad closing on the centre, texture coordinates mapped from the position as the plain picture
// maps them, and the sprite's colour on every vertex.
TEST_F(WidgetTest, RadialFansKeepPositionsTextureCoordinatesAndColoursInStep) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto* s = Add<UiSprite>(Root, "Ring", 80, 60);
    s->SetAtlas(atlas);
    s->SetSpriteName("btn_ok");
    const Color colour{1.0f, 0.5f, 0.25f, 1.0f};
    s->SetColor(colour);
    Step();
    const UiGeometry plain = s->Geometry();
    const Vector3 p0 = plain.Verts[0], p1 = plain.Verts[2];
    const Vector2 t0 = plain.Uvs[0], t1 = plain.Uvs[2];
    s->SetType(UiBasicSprite::Type::Filled);

    struct Case {
        UiBasicSprite::FillDirection direction;
        bool invert;
        float amount;
        std::size_t triangles;
    };
    using D = UiBasicSprite::FillDirection;
    const Case cases[] = {
        {D::Radial360, false, 1.0f, 72}, {D::Radial360, false, 0.2f, 15},
        {D::Radial360, true, 0.51f, 37}, {D::Radial180, false, 0.9f, 33},
        {D::Radial180, true, 0.1f, 4},   {D::Radial90, false, 0.33f, 6},
        {D::Radial90, true, 1.0f, 18},   {D::Radial360, true, 0.0011f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction)
                                        << (c.invert ? " inverted " : " ") << c.amount);
        s->SetFillDirection(c.direction);
        s->SetInvert(c.invert);
        s->SetFillAmount(c.amount);
        Step();
        const UiGeometry& g = s->Geometry();
        ASSERT_EQ(g.Verts.size(), c.triangles * 4);
        ASSERT_EQ(g.Uvs.size(), g.Verts.size());
        ASSERT_EQ(g.Cols.size(), g.Verts.size());
        for (std::size_t i = 0; i < g.Verts.size(); ++i) {
            EXPECT_EQ(g.Cols[i], colour);
            const Vector3& p = g.Verts[i];
            EXPECT_NEAR(g.Uvs[i].x, t0.x + (t1.x - t0.x) * (p.x - p0.x) / (p1.x - p0.x), 1e-5f);
            EXPECT_NEAR(g.Uvs[i].y, t0.y + (t1.y - t0.y) * (p.y - p0.y) / (p1.y - p0.y), 1e-5f);
            if (i % 4 == 3) {
                EXPECT_EQ(p, g.Verts[i - 3]);
                EXPECT_EQ(g.Verts[i - 3], g.Verts[0]);  // every triangle starts at the centre
            }
        }
    }
}

// A filled sprite makes its geometry when it is read, from the sprite as it stood at the end of
// the frame that refilled it: a change after that frame shows only after the next one.
TEST_F(WidgetTest, AFilledSpriteShowsTheFillOfItsLastFrameWheneverItIsRead) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto* s = Add<UiSprite>(Root, "Mask", 80, 60);
    s->SetAtlas(atlas);
    s->SetSpriteName("btn_ok");
    s->SetType(UiBasicSprite::Type::Filled);
    s->SetFillAmount(0.4f);
    Step();
    UiGeometry expected;
    s->FillPicture(expected);
    s->SetFillAmount(0.9f);  // after the frame's fill: not read into this frame's geometry
    s->SetColor({1, 0, 0, 1});
    EXPECT_EQ(s->Geometry().Verts, expected.Verts);
    EXPECT_EQ(s->Geometry().Uvs, expected.Uvs);
    EXPECT_EQ(s->Geometry().Cols, expected.Cols);

    s->SetFillAmount(0.0f);
    Step();
    EXPECT_FALSE(s->HasVertices());
    EXPECT_EQ(s->DrawCall(), nullptr);
    s->SetFillAmount(0.5f);
    Step();
    ASSERT_TRUE(s->HasVertices());
    EXPECT_NE(s->DrawCall(), nullptr);
    s->FillPicture(expected = {});

    // Hand-made geometry goes on from the last fill, and so does a copy's.
    s->SetFillGeometry(false);
    GameObject* copy = GameObject::Instantiate(s->GetGameObject(), Root);
    Step();
    EXPECT_EQ(s->Geometry().Verts, expected.Verts);
    EXPECT_EQ(copy->GetComponent<UiSprite>()->Geometry().Verts, expected.Verts);
}

TEST_F(WidgetTest, FillRenderAndPostFillHooksRunAtTheEndOfTheFrame) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto* s = Add<UiSprite>(Root, "S", 64, 32);
    s->SetAtlas(atlas);
    s->SetSpriteName("btn_ok");
    int renders = 0;
    int lastQueue = 0;
    s->OnRender = [&](UiDrawCall& dc) {
        ++renders;
        lastQueue = dc.FinalRenderQueue();
    };
    const Color gray(0.3f, 0.3f, 0.3f, 1.0f);
    s->OnPostFill = [&](UiWidget&, int, UiGeometry& g) {
        for (auto& c : g.Cols)
            c = gray;
    };
    Step(2);
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(lastQueue, 3000);
    EXPECT_EQ(s->Geometry().QuadCount(), 1);
    EXPECT_EQ(s->Geometry().Cols[0], gray);
    // A widget without fill keeps the geometry its owner made and still joins a draw call.
    auto* mesh = Add<UiWidget>(Root, "Mesh", 10, 10);
    mesh->SetFillGeometry(false);
    mesh->Geometry().AddQuad({0, 0}, {0, 0}, {0, 0}, {0, 0}, Color::Clear());
    mesh->MarkAsChanged();
    Step();
    EXPECT_NE(mesh->DrawCall(), nullptr);
    EXPECT_EQ(mesh->Geometry().QuadCount(), 1);
}

// A fill or render hook that makes widgets join or leave: the pass still visits the widgets it
// began with that remain, skips one that left, and leaves a newcomer to the next frame.
TEST_F(WidgetTest, AWidgetJoiningOrLeavingDuringThePassesIsSkippedOrWaitsForTheNextFrame) {
    GameObject* host = GameObject::Create("Host", Root);
    auto* panel = host->AddComponent<UiPanel>();
    std::vector<std::string> fills, renders;
    auto widget = [&](const std::string& name) {
        auto* w = Add<UiWidget>(host, name, 10, 10);
        w->OnPostFill = [&fills, name](UiWidget&, int, UiGeometry& g) {
            fills.push_back(name);
            g.AddQuad({0, 0}, {0, 0}, {0, 0}, {0, 0}, Color::White());
        };
        w->OnRender = [&renders, name](UiDrawCall&) { renders.push_back(name); };
        return w;
    };
    UiWidget* a = widget("A");
    UiWidget* b = widget("B");
    UiWidget* c = widget("C");
    Step();
    ASSERT_EQ(fills, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(renders, (std::vector<std::string>{"A", "B", "C"}));

    UiWidget* d = nullptr;
    a->OnPostFill = [&](UiWidget&, int, UiGeometry& g) {
        fills.push_back("A");
        g.AddQuad({0, 0}, {0, 0}, {0, 0}, {0, 0}, Color::White());
        b->GetGameObject()->SetActive(false);
        if (d == nullptr)
            d = widget("D");
    };
    fills.clear();
    renders.clear();
    a->MarkAsChanged();
    b->MarkAsChanged();
    c->MarkAsChanged();
    Step();
    EXPECT_EQ(fills, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(renders, (std::vector<std::string>{"A", "C"}));
    fills.clear();
    renders.clear();
    Step();
    EXPECT_EQ(fills, (std::vector<std::string>{"D"}));
    EXPECT_EQ(renders, (std::vector<std::string>{"A", "C", "D"}));

    // A render hook that takes a later widget of its batch away, and one that brings it back.
    a->OnRender = [&](UiDrawCall&) {
        renders.push_back("A");
        c->GetGameObject()->SetActive(false);
    };
    renders.clear();
    Step();
    EXPECT_EQ(renders, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(panel->Widgets(), (std::vector<UiWidget*>{a, d}));
}

// Render hooks run from the first render after they are set, whenever they are set (before the
// widget is drawn, on a drawn one, by another hook earlier in the batch), follow their widget from
// batch to batch, and stop when cleared or when their widget leaves.
TEST_F(WidgetTest, RenderHooksRunFromTheRenderAfterTheyAreSetWhereverTheirWidgetIsDrawn) {
    GameObject* host = GameObject::Create("Host", Root);
    host->AddComponent<UiPanel>();
    std::vector<std::string> fills, renders;
    std::vector<NotedWidget*> w;
    for (const char* name : {"A", "B", "C"}) {
        w.push_back(Add<NotedWidget>(host, name, 10, 10));
        w.back()->Fills = &fills;
    }
    auto noted = [&](const std::string& name) {
        return [&renders, name](UiDrawCall&) { renders.push_back(name); };
    };
    using Names = std::vector<std::string>;
    auto frame = [&] {
        renders.clear();
        Step();
        return renders;
    };
    EXPECT_EQ(frame(), Names{});
    w[1]->OnRender = noted("B");
    EXPECT_EQ(frame(), Names{"B"});
    w[0]->OnRender = [&](UiDrawCall&) {
        renders.push_back("A");
        w[2]->OnRender = noted("C");
    };
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    w[0]->OnRender = nullptr;
    w[2]->OnRender = nullptr;
    EXPECT_EQ(frame(), Names{"B"});

    w[1]->SetMaterialName("Glow");  // a batch of its own
    EXPECT_EQ(frame(), Names{"B"});
    EXPECT_NE(w[1]->DrawCall(), w[0]->DrawCall());
    w[1]->SetMaterialName("");
    EXPECT_EQ(frame(), Names{"B"});
    w[1]->GetGameObject()->SetActive(false);
    EXPECT_EQ(frame(), Names{});
    w[1]->OnRender = nullptr;
    w[0]->OnRender = noted("A");  // set while its widget is out
    w[0]->GetGameObject()->SetActive(false);
    EXPECT_EQ(frame(), Names{});
    w[0]->GetGameObject()->SetActive(true);
    EXPECT_EQ(frame(), Names{"A"});
    w[0]->OnRender = nullptr;
    EXPECT_EQ(frame(), Names{});
}

// A panel fills the widgets it was told of and passes over the rest: one marked, one whose kind set
// its flag itself, one marked by a later widget's fill (next frame), one that marks itself in its
// fill, and the ones after a fill that threw.
TEST_F(WidgetTest, APanelFillsTheWidgetsItWasToldOfHoweverTheyChanged) {
    GameObject* host = GameObject::Create("Host", Root);
    auto* panel = host->AddComponent<UiPanel>();
    std::vector<std::string> fills;
    auto widget = [&](const std::string& name) {
        auto* w = Add<NotedWidget>(host, name, 10, 10);
        w->Fills = &fills;
        return w;
    };
    NotedWidget* a = widget("A");
    NotedWidget* b = widget("B");
    NotedWidget* c = widget("C");
    using Names = std::vector<std::string>;
    auto frame = [&] {
        fills.clear();
        Step();
        return fills;
    };
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    const UiDrawCall* drawn = panel->DrawCalls().at(0).get();
    EXPECT_EQ(frame(), Names{});
    EXPECT_EQ(panel->DrawCalls().at(0).get(), drawn);

    b->SetChangedDirectly();
    EXPECT_EQ(frame(), Names{"B"});
    c->DuringFill = [&] { a->MarkAsChanged(); };  // A's turn has passed
    c->MarkAsChanged();
    EXPECT_EQ(frame(), Names{"C"});
    EXPECT_EQ(frame(), Names{"A"});
    b->DuringFill = [&] { b->SetChangedDirectly(); };
    b->SetChangedDirectly();
    EXPECT_EQ(frame(), Names{"B"});
    EXPECT_EQ(frame(), Names{"B"});
    EXPECT_EQ(frame(), Names{});

    a->DuringFill = [] { throw std::runtime_error("broken fill"); };
    for (NotedWidget* w : {a, b, c})
        w->SetChangedDirectly();
    EXPECT_EQ(frame(), Names{"A"});
    ASSERT_FALSE(Logged.empty());
    EXPECT_NE(Logged.back().find("broken fill"), std::string::npos);
    EXPECT_EQ(frame(), (Names{"B", "C"}));
    EXPECT_EQ(frame(), Names{});
    EXPECT_EQ(panel->DrawCalls().at(0).get(), drawn);
}

TEST_F(WidgetTest, SpritesWaitForTheirAtlasAndSliceByBorders) {
    auto* s = Add<UiSprite>(Root, "S", 100, 100);
    s->SetSpriteName("panel_bg");  // set before its atlas: draws nothing yet
    Step();
    EXPECT_FALSE(s->HasVertices());
    EXPECT_EQ(s->DrawCall(), nullptr);
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    EXPECT_EQ(atlas->MainTextureName(), "TestAtlas");
    EXPECT_EQ(atlas->GetListOfSprites("btn"), (std::vector<std::string>{"btn_ok", "btn_cancel"}));
    s->SetAtlas(atlas);
    s->SetType(UiBasicSprite::Type::Sliced);
    Step();
    EXPECT_EQ(s->Geometry().QuadCount(), 9);
    s->SetType(UiBasicSprite::Type::Filled);
    s->SetFillDirection(UiBasicSprite::FillDirection::Horizontal);
    s->SetFillAmount(0.25f);
    Step();
    ASSERT_EQ(s->Geometry().QuadCount(), 1);
    EXPECT_FLOAT_EQ(s->Geometry().Verts[2].x - s->Geometry().Verts[0].x, 25.0f);
    s->SetType(UiBasicSprite::Type::Simple);
    s->MakePixelPerfect();
    EXPECT_EQ(s->Width(), 32);
    EXPECT_THROW(UiAtlas::Load(Asset("missing.json"), "X"), std::runtime_error);
}

TEST_F(WidgetTest, ClonedTreesReferToTheirOwnPartsAndJoinTheirPanel) {
    GameObject* templ = GameObject::Create("Cell", Root);
    templ->AddComponent<UiWidget>()->SetDimensions(100, 40);
    templ->AddComponent<UiCollider>();
    auto* button = templ->AddComponent<UiButton>();
    UiSprite* icon = Add<UiSprite>(templ, "Icon", 32, 32);
    button->SetTweenTarget(icon->GetGameObject());
    UiLabel* text = AddLabel(templ, "Text", "Template");
    templ->SetActive(false);

    GameObject* list = GameObject::Create("List", Root);
    auto* panel = list->AddComponent<UiPanel>();
    GameObject* copy = UiTools::AddChild(list, templ);
    copy->SetActive(true);
    auto* copied = copy->GetComponent<UiButton>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->TweenTarget(), copy->GetTransform()->Find("Icon")->GetGameObject());
    EXPECT_NE(copied->TweenTarget(), icon->GetGameObject());
    auto* copiedText = copy->GetTransform()->Find("Text")->GetComponent<UiLabel>();
    EXPECT_EQ(copiedText->Text(), "Template");
    EXPECT_EQ(copiedText->Panel(), panel);
    EXPECT_EQ(text->Panel(), nullptr);  // the inactive template joined no panel
    EXPECT_EQ(UiTools::CalculateNextDepth(copy), 1);
    int clicks = 0;
    copied->SetOnClick([&] { ++clicks; });
    Step();
    UiDriver::Click("UI Root/List/Cell(Clone)");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PicturesComeFromEngineTexturesAndSprites) {
    RgbaImage pixels;
    pixels.Width = 4;
    pixels.Height = 2;
    pixels.Pixels.assign(4 * 2 * 4, 255);
    auto texture = Texture2D::FromImage("Portrait", pixels);
    auto* picture = Add<Ui2DSprite>(Root, "Portrait", 10, 10);
    picture->SetSprite2D(
        SpriteFrame::FromSprite(*Sprite::Create(texture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f))));
    picture->MakePixelPerfect();
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->TextureName(), "Portrait");
    ASSERT_NE(picture->MainTexture()->Pixels, nullptr);
    texture->Unload();
    EXPECT_EQ(UiImage::FromTexture(*texture)->Pixels, nullptr);
}

}  // namespace
}  // namespace platform::ui::test
