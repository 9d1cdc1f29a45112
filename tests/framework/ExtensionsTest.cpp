// Common extensions, serializable dictionaries and the data helpers of FlintExtensions.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/ClientTime.h"
#include "framework/CommonExtensions.h"
#include "framework/Comparer.h"
#include "framework/FlintExtensions.h"
#include "framework/ITranslationProvider.h"
#include "framework/SerializableUintIntDictionary.h"
#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace Flint::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::GameObject;
using platform::Vector3;

// The tests call the static helpers of CommonExtensions and FlintExtensions, the key comparer and
// the serializable dictionary with small inputs and check the results, including empty, missing
// and failing input. Helpers that take time are started first and then driven with Step, while the
// hourly timer also needs a client time set before it is subscribed to. Random helpers draw from
// the shared platform::Random, so those tests seed it or check only what holds for any order. The
// table readers report failed conversions through the log, which the tests read from the fixture's
// Lines.
class ExtensionsTest : public FrameworkFixture {};

// --- common extensions ---------------------------------------------------------------------------

TEST_F(ExtensionsTest, WindowSizeKeepsTheUiWidthOnNarrowScreens) {
    struct Case {
        int w, h;
        float x, y;
    };
    // Narrow screens get width 720 and a height in proportion: 1080x2340 gives 2340 * 720 / 1080 =
    // 1560. The wide screen gets height 1080 instead, and its width follows. At exactly 2:3 both
    // ways give 720x1080, as 1440x2160 shows.
    const Case cases[] = {
        {1080, 1920, 720, 1280},  {1080, 2340, 720, 1560},
        {1920, 1080, 1920, 1080}, {720, 1080, 720, 1080},  // exactly 2:3 uses 1080
        {1440, 2160, 720, 1080},
    };
    for (const Case& c : cases) {
        const platform::Vector2 size = CommonExtensions::GetWindowSize(c.w, c.h);
        EXPECT_FLOAT_EQ(size.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.y, c.y) << c.w << "x" << c.h;
    }
}

TEST_F(ExtensionsTest, MoveBezierStartsAtTheStartAndStopsShortOfTheTarget) {
    auto* go = GameObject::Create("Coin");
    const Vector3 start(0, 0, 0), middle(5, 10, 0), target(10, 0, 0);
    platform::RoutineRunner::Main().StartCoroutine(
        CommonExtensions::MoveBezier(go->GetTransform(), 1.0f, start, middle, target));
    EXPECT_EQ(go->GetTransform()->Position().x, 0.0f);
    EXPECT_EQ(go->GetTransform()->Position().y, 0.0f);
    // The start position counts as the first update, since it is in place before the loop begins.
    int updates = 1;
    Vector3 last = go->GetTransform()->Position();
    // Forty steps are more than the move needs; once it has ended the position no longer changes
    // and nothing more is counted.
    for (int i = 0; i < 40; ++i) {
        Step();
        const Vector3 now = go->GetTransform()->Position();
        if (now.x != last.x || now.y != last.y)
            ++updates;
        last = now;
    }
    // The range leaves room for one frame more or less when the frame times are summed in floating
    // point.
    EXPECT_GE(updates, 30);
    EXPECT_LE(updates, 31);
    // With x at 0, 5 and 10 the quadratic curve gives x = 10t, so the last position written has t
    // between 0.9 and 1. A caller that needs the exact target has to set it.
    EXPECT_LT(last.x, 10.0f);
    EXPECT_GT(last.x, 9.0f);
}

TEST_F(ExtensionsTest, MoveBezierCallbackFormCallsBackUnlessTheObjectIsDestroyed) {
    auto* go = GameObject::Create("Coin");
    int called = 0;
    CommonExtensions::MoveBezier(go->GetTransform(), 0.1f, {}, {1, 1, 0}, {2, 0, 0},
                                 [&] { ++called; });
    Steps(5);
    EXPECT_EQ(called, 1);

    auto* doomed = GameObject::Create("Doomed");
    CommonExtensions::MoveBezier(doomed->GetTransform(), 0.1f, {}, {1, 1, 0}, {2, 0, 0},
                                 [&] { called += 10; });
    // The object goes away after the move has begun. Its callback would add 10, so a count still
    // at 1 shows that it was not called.
    GameObject::Destroy(doomed);
    Steps(5);
    EXPECT_EQ(called, 1);
}

TEST_F(ExtensionsTest, CenterToLocalPositionOffsetsByThePivot) {
    // The position passed in is the rectangle's centre, and the result is where the pivot lies.
    // For pivot (0, 1) and size 100x40, x = 10 + (0 - 0.5) * 100 = -40 and y = 10 + (1 - 0.5) * 40
    // = 30, while z passes through.
    const Vector3 p = CommonExtensions::CenterPositionToLocalPosition({0, 1}, 100, 40, {10, 10, 3});
    EXPECT_FLOAT_EQ(p.x, -40.0f);
    EXPECT_FLOAT_EQ(p.y, 30.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}

TEST_F(ExtensionsTest, EveryHourTimerFiresAtTheNextFullHourOfTheClientClock) {
    struct Case {
        DateTime now;
        float firstAfter;
    };
    // From 23:40 it is 20 minutes, or 1200 s, to the hour, here across midnight. A start exactly
    // on the hour waits a full 3600 s and does not fire at once.
    const Case cases[] = {
        {DateTime(2024, 3, 10, 23, 40, 0, DateTimeKind::Utc), 1200.0f},
        {DateTime(2024, 3, 10, 14, 0, 0, DateTimeKind::Utc), 3600.0f},
    };
    for (const Case& c : cases) {
        ClientTime::setTime(c.now);
        std::vector<std::int64_t> counts;
        auto sub = CommonExtensions::EveryHourTimer().Subscribe(
            [&](std::int64_t n) { counts.push_back(n); });
        Step(c.firstAfter - 1.0f);
        EXPECT_TRUE(counts.empty());
        // This brings the clock to half a second past the hour. The margin keeps the check clear
        // of rounding at the boundary.
        Step(1.5f);
        EXPECT_EQ(counts, (std::vector<std::int64_t>{0}));
        Step(3600.0f);
        EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1}));
        // The handler holds a reference to counts, which dies with this pass of the loop, so the
        // subscription must end first.
        sub.Dispose();
    }
}

TEST_F(ExtensionsTest, AddAppendsWithoutChangingTheSource) {
    const std::vector<int> source{1, 2};
    EXPECT_EQ(CommonExtensions::Add(source, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.size(), 2u);
}

TEST_F(ExtensionsTest, ComparerOrdersAndHashesByKey) {
    struct Buff {
        std::uint32_t id;
        std::string name;
    };
    Comparer<Buff, std::uint32_t> byId([](const Buff& b) { return b.id; });
    // 4000000000 does not fit a signed 32-bit integer, so a comparison by signed subtraction could
    // order it before 1.
    const Buff small{1, "a"}, big{4000000000u, "b"}, same{1, "c"};
    EXPECT_GT(byId.Compare(big, small), 0);
    EXPECT_LT(byId.Compare(small, big), 0);
    EXPECT_TRUE(byId.Equals(small, same));
    EXPECT_EQ(byId.GetHashCode(small), byId.GetHashCode(same));
    std::vector<Buff> list{big, small};
    // The comparer also serves as the less-than predicate that std::sort needs.
    std::sort(list.begin(), list.end(), byId);
    EXPECT_EQ(list.front().id, 1u);

    // Without a key function there is nothing to order by, and the empty std::function throws when
    // Compare calls it.
    Comparer<Buff, std::uint32_t> empty;
    EXPECT_THROW(empty.Compare(small, big), std::bad_function_call);
}

// --- serializable dictionaries -------------------------------------------------------------------

TEST_F(ExtensionsTest, LoadingRebuildsTheMapFromTheStoredArrays) {
    SerializableUintIntDictionary d;
    // Pairs are read in order, so key 1 first gets 10 and then 30.
    d.StoredKeys() = {1, 2, 1};
    d.StoredValues() = {10, 20, 30};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.Get(1), 30);  // the last occurrence wins
    EXPECT_EQ(d.Get(2), 20);

    // Key 3 has no value at its index, so only the two complete pairs are loaded.
    d.StoredKeys() = {1, 2, 3};
    d.StoredValues() = {10, 20};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_FALSE(d.ContainsKey(3));

    // Run-time changes are not stored.
    d.Add(5, 50);
    // Saving does not copy the map into the arrays, so the reload builds it from the old arrays
    // and key 5 is gone.
    d.OnBeforeSerialize();
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.ContainsKey(5));
}

TEST_F(ExtensionsTest, DictionaryOperationsActOnTheWorkingMap) {
    SerializableUintIntDictionary d;
    d.Add(1, 10);
    d.Set(2, 20);
    // Set replaces the value of an existing key, whereas Add refuses a key that is present, even
    // with a new value.
    d.Set(1, 11);
    EXPECT_THROW(d.Add(1, 12), std::invalid_argument);
    EXPECT_THROW(d.Get(9), std::out_of_range);
    int v = 0;
    EXPECT_TRUE(d.TryGetValue(2, v));
    EXPECT_EQ(v, 20);
    EXPECT_FALSE(d.TryGetValue(9, v));
    EXPECT_TRUE(d.Contains({1, 11}));
    // Removing by pair needs key and value to match. Key 1 holds 11, not 99, so it stays until
    // Remove(1) below takes it by key alone.
    EXPECT_FALSE(d.Remove(std::pair<std::uint32_t, std::int32_t>{1, 99}));
    std::vector<std::uint32_t> keys(d.Keys().begin(), d.Keys().end());
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{1, 2}));
    std::vector<std::pair<std::uint32_t, std::int32_t>> copy(3);
    // Two entries written from index 1 just fill the three slots. From index 2 they would need a
    // fourth, so that call throws.
    d.CopyTo(copy, 1);
    EXPECT_EQ(copy[2], (std::pair<std::uint32_t, std::int32_t>{2, 20}));
    EXPECT_THROW(d.CopyTo(copy, 2), std::out_of_range);
    EXPECT_TRUE(d.Remove(1));
    EXPECT_TRUE(d.StoredKeys().empty());  // the arrays are untouched
}

// --- random picks --------------------------------------------------------------------------------

struct ScriptedStream {
    int next = 0;
    // Returns an index in the range 0 to n - 1 and does not move on, so repeated calls pick the
    // same element. With next = 2 and three elements it is 2 % 3 = 2, the 'c' expected below.
    int Next(int n) { return next % n; }
};

TEST_F(ExtensionsTest, PickRandomDrawsEveryElementAboutEquallyOften) {
    // The fixed seed makes the counts repeatable. Each letter is expected 1000 times with a
    // standard deviation of about 26, so the limits of 850 and 1150 leave wide room.
    platform::Random::InitState(7);
    const std::vector<char> list{'a', 'b', 'c'};
    std::map<char, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[FlintExtensions::PickRandom(list)];
    for (char c : list) {
        EXPECT_GT(seen[c], 850) << c;
        EXPECT_LT(seen[c], 1150) << c;
    }
    EXPECT_EQ(FlintExtensions::PickRandom(std::vector<int>{4}), 4);
    // There is no element to return from an empty list, so the pick throws and gives no default
    // value.
    EXPECT_THROW(FlintExtensions::PickRandom(std::vector<int>{}), std::out_of_range);

    ScriptedStream stream{2};
    EXPECT_EQ(FlintExtensions::PickRandom(list, stream), 'c');  // the caller's stream decides
    const std::set<int> values{3, 5, 7};
    EXPECT_TRUE(values.count(FlintExtensions::GetRandomItem(values)));
}

TEST_F(ExtensionsTest, PickRandomExcludeAvoidsTheExcludedElementWhereItCan) {
    // An unfiltered pick would return "a" about half the time, so twenty seeds make a pass by luck
    // very unlikely.
    for (int seed = 0; seed < 20; ++seed) {
        platform::Random::InitState(seed);
        EXPECT_EQ(FlintExtensions::PickRandomExclude<std::string>({"a", "b"}, "a"), "b");
    }
    // When the exclusion leaves nothing, the result is a default-constructed element, here the
    // empty string. A caller cannot tell this from a real empty element.
    EXPECT_EQ(FlintExtensions::PickRandomExclude<std::string>({"a"}, "a"), "");
    EXPECT_EQ(FlintExtensions::PickRandomExclude<std::string>({"a"}, "b"), "a");
    EXPECT_EQ(FlintExtensions::PickRandomExclude<std::string>({}, "b"), "");
}

}  // namespace

// The values have a gap and one lies above 127, so neither counting up from zero nor a signed byte
// would cover them.
enum class Corner : std::uint8_t { Left = 1, Right = 2, Far = 200 };

}  // namespace Flint::test

// The language offers no plain list of an enum's values, so this specialisation supplies one. It
// has to stand in the Flint namespace and before the first use of GetRandomEnum with Corner, which
// is why the test namespace is closed and reopened around it.
template <>
struct Flint::FlintEnumValues<Flint::test::Corner> {
    using Corner = Flint::test::Corner;
    static constexpr std::array values{Corner::Far, Corner::Left, Corner::Right};
};

namespace Flint::test {
namespace {

TEST_F(ExtensionsTest, RandomEnumFollowsTheSeedAndReseedsTheSharedGenerator) {
    // The call seeds the shared generator with 42 before drawing, so the draw after it is fixed
    // too. Code that relies on its own random sequence loses its place when it calls this.
    const Corner first = FlintExtensions::GetRandomEnum<Corner>(nullptr, 42);
    const int afterFirst = platform::Random::Range(0, 1000000);
    EXPECT_EQ(FlintExtensions::GetRandomEnum<Corner>(nullptr, 42), first);
    EXPECT_EQ(platform::Random::Range(0, 1000000), afterFirst);  // later draws follow from the seed
    std::set<Corner> seen;
    // Forty different seeds give each of the three values ample chance to turn up.
    for (int seed = 0; seed < 40; ++seed)
        seen.insert(FlintExtensions::GetRandomEnum<Corner>(nullptr, seed));
    EXPECT_EQ(seen.size(), 3u);
    // A type without a list of values falls back to its zero value.
    EXPECT_EQ(FlintExtensions::GetRandomEnum<int>(nullptr, 1), 0);
}

TEST_F(ExtensionsTest, ReshuffleKeepsTheElements) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    FlintExtensions::Reshuffle(list);
    // Sorting a copy removes the random order, so the check proves that no element was lost or
    // doubled, not that the order changed.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// --- list helpers --------------------------------------------------------------------------------

TEST_F(ExtensionsTest, PopReturnsTheLastAfterRemovingTheFirstEqualElement) {
    std::vector<int> list{1, 2, 1};
    // The value comes from the end, but the element removed is the first one equal to it. Index 0
    // goes and {2, 1} is left, not {1, 2}.
    EXPECT_EQ(FlintExtensions::Pop(list), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    std::vector<int> empty;
    // Popping an empty list gives the type's default value and does not throw.
    EXPECT_EQ(FlintExtensions::Pop(empty), 0);
    EXPECT_TRUE(FlintExtensions::Empty(empty));
    FlintExtensions::Push(empty, 3);
    EXPECT_EQ(FlintExtensions::Pop(empty), 3);
    EXPECT_TRUE(empty.empty());
}

// --- table readers -------------------------------------------------------------------------------

TEST_F(ExtensionsTest, TableReadersConvertOrFallBackWithAWarning) {
    Hashtable ht;
    FlintExtensions::Put(ht, "text12", "12");
    FlintExtensions::Put(ht, "twelve", "twelve");
    FlintExtensions::Put(ht, "half", 2.5);
    FlintExtensions::Put(ht, "threeHalves", 3.5);
    FlintExtensions::Put(ht, "yes", true);
    FlintExtensions::Put(ht, "none", nullptr);
    FlintExtensions::Put(ht, "big", std::int64_t{1} << 40);
    FlintExtensions::Put(ht, "quarter", "1.25");

    EXPECT_EQ(FlintExtensions::OptInt(ht, "text12"), 12);
    EXPECT_EQ(FlintExtensions::OptInt(ht, "half"), 2);  // halves to even
    EXPECT_EQ(FlintExtensions::OptInt(ht, "threeHalves"), 4);
    EXPECT_EQ(FlintExtensions::OptInt(ht, "yes"), 1);
    // A null entry is present and converts to 0, so the default 9 is not used. It applies when the
    // key is missing, as on the next line, or when a conversion fails.
    EXPECT_EQ(FlintExtensions::OptInt(ht, "none", 9), 0);
    EXPECT_EQ(FlintExtensions::OptInt(ht, "missing", 9), 9);
    // Neither a successful conversion nor a missing key writes a warning.
    EXPECT_TRUE(Lines.empty());

    EXPECT_EQ(FlintExtensions::OptInt(ht, "twelve", 7), 7);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].level, platform::LogType::Warning);
    // Finding the text at position 0 means that the line starts with it; the reason for the
    // failure follows.
    EXPECT_EQ(Lines[0].text.rfind("Error get member: twelve;", 0), 0u);
    EXPECT_GT(Lines[0].text.size(),
              std::string("Error get member: twelve;").size());  // the error's message
    EXPECT_EQ(FlintExtensions::OptInt(ht, "big", 5), 5);         // too large for 32 bits

    EXPECT_EQ(FlintExtensions::OptString(ht, "yes"), "True");
    EXPECT_EQ(FlintExtensions::OptString(ht, "half"), "2.5");
    EXPECT_EQ(FlintExtensions::OptString(ht, "none", "dflt"), "dflt");  // no text form: warned
    EXPECT_TRUE(Logged("Error get member: none;"));
    EXPECT_TRUE(FlintExtensions::OptBool(ht, "yes"));
    EXPECT_TRUE(FlintExtensions::OptBool(ht, "half"));
    // Null reads as false even though the default is true, while the text "twelve" has no truth
    // value and so yields the default.
    EXPECT_FALSE(FlintExtensions::OptBool(ht, "none", true));
    EXPECT_TRUE(FlintExtensions::OptBool(ht, "twelve", true));
    EXPECT_DOUBLE_EQ(FlintExtensions::OptDouble(ht, "quarter"), 1.25);
    EXPECT_DOUBLE_EQ(FlintExtensions::OptDouble(ht, "twelve", -1.0), -1.0);
}

// --- time, numbers, texts ------------------------------------------------------------------------

TEST_F(ExtensionsTest, UnixTimeCountsFromTheLocalEpoch) {
    platform::DeviceTimeZone::SetFixedOffset(9 * platform::TimeSpan::TicksPerHour);
    // The epoch is taken as device time, which at UTC+9 is 09:00 on 1 January 1970.
    EXPECT_EQ(FlintExtensions::toUnixtimestamp(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Local)),
              0);
    // A UTC value is off by the device's offset.
    EXPECT_EQ(FlintExtensions::toUnixtimestamp(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)),
              -32400);
    EXPECT_EQ(
        FlintExtensions::DataTime2UnixTime(DateTime(1970, 1, 1, 9, 0, 1, 900, DateTimeKind::Local)),
        1);
    // This lies 0.9 s before the epoch and is cut toward zero; rounding down would give -1.
    EXPECT_EQ(FlintExtensions::DataTime2UnixTime(
                  DateTime(1970, 1, 1, 8, 59, 59, 100, DateTimeKind::Local)),
              0);
    const DateTime back = FlintExtensions::FromUnixTime(DateTime(), 60);
    EXPECT_EQ(back, DateTime(1970, 1, 1, 9, 1, 0));
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(ExtensionsTest, AbsModLiesInTheRangeOfAPositiveDivisor) {
    struct Case {
        std::int32_t a, b, expected;
    };
    // The built-in remainder keeps the sign of the dividend, so -7 % 5 is -2 and 5 is added to
    // give 3. INT_MIN with -1 has its own case because the plain operator overflows there.
    const Case cases[] = {{-1, 5, 4}, {7, 5, 2},        {-5, 5, 0},
                          {-7, 5, 3}, {INT_MIN, -1, 0}, {7, -5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(FlintExtensions::AbsMod(c.a, c.b), c.expected) << c.a << " % " << c.b;
    EXPECT_THROW(FlintExtensions::AbsMod(1, 0), std::domain_error);
}

TEST_F(ExtensionsTest, ClampCutsAtUtf16Units) {
    // Each Chinese character is one UTF-16 unit but three UTF-8 bytes, so three units keep two of
    // them and the 'a'. A cut at three bytes would keep only the first.
    EXPECT_EQ(FlintExtensions::Clamp("你好abc", 3), "你好a");
    EXPECT_EQ(FlintExtensions::Clamp("abc", 3), "abc");
    EXPECT_EQ(FlintExtensions::Clamp("abc", 0), "");
}

// Its results show which id or term was asked for, so the test can check the lookup without real
// texts.
class Texts : public ITranslationProvider {
public:
    std::string GetTransResultById(std::int32_t id) override { return "id" + std::to_string(id); }
    std::string GetTermTranslation(std::string_view term) override {
        return "tr:" + std::string(term);
    }
};

TEST_F(ExtensionsTest, NumberWordsAndTermsGoThroughTheTranslationProvider) {
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 3),
              "三");  // the source text without a provider
    EXPECT_EQ(FlintExtensions::ToLocalization("Shop"), "Shop");
    Texts texts;
    FlintExtensions::SetTranslationProvider(&texts);
    // The ids do not follow the numbers in steps of one, so each number has to be mapped to its
    // own id. The numbers 0 and 6, just outside the range, give an empty text.
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 1), "id10618");
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 3), "id10118");
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 5), "id10620");
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 0), "");
    EXPECT_EQ(FlintExtensions::Num2NumCode(nullptr, 6), "");
    EXPECT_EQ(FlintExtensions::ToLocalization("Shop"), "tr:Shop");
    // The provider is a local object registered by pointer, so it must be taken out before the
    // test returns.
    FlintExtensions::SetTranslationProvider(nullptr);
}

}  // namespace
}  // namespace Flint::test
