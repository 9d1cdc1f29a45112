// Atlases by item, equipment, skill and artifact, and the texture use counts of atlases, pictures
// and models.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FrameworkFixture.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/Recycle2DSprite.h"
#include "framework/RecycleAtlas.h"
#include "framework/RecycleModelTexture.h"
#include "framework/RecycleResource.h"
#include "framework/TextureMemory.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/RgbaImage.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSprite.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::ui::SpriteFrame;
using platform::ui::Ui2DSprite;
using platform::ui::UiAtlas;
using platform::ui::UiImage;
using platform::ui::UiSprite;

// Tables published from JSON rows through the config read hook.
class Tables {
public:
    // Checks which atlas an item, skill or artifact gets, and how many uses the recyclers count
    // for each texture. The counts sit in static maps keyed by texture or material name: a use is
    // added when a recycler's object wakes or a setter changes the picture, and given back on a
    // change or on destruction. When a count falls to zero the texture is unloaded, which the
    // tests read from TextureMemory or from the texture itself. Config rows reach the tables
    // through a read hook that serves bytes held in this class.
    Tables() {
        Orvex::Config::ConfigReader::SetReadFunc(
            [this](const std::string& name) -> std::optional<std::string> {
                const auto it = bytes_.find(name);
                return it == bytes_.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
    }
    // The read hook captures this object, so it is removed before the bytes go. The tables are
    // static and would otherwise carry their rows into the next test.
    ~Tables() {
        Orvex::Config::ConfigReader::ResetForTests();
        Orvex::Config::ItemTable::Dispose();
        Orvex::Config::EquipTable::Dispose();
        Orvex::Config::SupportArtifactTable::Dispose();
    }
    // The bytes must be stored before the reload, because the reload fetches them by table name
    // through the hook. A table that was not loaded here gives the reader nullopt.
    template <class T>
    void Load(std::string_view json) {
        bytes_[T::TableName()] =
            Orvex::Data::SchemaCodec::ParseJson<typename T::Message>(json).SerializeAsString();
        T::ReloadConfigStatic();
    }

private:
    std::map<std::string, std::string> bytes_;
};

class AtlasRecycleTest : public FrameworkFixture {
protected:
    // The use counts live for the whole run; each test starts from none.
    void SetUp() override {
        FrameworkFixture::SetUp();
        RecycleAtlas::ReferenceCount.clear();
        Recycle2DSprite::ReferenceCount.clear();
        TextureMemory::ClearStats();
    }
    // An atlas object with a material and a main texture (with pixels) named "<name>_tex", and an
    // alpha texture "<name>_a" when asked.
    static UiAtlas* MakeAtlas(const std::string& name, bool alpha = false, bool material = true) {
        auto* atlas = GameObject::Create(name)->AddComponent<UiAtlas>();
        // Without a material the atlas is left out of the counting, which the SwapPlain case
        // relies on.
        if (material)
            atlas->SetMaterialName(name + "_mat");
        platform::RgbaImage pixels;
        // One white pixel of four bytes. Real pixel data lets a test see that unloading sets
        // Pixels to null.
        pixels.Width = 1;
        pixels.Height = 1;
        pixels.Pixels.assign(4, 0xFF);
        atlas->SetTexture(UiImage::FromPixels(name + "_tex", pixels));
        if (alpha)
            atlas->SetAlphaTexture(UiImage::Named(name + "_a", 1, 1));
        return atlas;
    }
    // Returns -99 for a texture that was never counted, which sets it apart from 0, used and fully
    // released. It uses find because operator[] would add the missing entry.
    static std::int32_t Count(const std::string& texture) {
        const auto it = RecycleAtlas::ReferenceCount.find(texture);
        return it == RecycleAtlas::ReferenceCount.end() ? -99 : it->second;
    }
    // Sets the atlas on the widget directly, without RecycleAtlas::ChangeAtlas, so the helper
    // itself asks for no use to be counted.
    static UiSprite* MakeSprite(const std::string& name, UiAtlas* atlas,
                                GameObject* parent = nullptr) {
        auto* sprite = GameObject::Create(name, parent)->AddComponent<UiSprite>();
        sprite->SetAtlas(atlas);
        return sprite;
    }
};

TEST_F(AtlasRecycleTest, AMenuOpenedTwiceUnloadsItsAtlasWhenTheSecondCopyCloses) {
    UiAtlas* atlas = MakeAtlas("MenuAtlas", true);
    auto* menu = GameObject::Create("Menu");
    // The layer is set before cloning, so both copies are on the UI layer. The test adds no
    // RecycleAtlas itself and still expects the copies to be counted.
    menu->SetLayer(FlintExtensions::UILayerID());
    MakeSprite("Icon", atlas, menu);
    MakeSprite("Frame", atlas, menu);
    menu->SetActive(false);  // the template itself counts nothing

    auto* first = FlintExtensions::Clone(menu);
    first->SetActive(true);
    EXPECT_EQ(Count("MenuAtlas_tex"), 2);  // one use per widget
    EXPECT_EQ(Count("MenuAtlas_a"), 2);
    auto* second = FlintExtensions::Clone(menu);
    second->SetActive(true);
    // Two copies with two widgets each make four uses of the one atlas.
    EXPECT_EQ(Count("MenuAtlas_tex"), 4);

    // Destroy takes effect only once the frame is stepped, while DestroyImmediate below needs no
    // step.
    GameObject::Destroy(first);
    Step();
    EXPECT_EQ(Count("MenuAtlas_tex"), 2);
    EXPECT_EQ(TextureMemory::UnloadCount("MenuAtlas_tex"), 0);
    // Two uses remain, so the pixels must still be there for the second menu.
    EXPECT_NE(atlas->Texture()->Pixels, nullptr);
    GameObject::DestroyImmediate(second);
    EXPECT_EQ(Count("MenuAtlas_tex"), 0);
    // The last two widgets go together, yet each texture is unloaded once, not once per widget.
    EXPECT_EQ(TextureMemory::UnloadCount("MenuAtlas_tex"), 1);
    EXPECT_EQ(TextureMemory::UnloadCount("MenuAtlas_a"), 1);
    EXPECT_EQ(atlas->Texture()->Pixels, nullptr);
}

TEST_F(AtlasRecycleTest, ChangeAtlasMovesOneUseAndNeverCountsBelowZero) {
    UiAtlas* a = MakeAtlas("SwapA", true);
    UiAtlas* b = MakeAtlas("SwapB");
    UiAtlas* plain = MakeAtlas("SwapPlain", false, false);

    // SwapA goes from no entry to 1. The next call takes it to 0, which unloads it, and gives
    // SwapB its first use.
    RecycleAtlas::ChangeAtlas(nullptr, a);
    RecycleAtlas::ChangeAtlas(a, b);
    EXPECT_EQ(Count("SwapA_tex"), 0);
    EXPECT_EQ(Count("SwapA_a"), 0);
    EXPECT_EQ(Count("SwapB_tex"), 1);
    EXPECT_EQ(TextureMemory::UnloadCount("SwapA_tex"), 1);

    // A release without a use: nothing moves, nothing unloads again, the count stays at 0.
    RecycleAtlas::ChangeAtlas(a, nullptr);
    EXPECT_EQ(Count("SwapA_tex"), 0);
    EXPECT_EQ(TextureMemory::UnloadCount("SwapA_tex"), 1);
    // If the unmatched release above had gone to -1, this use would bring the count to 0 and not
    // to 1.
    RecycleAtlas::ChangeAtlas(nullptr, a);
    EXPECT_EQ(Count("SwapA_tex"), 1);

    // An untracked main texture is reported; an atlas without a material counts nothing.
    EXPECT_FALSE(Logged("未进入统计"));
    RecycleAtlas::ChangeAtlas(MakeAtlas("SwapNever"), nullptr);
    EXPECT_TRUE(Logged("SwapNever_tex未进入统计"));
    RecycleAtlas::ChangeAtlas(nullptr, plain);
    EXPECT_EQ(Count("SwapPlain_tex"), -99);
}

TEST_F(AtlasRecycleTest, ARecycleAtlasCountsItsConfiguredWidgetsOnly) {
    UiAtlas* atlas = MakeAtlas("ListAtlas");
    auto* root = GameObject::Create("Root");
    root->SetActive(false);
    UiSprite* listed = MakeSprite("Listed", atlas, root);
    MakeSprite("Other", atlas, root);
    auto* recycle = root->AddComponent<RecycleAtlas>();
    recycle->SetSprites({listed});
    // The recycler starts its counting when its object wakes, so nothing is initialised while the
    // root is inactive.
    EXPECT_FALSE(recycle->Inited());
    root->SetActive(true);
    EXPECT_TRUE(recycle->Inited());
    // Two widgets show the atlas, but only one is listed, so there is one use.
    EXPECT_EQ(Count("ListAtlas_tex"), 1);

    // A copy counts its own copy of the listed widget.
    auto* copy = GameObject::Instantiate(root);
    // The root is active, so the copy wakes and counts at once. Its list must point at its own
    // widget; holding the original's would tie its uses to another object.
    EXPECT_EQ(Count("ListAtlas_tex"), 2);
    EXPECT_NE(copy->GetComponent<RecycleAtlas>()->Sprites().front(), listed);
}

// Adds a manager whose atlases are named after the field or sprite they serve, so a test can tell
// from the name which one was chosen. Item, equipment and artifact rows are loaded to steer the
// choice.
class AtlasManagerTest : public AtlasRecycleTest {
protected:
    void SetUp() override {
        AtlasRecycleTest::SetUp();
        auto* go = GameObject::Create("AtlasManager");
        go->SetActive(false);  // assign the atlases before the manager's creation
        manager = go->AddComponent<AtlasManager>();
        manager->GemAtlas = AtlasManager::Refs({MakeAtlas("g7"), MakeAtlas("g8")});
        manager->SkillAtlas = AtlasManager::Refs({MakeAtlas("skills1")});
        manager->BlessAtlas = AtlasManager::Refs({MakeAtlas("bless_unknown")});
        manager->SupporterArtifactAtlas = AtlasManager::Refs({MakeAtlas("sa1")});
        manager->GodWordEntryAtlas = AtlasManager::Refs({MakeAtlas("gw1")});
        manager->SupporterPassiveSkillItem = AtlasManager::Refs({MakeAtlas("sp1")});
        manager->SupporterArtifactAtlasShadow =
            AtlasManager::Refs({MakeAtlas("Shadow1"), MakeAtlas("Shadow2")});
        // Pairs a pointer to each single-atlas field with the name of the atlas to make for it.
        // The fields above take lists of atlases.
        for (auto [ref, name] : {std::pair{&manager->ItemAtlas, "Items"},
                                 {&manager->ItemAtlas2, "Items2"},
                                 {&manager->ItemAtlas3, "Items3"},
                                 {&manager->EquipAtlas, "Equips"},
                                 {&manager->SupporterAtlas, "Supporters"},
                                 {&manager->ShowAtlas, "Shows"}}) {
            *ref = AtlasManager::Ref(MakeAtlas(name));
        }
        go->SetActive(true);
        // Type steers the choice of atlas and Ani names the sprite. For types 12, 26 and 39 Ani
        // also names the atlas: item 1 has type 12 and "g7", so it gets the atlas g7.
        tables.Load<Orvex::Config::ItemTable>(R"({"Contents":{
            "1":{"Type":12,"Ani":"g7"}, "2":{"Type":12,"Ani":"g99"}, "3":{"Type":11,"Ani":"m"},
            "4":{"Type":29,"Ani":"x"}, "5":{"Type":30,"Ani":"a"}, "6":{"Type":38,"Ani":"c"},
            "7":{"Type":100,"Ani":"b"}, "8":{"Type":10,"Ani":"bm"}, "9":{"Type":26,"Ani":"gw1"},
            "10":{"Type":39,"Ani":"sp1"}, "11":{"Type":20,"Ani":"nosuit"}, "12":{"Type":33,"Ani":"box"}}})");
        // 5001 is in the equipment table alone, so a look-up by item id has to go on to that table
        // to find it.
        tables.Load<Orvex::Config::EquipTable>(R"({"Contents":{"5001":{"Ani":"sword"}}})");
        tables.Load<Orvex::Config::SupportArtifactTable>(
            R"({"Contents":{"31":{"Slot":2},"32":{"Slot":1}}})");
    }

    Tables tables;
    AtlasManager* manager = nullptr;
};

TEST_F(AtlasManagerTest, ItemTypesChooseTheirAtlas) {
    // Item 2 has the same type as item 1, but no atlas is called g99, so it falls back to Items.
    // Types 30, 38 and 100 lead to Items3, types 10 and 33 to Items2.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {1, "g7"},     {2, "Items"},   {3, "Items"},     {4, "Items"}, {5, "Items3"},
        {6, "Items3"}, {7, "Items3"},  {8, "Items2"},    {9, "gw1"},   {10, "sp1"},
        {11, "Items"}, {12, "Items2"}, {5001, "Equips"},
    };
    for (const auto& [id, atlas] : cases) {
        UiAtlas* found = manager->GetAtlasByItemId(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->Name(), atlas) << id;
    }
    // An id found in neither table gives null, not the Items fallback.
    EXPECT_EQ(manager->GetAtlasByItemId(777), nullptr);
    EXPECT_EQ(manager->GetAtlas("g8", AtlasManager::GEM)->Name(), "g8");
    // The key "Show" selects the ShowAtlas field, whose atlas object is named Shows here.
    EXPECT_EQ(manager->GetAtlas("Show")->Name(), "Shows");
    EXPECT_EQ(manager->GetAtlas("Shadow1")->Name(), "Items");  // the shadows are not filed
    EXPECT_EQ(manager->GetAtlasBySkillSpriteName("skills1")->Name(), "skills1");
    // The look-up by skill sprite name has no fallback, so a caller must be ready for null.
    EXPECT_EQ(manager->GetAtlasBySkillSpriteName("none"), nullptr);
    EXPECT_EQ(manager->GetAtlasBySupporterArtifactName("sa1")->Name(), "sa1");
}

TEST_F(AtlasManagerTest, SettersMoveAUseOnlyWhenTheAtlasReallyChanges) {
    auto* icon = GameObject::Create("Icon")->AddComponent<UiSprite>();
    // Sets both the atlas and the sprite name, which for this item are the same text, and counts
    // one use for the widget.
    manager->SetSpriteByItemId(1, icon);
    EXPECT_EQ(icon->Atlas()->Name(), "g7");
    EXPECT_EQ(icon->SpriteName(), "g7");
    EXPECT_EQ(Count("g7_tex"), 1);
    // Setting the same item again must leave the count at 1. A second use would not be matched by
    // a release, and the texture would stay loaded.
    manager->SetSpriteByItemId(1, icon);
    EXPECT_EQ(Count("g7_tex"), 1);

    // The use moves with the widget: g7 drops from 1 to 0 and Equips rises to 1.
    manager->SetSpirteByEquipId(5001, icon);
    EXPECT_EQ(icon->Atlas()->Name(), "Equips");
    EXPECT_EQ(icon->SpriteName(), "sword");
    EXPECT_EQ(Count("g7_tex"), 0);
    EXPECT_EQ(Count("Equips_tex"), 1);

    // A skill without an atlas: the widget loses its atlas, the name is still set.
    manager->SetSpriteBySkillSpriteName("missing", icon);
    EXPECT_EQ(icon->Atlas(), nullptr);
    EXPECT_EQ(icon->SpriteName(), "missing");
    EXPECT_EQ(Count("Equips_tex"), 0);

    manager->SetSpriteBySupporterName("hero", icon);
    EXPECT_EQ(icon->Atlas()->Name(), "Supporters");
    manager->SetUnknownBlessSprite(icon);
    EXPECT_EQ(icon->Atlas()->Name(), "bless_unknown");
    EXPECT_EQ(icon->SpriteName(), "bless_unknown");

    // An id of neither table: no atlas, then the table's look-up error.
    try {
        manager->SetSpriteByItemId(777, icon);
        FAIL() << "expected the item table's error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有ID为777的物品配置");
    }
    EXPECT_EQ(icon->Atlas(), nullptr);
    // The equipment look-up throws std::out_of_range, which does not derive from
    // std::runtime_error, so a handler for the item error above would not catch it.
    EXPECT_THROW(manager->SetSpirteByEquipId(777, icon), std::out_of_range);
}

TEST_F(AtlasManagerTest, ShadowsFollowTheArtifactSlotAndNameTheSpriteAfterTheAtlas) {
    auto* shadow = GameObject::Create("Shadow")->AddComponent<UiSprite>();
    // The slot picks the shadow, counting from 1: artifact 31 has slot 2 and gets the second
    // atlas, artifact 32 has slot 1 and gets the first.
    manager->SetSupporterArtifactShadow(31, shadow);
    EXPECT_EQ(shadow->Atlas()->Name(), "Shadow2");
    EXPECT_EQ(shadow->SpriteName(), "Shadow2");
    // A marker name. It survives the next call only if that call leaves the sprite name alone when
    // the atlas is unchanged.
    shadow->SetSpriteName("changed");
    manager->SetSupporterArtifactShadow(31, shadow);  // the atlas is already there: nothing changes
    EXPECT_EQ(shadow->SpriteName(), "changed");
    manager->SetSupporterArtifactShadow(32, shadow);
    EXPECT_EQ(shadow->SpriteName(), "Shadow1");
    EXPECT_EQ(Count("Shadow2_tex"), 0);
}

TEST_F(AtlasRecycleTest, PicturesCountTheirTexturesAndReleaseOneFrameAfterDestruction) {
    auto portrait = UiImage::Named("Portrait_tex", 4, 4);
    auto other = UiImage::Named("Other_tex", 4, 4);
    // Two pictures cut from one texture. Uses are counted by texture name, so a and b share one
    // count.
    const auto portraitA = SpriteFrame::WholeTexture(portrait, "a");
    const auto portraitB = SpriteFrame::WholeTexture(portrait, "b");
    const auto otherPicture = SpriteFrame::WholeTexture(other);
    // operator[] adds a missing name with 0, so unlike Count above this cannot tell "never
    // counted" from "released".
    const auto count = [](const char* name) { return Recycle2DSprite::ReferenceCount[name]; };

    auto* go = GameObject::Create("Screen");
    // Kept inactive until the widget has its picture and the recycler its list, because the
    // recycler counts when it wakes.
    go->SetActive(false);
    auto* widget = GameObject::Create("Bg", go)->AddComponent<Ui2DSprite>();
    widget->SetSprite2D(portraitA);
    go->AddComponent<Recycle2DSprite>()->SetSprites({widget});
    go->SetActive(true);
    EXPECT_EQ(count("Portrait_tex"), 1);

    // Both frames belong to Portrait_tex, so the use stays where it is and the texture is not
    // unloaded in between.
    Recycle2DSprite::ChangeSprite(portraitA.get(), portraitB.get());  // the same texture
    EXPECT_EQ(count("Portrait_tex"), 1);
    Recycle2DSprite::ChangeSprite(portraitA.get(), otherPicture.get());
    // ChangeSprite receives just the two frames and moves the use between them. The widget has to
    // be given its new picture separately.
    widget->SetSprite2D(otherPicture);
    EXPECT_EQ(count("Portrait_tex"), 0);
    EXPECT_EQ(TextureMemory::UnloadCount("Portrait_tex"), 1);
    EXPECT_EQ(count("Other_tex"), 1);
    // Going from no picture to no picture is accepted and counts nothing.
    Recycle2DSprite::ChangeSprite(nullptr, nullptr);

    GameObject::DestroyImmediate(go);
    EXPECT_EQ(count("Other_tex"), 1);  // released one frame later
    // Even DestroyImmediate leaves the release to the following frame, so the count and the unload
    // are checked after a step.
    Step();
    EXPECT_EQ(count("Other_tex"), 0);
    EXPECT_EQ(TextureMemory::UnloadCount("Other_tex"), 1);

    // The placeholder counts nothing and destroys cleanly.
    GameObject::DestroyImmediate(
        GameObject::Create("Placeholder")->AddComponent<RecycleResource>()->GetGameObject());
    Step();
}

TEST_F(AtlasRecycleTest, ModelsCountTheirSkinsWhileACopyLivesAndUnloadThemWithTheLast) {
    // SetUp does not clear these two maps, so the test does it before it counts.
    RecycleModelTexture::materialReferenceCount.clear();
    RecycleModelTexture::textureReferenceCount.clear();
    const auto materials = [](const char* name) {
        return RecycleModelTexture::materialReferenceCount[name];
    };
    const auto textures = [](const char* name) {
        return RecycleModelTexture::textureReferenceCount[name];
    };
    auto skin = platform::Texture2D::Create("Ogre_tex", 2, 2);
    auto body = platform::Material::Create(nullptr, "Ogre_mat");
    body->SetTexture("_MainTex", skin);
    auto eyes = platform::Material::Create(nullptr, "Eyes_mat");  // no main texture
    auto cloak = platform::Material::Create(nullptr, "Cloak_mat");
    auto model = platform::Prefab::Build("Ogre", [&](GameObject& root) {
        auto* a = GameObject::Create("Body", &root)->AddComponent<platform::SkinnedMeshRenderer>();
        // The material list has an empty slot in the middle. It must be skipped, and eyes after it
        // must still be counted.
        a->SetSharedMaterials({body, nullptr, eyes});
        // A listed renderer without any material, which the recycler has to accept.
        GameObject::Create("Bare", &root)->AddComponent<platform::MeshRenderer>();
        // A renderer not listed on the recycler is not counted.
        GameObject::Create("Cloak", &root)
            ->AddComponent<platform::MeshRenderer>()
            ->SetSharedMaterial(cloak);
        root.AddComponent<RecycleModelTexture>()->SetRenderers(
            {a, root.Find("Bare")->GetComponent<platform::MeshRenderer>()});
    });
    EXPECT_EQ(materials("Ogre_mat"), 0);  // the template is inert

    GameObject* first = model->Instantiate();
    GameObject* second = model->Instantiate();
    // Two living copies give two uses for each listed material. Ogre_tex also has two, through the
    // main texture of Ogre_mat.
    EXPECT_EQ(materials("Ogre_mat"), 2);
    EXPECT_EQ(materials("Eyes_mat"), 2);
    EXPECT_EQ(textures("Ogre_tex"), 2);
    EXPECT_EQ(materials("Cloak_mat"), 0);

    GameObject::DestroyImmediate(first);
    EXPECT_EQ(materials("Ogre_mat"), 1);  // released at once
    EXPECT_EQ(textures("Ogre_tex"), 1);
    // One copy still uses the skin, so it has to stay loaded.
    EXPECT_TRUE(skin->IsLoaded());
    GameObject::DestroyImmediate(second);
    EXPECT_EQ(materials("Ogre_mat"), 0);
    EXPECT_EQ(textures("Ogre_tex"), 0);
    // The last copy takes its skin and both materials with it, including eyes, which has no
    // texture. The cloak was never counted, so it stays loaded.
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_FALSE(body->IsLoaded());
    EXPECT_FALSE(eyes->IsLoaded());
    EXPECT_TRUE(cloak->IsLoaded());
    Step();

    // A recycler that never woke gives nothing back.
    auto* sleeping = GameObject::Create("Sleeping");
    // Switched off before the recycler is added, so the recycler does not wake and counts no use.
    sleeping->SetActive(false);
    auto* r = sleeping->AddComponent<platform::MeshRenderer>();
    r->SetSharedMaterial(cloak);
    sleeping->AddComponent<RecycleModelTexture>()->SetRenderers({r});
    GameObject::DestroyImmediate(sleeping);
    // Cloak_mat stays at 0. Giving back a use that was never taken would show here as -1.
    EXPECT_EQ(materials("Cloak_mat"), 0);
}

}  // namespace
}  // namespace Flint::test
