// The seam registry: slots registered beside their tables and interfaces, read installed or
// stand-in as they are now, one name once, and the listing sorted by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/SeamRegistry.h"

namespace Flint::test {
namespace {

struct TestSeamTable {
    struct Inner {
        std::function<void()> Nested;
    };
    std::function<int()> Answer;
    int* Pointer = nullptr;
    Inner Group;

    static TestSeamTable& Current() {
        static TestSeamTable table;
        return table;
    }
};

// A slot's name joins the type and the field path, as in TestSeamTable.Group.Nested; the string
// that opens each group is the owner of the fields after it.
ORVEX_SEAM_SLOTS(TestSeamTable, TestSeamTable::Current(), ("tests/one", Answer),
                 ("tests/two", Pointer, Group.Nested));

// A table whose listing left a field out does not build.
static_assert(!SeamFieldsCover(sizeof(TestSeamTable), sizeof(std::function<int()>) + sizeof(int*)));
// Shows that the check above fails because Group is left out, and not because every size is
// refused.
static_assert(SeamFieldsCover(sizeof(TestSeamTable), sizeof(TestSeamTable)));

class TestSeamTargets {
public:
    virtual ~TestSeamTargets() = default;
    virtual void Reported(int value);  // a stand-in that drops the call
    virtual bool Delegated();          // answers through a delegate once one is installed
    virtual int Own() { return 7; }    // the interface's own answer

    static std::shared_ptr<TestSeamTargets>& Installed() {
        static std::shared_ptr<TestSeamTargets> installed;
        return installed;
    }
    // Chosen again on each call, so a probe sees an object installed later and has an object to
    // look at even when none is installed.
    static TestSeamTargets& Current() {
        static TestSeamTargets standIns;
        return Installed() ? *Installed() : standIns;
    }
    static inline std::function<bool()> Delegate;
};

void TestSeamTargets::Reported(int) {}
bool TestSeamTargets::Delegated() {
    // Calling an empty std::function throws, so it is tested first and an absent delegate answers
    // false.
    return Delegate && Delegate();
}

class ReportingTargets final : public TestSeamTargets {
public:
    void Reported(int value) override { last = value; }
    int last = 0;
};

// The middle value says whether the base class's own body counts as installed: no for Reported,
// only with a delegate for Delegated, yes for Own.
ORVEX_SEAM_METHODS(TestSeamTargets, TestSeamTargets::Current(), ("tests/app", false, Reported),
                   ("tests/guild", static_cast<bool>(TestSeamTargets::Delegate), Delegated),
                   ("tests/state", true, Own));

// Watches the same Delegate that decides Delegated, so one assignment turns both slots.
ORVEX_SEAM_SLOT("TestSeamHook.Free", "tests/hook", TestSeamTargets::Delegate);

bool Installed(const char* name) {
    const SeamRegistry::Slot* slot = SeamRegistry::Find(name);
    if (slot == nullptr)
        throw std::logic_error(std::string("no slot ") + name);
    return slot->Installed();
}

class SeamRegistryTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Pointer may still hold the address of a local of the finished test, so the whole table
        // is emptied.
        TestSeamTable::Current() = {};
        TestSeamTargets::Installed().reset();
        TestSeamTargets::Delegate = nullptr;
        SeamRegistry::Remove("Test.Added");
    }
};

TEST_F(SeamRegistryTest, ATableFieldReadsStandInUntilAssignedThenInstalled) {
    TestSeamTable& table = TestSeamTable::Current();
    for (const char* name :
         {"TestSeamTable.Answer", "TestSeamTable.Pointer", "TestSeamTable.Group.Nested"})
        EXPECT_FALSE(Installed(name)) << name;
    table.Answer = [] { return 1; };
    int value = 0;
    table.Pointer = &value;
    table.Group.Nested = [] {};
    for (const char* name :
         {"TestSeamTable.Answer", "TestSeamTable.Pointer", "TestSeamTable.Group.Nested"})
        EXPECT_TRUE(Installed(name)) << name;
    // Emptying the field again must show at once: the state is read at each query, not remembered
    // from the first assignment.
    table.Answer = nullptr;
    EXPECT_FALSE(Installed("TestSeamTable.Answer"));
    EXPECT_EQ(SeamRegistry::Find("TestSeamTable.Group.Nested")->Owner, "tests/two");
}

TEST_F(SeamRegistryTest, AnInterfaceMethodIsInstalledWhenOverriddenOrItsFallbackHolds) {
    EXPECT_FALSE(Installed("TestSeamTargets.Reported"));
    EXPECT_FALSE(Installed("TestSeamTargets.Delegated"));
    EXPECT_TRUE(Installed("TestSeamTargets.Own"));

    TestSeamTargets::Installed() = std::make_shared<ReportingTargets>();
    EXPECT_TRUE(Installed("TestSeamTargets.Reported"));
    EXPECT_FALSE(Installed("TestSeamTargets.Delegated"));  // not overridden, no delegate

    // The fallback is evaluated at query time, so a delegate set after the object was installed
    // still counts.
    TestSeamTargets::Delegate = [] { return true; };
    EXPECT_TRUE(Installed("TestSeamTargets.Delegated"));
    EXPECT_TRUE(Installed("TestSeamHook.Free"));
}

TEST_F(SeamRegistryTest, ANameRegistersOnceAndNeedsAnOwnerAndAProbe) {
    SeamRegistry::Add("Test.Added", "tests", [] { return true; });
    EXPECT_THROW(SeamRegistry::Add("Test.Added", "other", [] { return false; }), std::logic_error);
    EXPECT_THROW(SeamRegistry::Add("TestSeamTable.Answer", "tests", [] { return true; }),
                 std::logic_error);
    EXPECT_EQ(SeamRegistry::Find("Test.Added")->Owner, "tests");  // the first one stays
    EXPECT_TRUE(Installed("Test.Added"));

    // std::invalid_argument derives from std::logic_error, so these three lines are the stricter
    // ones: the plain error of a duplicate name would not pass here.
    EXPECT_THROW(SeamRegistry::Add("", "tests", [] { return true; }), std::invalid_argument);
    EXPECT_THROW(SeamRegistry::Add("Test.NoOwner", "", [] { return true; }), std::invalid_argument);
    EXPECT_THROW(SeamRegistry::Add("Test.NoProbe", "tests", {}), std::invalid_argument);
    // A refused Add leaves no entry behind.
    EXPECT_EQ(SeamRegistry::Find("Test.NoOwner"), nullptr);
}

TEST_F(SeamRegistryTest, TheListingIsOneLinePerSlotSortedByName) {
    TestSeamTable::Current().Pointer = nullptr;
    TestSeamTable::Current().Answer = [] { return 1; };
    const std::vector<std::string> lines = SeamRegistry::Lines();
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    // Compared with the registry's own count, so slots registered elsewhere in the same program do
    // not upset it.
    EXPECT_EQ(lines.size(), SeamRegistry::Slots().size());
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("TestSeamTable.Answer installed tests/one"));
    EXPECT_TRUE(has("TestSeamTable.Pointer stand-in tests/two"));
    EXPECT_TRUE(has("TestSeamTargets.Own installed tests/state"));
}

}  // namespace
}  // namespace Flint::test
