// Named pools filled from resource paths with preloading over frames and culling, the temporary pool,
// local template caches and template loaders.
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "ResettablePoolObj.h"
#include "framework/IAutoDepth.h"
#include "framework/IDailyLoginMenu.h"
#include "framework/IMenuBase.h"
#include "framework/InstancePool.h"
#include "framework/LocalPrefabCache.h"
#include "framework/OXPoolManager.h"
#include "framework/PrefabLoader.h"
#include "platform/base/ArgumentException.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiPanel.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::Prefab;
using platform::Resources;
using platform::RoutineRunner;
using platform::Transform;

// Gives a page or a screen a fixed relative depth for the loader tests, which check the panel
// depth computed from it.
class Depth : public platform::Behaviour, public IAutoDepth {
public:
    explicit Depth(std::int32_t relative = 0) : relative_(relative) {}
    // Carries relative_ over, so a cloned page reports the same relative depth as its template.
    Depth(const Depth& other) : platform::Behaviour(other), relative_(other.relative_) {}
    PLATFORM_CLONABLE(Depth)
    std::int32_t RelativeDepth() const override { return relative_; }

private:
    std::int32_t relative_;
};

// A page that counts how often it was told to hide its stand-alone parts.
class DailyMenu : public platform::Behaviour, public IMenuBase, public IDailyLoginMenu {
public:
    DailyMenu() = default;
    // The counter is left out of the copy: a clone starts at 0, so its count covers calls made on
    // the clone itself and none made on the template.
    DailyMenu(const DailyMenu& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(DailyMenu)
    void HideInActivities() override { ++hidden; }
    int hidden = 0;
};

class PoolsTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Several tests look for messages in the captured lines, so normal and warning logging are
        // both switched on before the manager exists.
        FlintLog::LogNormal = true;
        FlintLog::LogWarnings = true;
        // Paths outside this list, such as PoolTest/Missing and PoolTest/Nowhere, have no prefab
        // and serve as the failing cases.
        for (const char* path :
             {"PoolTest/Hit", "PoolTest/Coin", "PoolTest/Ring", "PoolTest/Box"}) {
            Resources::RegisterPrefab(path,
                                      [](GameObject& root) { root.AddComponent<Resettable>(); });
        }
        manager = GameObject::Create("OXPoolManager")->AddComponent<OXPoolManager>();
    }

    // Runs the routine to its end, frame by frame, within a bound.
    void RunToEnd(platform::Routine routine) {
        RoutineRunner::Main().StartCoroutine(std::move(routine));
        // The count covers all coroutines on the main runner, so nothing else may be running
        // there. Preloading does not hold it up: a pool can still be short of its instances when
        // this loop ends, which is why tests step further before counting them.
        for (int i = 0; i < 50 && RoutineRunner::Main().RunningCoroutineCount() > 0; ++i)
            Step();
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_EQ(RoutineRunner::Main().RunningCoroutineCount(), 0);
    }
    // Returns the number of idle instances for a path, or -1 if the pool has no template pool for
    // it, so that "not registered" differs from "all in use" (0). The named pool must exist. The
    // lookup is by prefab pointer, so it relies on loading the path again giving the same prefab
    // object.
    static int Idle(const char* pool, const char* path) {
        const auto templ = Resources::Load<Prefab>(path);
        const TemplatePool* sub = InstancePool::Find(pool)->GetTemplatePool(templ.get());
        return sub ? sub->DespawnedCount() : -1;
    }
    // Counts matching lines of whatever level, not occurrences: a line that holds the text twice
    // still adds 1.
    int Warnings(const std::string& text) const {
        int n = 0;
        for (const LogLine& l : Lines)
            n += l.text.find(text) != std::string::npos;
        return n;
    }

    OXPoolManager* manager = nullptr;
};

TEST_F(PoolsTest, CreatePoolReportsProgressPerLoadedEntryAndPreloadsOnePerFrame) {
    std::vector<float> progress;
    RunToEnd(
        manager->CreatePool(OXPoolManager::EFFECT_POOL,
                            {PoolRes("PoolTest/Hit", 3, 10), PoolRes("PoolTest/Missing", 3, 10),
                             PoolRes("PoolTest/Coin", 2, 10)},
                            [&](float p) { progress.push_back(p); }));
    // The missing prefab counts in the total but reports nothing itself: after Hit progress is
    // 1/3, 2/3 is skipped, and Coin brings it to 3/3.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 1.0f}));
    InstancePool* pool = InstancePool::Find("effect");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_EQ(manager->poolName2LoadedRes().at("effect").size(), 3u);
    // A path that failed to load keeps its entry with a null prefab, which is why the size above
    // is 3 and not 2.
    EXPECT_EQ(manager->poolName2LoadedRes().at("effect").at("PoolTest/Missing"), nullptr);

    // The frames that loaded the later entries preloaded the earlier ones already: finish and count.
    Steps(5);
    EXPECT_EQ(Idle("effect", "PoolTest/Hit"), 3);
    EXPECT_EQ(Idle("effect", "PoolTest/Coin"), 2);

    // Adding to the existing pool loads only the new paths and reports over those alone.
    progress.clear();
    // Hit is registered already, so the total is 1 and loading Ring goes straight to 1.0.
    RunToEnd(manager->CreatePool("effect",
                                 {PoolRes("PoolTest/Hit", 3, 10), PoolRes("PoolTest/Ring", 1, 1)},
                                 [&](float p) { progress.push_back(p); }));
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    // Hit, Coin and Ring; the missing path never got a template pool.
    EXPECT_EQ(pool->TemplatePoolCount(), 3);

    // An empty list creates a pool and reports nothing.
    progress.clear();
    RunToEnd(manager->CreatePool("empty", {}, [&](float p) { progress.push_back(p); }));
    EXPECT_NE(InstancePool::Find("empty"), nullptr);
    EXPECT_TRUE(progress.empty());
}

TEST_F(PoolsTest, PreloadingIsSpreadOverAsManyFramesAsInstances) {
    RunToEnd(manager->CreatePool("effect", {PoolRes("PoolTest/Box", 3, 3)}));
    std::vector<int> idle;
    // The count is read before each step, so the first sample shows the pool as the routine left
    // it, with nothing made yet. Three instances therefore need four samples to be seen arriving
    // one per frame.
    for (int i = 0; i < 4; ++i) {
        idle.push_back(Idle("effect", "PoolTest/Box"));
        Step();
    }
    EXPECT_EQ(idle, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PoolsTest, LoadAndUnloadGoThroughTheServingPoolAndResetTheInstance) {
    RunToEnd(manager->CreatePool("effect", {PoolRes("PoolTest/Hit", 1, 5)}));
    // Lets the preloaded instance appear first; otherwise the check for 0 idle instances below
    // could not tell a reused one from a new one.
    Steps(2);
    Transform* hit = manager->Load("PoolTest/Hit", true);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hit->Position(), platform::Vector3::Zero());
    EXPECT_EQ(Idle("effect", "PoolTest/Hit"), 0);  // the preloaded instance was handed out
    EXPECT_EQ(Warnings("can not find pool object"), 0);

    // Moved out of the pool's hierarchy on purpose: Unload must still find the pool that handed
    // the instance out, and put it back under that pool's transform.
    hit->SetParent(nullptr);
    manager->Unload(hit);
    EXPECT_EQ(hit->GetGameObject()->GetComponent<Resettable>()->reused, 1);
    EXPECT_FALSE(hit->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hit->Parent(), InstancePool::Find("effect")->GetTransform());

    // An object no pool handed out: nothing happens.
    auto* stranger = GameObject::Create("Stranger");
    auto* reset = stranger->AddComponent<Resettable>();
    manager->Unload(stranger->GetTransform());
    manager->Unload(nullptr);
    EXPECT_EQ(reset->reused, 0);
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(PoolsTest, UnservedPathsFallBackToTheTemporaryPoolOnce) {
    Transform* coin = manager->Load("PoolTest/Coin", true);
    ASSERT_NE(coin, nullptr);
    // The first miss warns and registers the path in the temporary pool. The second Load finds it
    // there, so the warning count stays at 1, yet it returns a different object because the first
    // is still in use.
    EXPECT_EQ(Warnings("can not find pool object ,add this to tmpPool:PoolTest/Coin"), 1);
    EXPECT_NE(InstancePool::Find(OXPoolManager::TMP_POOL), nullptr);
    Transform* again = manager->Load("PoolTest/Coin");
    EXPECT_NE(again, coin);
    EXPECT_EQ(Warnings("can not find pool object"), 1);

    // Fallback instances are not returned by UnloadAll, whatever autoUnload said.
    manager->UnloadAll();
    EXPECT_TRUE(coin->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Logged("auto unload:"));

    // Same autoUnload flag, but now a created pool serves the path, so UnloadAll does take the
    // instance back. With a preload of 0 the instance is made on demand.
    RunToEnd(manager->CreatePool("effect", {PoolRes("PoolTest/Ring", 0, 5)}));
    Transform* ring = manager->Load("PoolTest/Ring", true);
    manager->UnloadAll();
    EXPECT_FALSE(ring->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Logged("auto unload:Ring(Clone)"));

    // The fallback needs a prefab too. Load throws for an unknown path, whereas CreatePool records
    // a null and goes on.
    EXPECT_THROW(manager->Load("PoolTest/Nowhere"), platform::ArgumentException);
}

TEST_F(PoolsTest, MistakesAreReportedAndIdleInstancesAreCulledAfterThirtySeconds) {
    // The duplicate path is rejected by the call itself, before the routine is handed to a runner,
    // and no pool is left behind.
    EXPECT_THROW(manager->CreatePool(
                     "twice", {PoolRes("PoolTest/Hit", 1, 1), PoolRes("PoolTest/Hit", 1, 1)}),
                 platform::ArgumentException);
    EXPECT_EQ(InstancePool::Find("twice"), nullptr);
    RunToEnd(manager->AddToPool("absent", {PoolRes("PoolTest/Hit", 1, 1)}));
    EXPECT_TRUE(Logged("pool absent not exist,please create pool first!"));

    RunToEnd(manager->CreatePool("effect", {PoolRes("PoolTest/Hit", 1, 5)}));
    Steps(2);
    std::vector<Transform*> burst;
    // One preloaded instance plus three made on demand gives four in use, and four idle after the
    // unloads.
    for (int i = 0; i < 4; ++i)
        burst.push_back(manager->Load("PoolTest/Hit"));
    for (Transform* t : burst)
        manager->Unload(t);
    EXPECT_EQ(Idle("effect", "PoolTest/Hit"), 4);
    Steps(20 * 30, 1.0f / 30.0f);  // 20 s: still kept for bursts
    EXPECT_EQ(Idle("effect", "PoolTest/Hit"), 4);
    // 20 s and 12 s make 32 s idle, past the thirty-second limit. The surplus three are gone and
    // one instance, the preload count, remains.
    Steps(12 * 30, 1.0f / 30.0f);
    EXPECT_EQ(Idle("effect", "PoolTest/Hit"), 1);

    manager->DestroyPool("effect");
    EXPECT_EQ(InstancePool::Find("effect"), nullptr);
    EXPECT_EQ(manager->poolName2LoadedRes().count("effect"), 1u);  // registrations stay
}

TEST_F(PoolsTest, ALocalCacheHandsOutIdleInstancesThenTheOldestInUse) {
    auto* cacheObject = GameObject::Create("Cache");
    // Built while hidden, so the children are in place before the cache first becomes active and
    // takes them in.
    cacheObject->SetActive(false);
    auto* first = GameObject::Create("first", cacheObject);
    auto* second = GameObject::Create("second", cacheObject);
    auto* cache = cacheObject->AddComponent<LocalPrefabCache>();
    cacheObject->SetActive(true);
    EXPECT_EQ(cache->CachedCount(), 2);

    // Children are handed out in the order they were created under the cache.
    EXPECT_EQ(cache->Load(), first);
    EXPECT_EQ(cache->Load(), second);
    EXPECT_EQ(cache->Load(), first);  // no new instance: the oldest in use again
    EXPECT_EQ(cache->UsingCount(), 2);

    cache->Unload(second);
    // A repeated Unload is ignored; counting it would list the same object as idle twice and hand
    // it to two users.
    cache->Unload(second);
    EXPECT_EQ(cache->CachedCount(), 1);
    EXPECT_FALSE(second->ActiveSelf());

    cache->SpawnNewWhenCacheEmpty = true;
    // The limit includes the two original children. Idle instances go first, so second comes back,
    // then one new object brings the total to 3 and further loads reuse.
    cache->MaxSpawnNum = 3;
    EXPECT_EQ(cache->Load(), second);
    GameObject* made = cache->Load();
    EXPECT_NE(made, first);
    EXPECT_NE(made, second);
    EXPECT_EQ(made->GetTransform()->Parent(), cacheObject->GetTransform());
    EXPECT_EQ(cache->Load(), first);  // at MaxSpawnNum the oldest in use comes back
}

TEST_F(PoolsTest, ACacheMadeOnAHiddenObjectHandsOutItsChildrenAtOnce) {
    auto* cacheObject = GameObject::Create("Cache");
    cacheObject->SetActive(false);
    auto* first = GameObject::Create("first", cacheObject);
    auto* cache = cacheObject->AddComponent<LocalPrefabCache>();
    // The object has never been active, so Load itself must collect the children.
    EXPECT_EQ(cache->Load(), first);
    // Shown later, it takes no child a second time.
    cacheObject->SetActive(true);
    cache->Unload(first);
    // A second collection on activation would have made this more than 1.
    EXPECT_EQ(cache->CachedCount(), 1);
}

TEST_F(PoolsTest, PreloadedCacheCopiesWaitInactiveUnderTheCache) {
    auto* templ = GameObject::Create("Number");
    auto* cacheObject = GameObject::Create("Numbers");
    // Set before the cache is added, since InitPos reports the position the object had by then.
    cacheObject->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* cache = cacheObject->AddComponent<LocalPrefabCache>()->Preload(templ, 2);
    // The template itself is not taken in: two cached objects match the two children, both copies.
    EXPECT_EQ(cache->CachedCount(), 2);
    EXPECT_EQ(cacheObject->GetTransform()->ChildCount(), 2);
    EXPECT_FALSE(cacheObject->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cache->InitPos(), platform::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(cache->Load<platform::Transform>(), cacheObject->GetTransform()->GetChild(0));
    // With no children and no template there is nothing to hand out or copy, so Load throws rather
    // than returning null.
    EXPECT_THROW(GameObject::Create("Empty")->AddComponent<LocalPrefabCache>()->Load(),
                 std::logic_error);
}

TEST_F(PoolsTest, ALoaderPlacesItsPageUnderItselfWithDepthsFromAbove) {
    auto* page = GameObject::Create("Page");
    page->AddComponent<platform::ui::UiPanel>();
    page->AddComponent<Depth>(5);
    page->SetActive(false);

    auto* screen = GameObject::Create("Screen");
    screen->AddComponent<platform::ui::UiPanel>()->SetDepth(10);
    screen->AddComponent<Depth>(2);
    auto* host = GameObject::Create("Host", screen);
    // The host stays inactive until the loader has its prefab and callback, because enabling it is
    // what triggers the load.
    host->SetActive(false);
    auto* loader = host->AddComponent<PrefabLoader>();
    loader->SetPref(page);
    GameObject* given = nullptr;
    loader->Init([&](GameObject* copy) { given = copy; });
    host->SetActive(true);

    GameObject* copy = loader->Loaded();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, given);
    // The copy keeps the plain template name, unlike pooled instances, which end in (Clone). It is
    // also active although the template is not.
    EXPECT_EQ(copy->Name(), "Page");
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform()->Parent(), host->GetTransform());
    // The host has neither a panel nor a depth, so both come from the screen above it: panel depth
    // 10 plus the page's 5 minus the screen's 2 gives 13.
    EXPECT_EQ(copy->GetComponent<platform::ui::UiPanel>()->Depth(), 10 + 5 - 2);

    // A daily-login menu as a page hides its stand-alone parts.
    auto* menu = GameObject::Create("DailyLogin");
    menu->AddComponent<DailyMenu>();
    menu->SetActive(false);
    auto* other = GameObject::Create("Other", screen);
    other->SetActive(false);
    // Init is not called here; the loader works without a callback.
    auto* menuLoader = other->AddComponent<PrefabLoader>();
    menuLoader->SetPref(menu);
    other->SetActive(true);
    EXPECT_EQ(menuLoader->Loaded()->GetComponent<DailyMenu>()->hidden, 1);
}

TEST_F(PoolsTest, ACopiedScreenKeepsItsLoaderWhichLoadsOnTheCopysFirstEnable) {
    auto* page = GameObject::Create("Page");
    page->SetActive(false);
    auto* screen = GameObject::Create("Screen");
    screen->AddComponent<platform::ui::UiPanel>();
    screen->AddComponent<Depth>();
    auto* host = GameObject::Create("Host", screen);
    host->SetActive(false);
    host->AddComponent<PrefabLoader>()->SetPref(page);

    // The copied Host is inactive like its source, so copying the screen loads nothing yet, but
    // the copied loader still refers to the page.
    GameObject* copy = GameObject::Instantiate(screen);
    auto* copied =
        copy->GetTransform()->Find("Host")->GetGameObject()->GetComponent<PrefabLoader>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Loaded(), nullptr);
    copied->GetGameObject()->SetActive(true);
    ASSERT_NE(copied->Loaded(), nullptr);
    EXPECT_EQ(copied->Loaded()->Name(), "Page");
    // The source loader was never enabled and stays empty, so the two loaders do not share what
    // they loaded.
    EXPECT_EQ(host->GetComponent<PrefabLoader>()->Loaded(), nullptr);
}

}  // namespace
}  // namespace Flint::test
