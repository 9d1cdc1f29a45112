// What dresses a stage: baked light carried by placed objects (lightmaps added once and shared,
// records past the arrays skipped), outlines on skinned characters only, and area triggers that
// place a map's animated pieces for the controlled hero alone.
#include "battle/flow/BattleFlowSeams.h"
#include "battle/maps/Map.h"
#include "battle/maps/OpenAndCloseTrig.h"
#include "battle/maps/OutlinePerson.h"
#include "battle/maps/PrefabLightmapData.h"
#include "battle/team/HeroFixture.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;

// Builds small scenes in code and checks what three stage components do to them. Lightmap data
// rewrites renderer indices into the global lightmap table, the outline component swaps a mesh's
// material and restores it, and the area trigger fills locations with pooled pieces. Textures and
// materials are compared by identity, so a copy with equal content would not pass. The lightmap
// table and the battle flow seams are static state that outlives a single object, which is why the
// tests set or reset them explicitly.
class StageDressingTest : public HeroFixture {
protected:
    static std::shared_ptr<platform::Asset> Texture(const std::string& name) {
        return platform::Texture2D::Create(name, 4, 4);
    }
};

TEST_F(StageDressingTest, LitCopiesAddTheirLightmapsOnceAndShareWhatTheTableHas) {
    const auto shared = Texture("Shared"), own = Texture("Own"), dir = Texture("Dir");
    // The table starts with one entry, so the shared texture sits at index 0 and the first
    // lightmap added lands at index 1.
    platform::LightmapSettings::SetLightmaps({{shared, nullptr}});
    auto lit = platform::Prefab::Build("Lit", [&](GameObject& root) {
        auto* a = GameObject::Create("A", &root)->AddComponent<platform::MeshRenderer>();
        auto* b = GameObject::Create("B", &root)->AddComponent<platform::MeshRenderer>();
        auto* data = root.AddComponent<PrefabLightmapData>();
        data->m_Lightmaps = {own, shared};
        data->m_Lightmaps2 = {dir, nullptr};
        // The index in a record counts within this object's own arrays, not the global table. A's
        // 0 means the own texture, which becomes global index 1; B's 1 means the shared one, which
        // becomes global 0. The last record's 7 lies past the two entries and must leave B as the
        // record before it set it.
        data->m_RendererInfo = {{{a}, 0, {0.5f, 0.5f, 0, 0}}, {{b}, 1, {1, 1, 0, 0}}, {{b}, 7, {}}};
    });
    for (int copy = 0; copy < 2; ++copy) {
        auto* go = lit->Instantiate();
        auto* a = go->GetTransform()->Find("A")->GetComponent<platform::MeshRenderer>();
        auto* b = go->GetTransform()->Find("B")->GetComponent<platform::MeshRenderer>();
        EXPECT_EQ(a->lightmapIndex(), 1) << copy;  // the entry the first copy added
        EXPECT_EQ(a->lightmapScaleOffset(), (platform::Vector4{0.5f, 0.5f, 0, 0}));
        EXPECT_EQ(b->lightmapIndex(), 0) << copy;  // already in the table: only remapped
        // The second copy must find the entry the first one added; adding it again would make the
        // table three long.
        ASSERT_EQ(platform::LightmapSettings::lightmaps().size(), 2u) << copy;
        EXPECT_EQ(platform::LightmapSettings::lightmaps()[1].lightmapColor, own);
        EXPECT_EQ(platform::LightmapSettings::lightmaps()[1].lightmapDir, dir);
    }
    EXPECT_EQ(errors.size(), 2u);  // the record past the arrays, once per copy

    auto* same = GameObject::Create("Same");
    auto* r = same->AddComponent<platform::MeshRenderer>();
    // The same-scene variant writes the index as given: 5 stays 5 although the table holds only
    // two entries, so no remapping or range check against the table takes place.
    PrefabLightmapData2::ApplyLightmapsSameScene({{r, 5, {2, 2, 1, 1}}});
    EXPECT_EQ(r->lightmapIndex(), 5);
}

TEST_F(StageDressingTest, OutlinesSwapSkinnedMaterialsAndPutThemBack) {
    OutlinePerson::Install();
    platform::Shader::Register("Test/Body");
    auto body = platform::Material::Create(platform::Shader::Find("Test/Body"), "Body");
    const auto skin = Texture("Skin");
    body->SetTexture("_MainTex", skin);
    auto* character = GameObject::Create("Character");
    auto* mesh =
        GameObject::Create("Mesh", character)->AddComponent<platform::SkinnedMeshRenderer>();
    mesh->SetSharedMaterial(body);
    auto* outline = character->AddComponent<OutlinePerson>();
    auto* bare = GameObject::Create("Bare")->AddComponent<OutlinePerson>();
    // The swap is looked for after a frame has run, not straight after the component is added.
    Step();
    ASSERT_TRUE(outline->IsInited());
    EXPECT_EQ(mesh->sharedMaterial()->shader()->Name(), OutlinePerson::OutlineShader);
    EXPECT_EQ(mesh->sharedMaterial()->Properties().GetTexture("_MainTex"), skin);
    outline->CancleOutLine();
    EXPECT_EQ(mesh->sharedMaterial(), body);
    // The outline was just cancelled, so this call through the seam has to find the component on
    // the character and swap the material again.
    EXPECT_TRUE(BattleFlowSeams::Current().OutLine(*character));
    EXPECT_NE(mesh->sharedMaterial(), body);
    // Destroyed while the outline is on, so the body material can come back only through the
    // component's own clean-up.
    platform::Component::Destroy(outline);
    Step();
    EXPECT_EQ(mesh->sharedMaterial(), body);

    EXPECT_FALSE(bare->IsInited());  // no skinned mesh: nothing to outline
    // Both calls must do nothing on a component that found no mesh; the test passes if they simply
    // return.
    bare->OutLine();
    bare->CancleOutLine();
    BattleFlowSeams::Reset();
}

TEST_F(StageDressingTest, AreaTriggersPlacePiecesForTheControlledHeroOnly) {
    auto piece = [](const char* name) { return platform::Prefab::Build(name, [](GameObject&) {}); };
    auto* mapObject = GameObject::Create("Map_Test");
    auto* map = mapObject->AddComponent<Map>();
    auto* trig = GameObject::Create("Trigger", mapObject)->AddComponent<OpenAndCloseTrig>();
    trig->SetParentMap(map);
    auto* at1 = GameObject::Create("At1", mapObject)->GetTransform();
    auto* at2 = GameObject::Create("At2", mapObject)->GetTransform();
    trig->SetPairs({piece("Gate"), piece("Bridge"), piece("Spare")}, {at1, at2});
    // Templates and locations are paired by position up to the shorter list, so the third template
    // has no place and is dropped.
    ASSERT_EQ(trig->AnimPrefabs().size(), 2u);  // 3 templates, 2 locations
    EXPECT_TRUE(trig->CanAddNewTuple());

    auto* hero = Hero(Model());
    auto* companion = Hero(Model(), {3, 0, 0});
    // Both heroes are built the same way; this assignment alone decides which of them the trigger
    // answers to.
    flow.controlled = hero;
    trig->OnTriggerEnter(*companion->person()->characterController());
    EXPECT_EQ(trig->PlacedCount(), 0u);
    trig->OnTriggerEnter(*hero->person()->characterController());
    // A second entry adds to the first instead of replacing it: two pairs placed twice make 4
    // pieces, two under each location.
    trig->OnTriggerEnter(*hero->person()->characterController());
    EXPECT_EQ(trig->PlacedCount(), 4u);
    EXPECT_EQ(at1->ChildCount(), 2);
    // The pieces come from their caches, never from the map's own objects.
    EXPECT_EQ(trig->GetTransform()->Parent(), mapObject->GetTransform());
    EXPECT_EQ(at2->Parent(), mapObject->GetTransform());
    EXPECT_EQ(at1->GetChild(0)->LocalPosition(), (platform::Vector3{}));
    trig->OnTriggerExit(*companion->person()->characterController());
    EXPECT_EQ(trig->PlacedCount(), 4u);
    // One exit clears the pieces of both entries, so entries and exits need not balance.
    trig->OnTriggerExit(*hero->person()->characterController());
    EXPECT_EQ(trig->PlacedCount(), 0u);
    // The placed count drops to zero at once, but the locations' children are checked after a
    // frame has run.
    Step();
    EXPECT_EQ(at1->ChildCount(), 0);  // back in the map's caches

    trig->SetPairs({piece("Gate"), nullptr}, {at1, at2});
    EXPECT_EQ(trig->AnimPrefabs().size(), 1u);  // the pair without its template is dropped
    EXPECT_FALSE(trig->CanAddNewTuple());
}

}  // namespace
}  // namespace Orvex::Data::Test
