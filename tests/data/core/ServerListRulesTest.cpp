/*
 * Checks which servers the menu shows, which one is chosen without it, and how a status turns into
 * a refusal, sprite or badge. Cases are written as rows of S, which ListOf turns into a
 * ServerList, and results are compared by id. Throughout, "app.id" stands for the running app and
 * "1.0" for its own version.
 */
#include "data/core/ServerListRules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::Config {
namespace {

struct S {
    int Id;
    ServerStatus Status;
    const char* Version;
    const char* Tag;
    const char* Name = nullptr;  // "s<Id>" when not given
};

// Entries are appended in the given order and repeated ids are kept, because contents is filled as
// a plain list. The order cases and the twins below rely on that.
ServerList ListOf(const std::vector<S>& servers) {
    ServerList list;
    for (const S& s : servers) {
        auto* e = list.add_contents();
        e->set_key(static_cast<std::uint32_t>(s.Id));
        ServerListItem* item = e->mutable_value();
        item->set_id(s.Id);
        item->set_status(s.Status);
        item->set_serverversion(s.Version);
        item->set_tag(s.Tag);
        item->set_name(s.Name ? s.Name : "s" + std::to_string(s.Id));
    }
    return list;
}

// Keeps the order of the servers, so comparing ids also checks their sequence.
std::vector<int> Ids(const ServerListRules::Servers& servers) {
    std::vector<int> ids;
    for (const ServerListItem* s : servers)
        ids.push_back(s->id());
    return ids;
}

TEST(ServerListRulesTest, MenuServers) {
    struct Case {
        const char* what;
        std::vector<S> servers;
        std::vector<int> shown;
    };
    // Tags come first. A tag is read as blank-separated words, so " app.id  x" matches and
    // "app.id2" does not; one match drops the untagged servers, no match leaves only those. Then,
    // if all servers of the own version are DevOnly, exactly these are shown. Otherwise every
    // server that is not DevOnly appears, whatever its version or OFFLINE state: {2, 3} includes a
    // 0.9 server.
    const Case cases[] = {
        {"tag naming the app among others wins",
         {{1, LOW, "1.0", "other app.id"}, {2, LOW, "1.0", ""}, {3, HIGH, "1.0", " app.id  x"}},
         {1, 3}},
        {"no tag names the app: untagged servers only",
         {{1, LOW, "1.0", "other"}, {2, MEDIUM, "1.0", ""}},
         {2}},
        {"a longer name is no match", {{1, LOW, "1.0", "app.id2"}, {2, LOW, "1.0", ""}}, {2}},
        {"all own-version servers DevOnly: exactly those",
         {{1, DevOnly, "1.0", ""}, {2, LOW, "0.9", ""}, {3, DevOnly, "1.0", ""}},
         {1, 3}},
        {"DevOnly beside LOW of own version: non-DevOnly of any version",
         {{1, DevOnly, "1.0", ""}, {2, LOW, "1.0", ""}, {3, HIGH, "0.9", ""}},
         {2, 3}},
        {"no server of own version", {{1, DevOnly, "0.9", ""}, {2, OFFLINE, "0.9", ""}}, {2}},
        {"reply order, not id order",
         {{9, LOW, "1.0", ""}, {3, LOW, "1.0", ""}, {5, LOW, "1.0", ""}},
         {9, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result holds pointers into this list, so the list has to outlive it.
        const ServerList list = ListOf(c.servers);
        const auto shown = ServerListRules::MenuServers(list, "app.id", "1.0");
        EXPECT_EQ(Ids(shown), c.shown);
    }
    // Taken by position: a case inserted before "reply order" would change the input here. Of the
    // three servers shown, the first two are recommended, 9 and 3, not the two highest ids.
    const ServerList three = ListOf(cases[6].servers);
    EXPECT_EQ(
        Ids(ServerListRules::Recommended(ServerListRules::MenuServers(three, "app.id", "1.0"))),
        (std::vector<int>{9, 3}));
}

TEST(ServerListRulesTest, AutoChoose) {
    struct Case {
        const char* what;
        std::vector<S> servers;
        std::optional<std::string> stored;
        int chosen;  // 0: none
        bool direct;
    };
    // Without a stored name the highest id wins: 4 out of 1, 4, 3. OFFLINE is passed over even
    // when it has the highest id, and DevOnly counts only when the whole own version is DevOnly,
    // giving 2 and not the 0.9 server 7. A stored name beats a higher id, and an unknown one
    // yields no server instead of falling back to the newest.
    const Case cases[] = {
        {"newest of own version",
         {{1, LOW, "1.0", ""}, {4, HIGH, "1.0", ""}, {3, MEDIUM, "1.0", ""}},
         {},
         4,
         true},
        {"OFFLINE never chosen without a name",
         {{1, LOW, "1.0", ""}, {9, OFFLINE, "1.0", ""}},
         {},
         1,
         true},
        {"stored name wins", {{1, LOW, "1.0", ""}, {4, HIGH, "1.0", ""}}, "s1", 1, true},
        {"stored OFFLINE server goes to the menu",
         {{1, OFFLINE, "1.0", ""}, {4, LOW, "1.0", ""}},
         "s1",
         1,
         false},
        {"stored name not in the list", {{1, LOW, "1.0", ""}}, "gone", 0, false},
        {"all DevOnly of own version",
         {{1, DevOnly, "1.0", ""}, {2, DevOnly, "1.0", ""}, {7, LOW, "0.9", ""}},
         {},
         2,
         true},
        {"nothing open", {{1, OFFLINE, "1.0", ""}, {2, DevOnly, "0.9", ""}}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerList list = ListOf(c.servers);
        const ServerListItem* chosen = ServerListRules::AutoChoose(list, "app.id", "1.0", c.stored);
        // No server is mapped to 0, so a case must not use 0 as a real id.
        EXPECT_EQ(chosen ? chosen->id() : 0, c.chosen);
        // Also called with a null pointer, for which the answer must be false.
        EXPECT_EQ(ServerListRules::UsableDirectly(chosen), c.direct);
    }

    // Name "a" and id 2 each occur twice. The stored name therefore fits two servers, and without
    // a name the highest id is a tie; both calls throw instead of picking one.
    const ServerList twins =
        ListOf({{1, LOW, "1.0", "", "a"}, {2, LOW, "1.0", "", "a"}, {2, LOW, "1.0", "", "b"}});
    EXPECT_THROW(ServerListRules::AutoChoose(twins, "app.id", "1.0", std::string("a")),
                 std::runtime_error);
    EXPECT_THROW(ServerListRules::AutoChoose(twins, "app.id", "1.0", std::nullopt),
                 std::runtime_error);
}

TEST(ServerListRulesTest, ConfirmIconsAndBadges) {
    // Its status is left at the default 0, which is OFFLINE.
    ServerListItem offline;
    ServerListItem low;
    low.set_status(LOW);
    EXPECT_EQ(ServerListRules::ConfirmRefusal(nullptr), 10589);
    EXPECT_EQ(ServerListRules::ConfirmRefusal(&offline), 10590);
    // An empty optional means that nothing stands against confirming.
    EXPECT_EQ(ServerListRules::ConfirmRefusal(&low), std::nullopt);

    // 7 stands for a status outside the known ones: it falls back to the red sprite, and its badge
    // below is empty.
    const std::pair<int, const char*> sprites[] = {{0, "img_fwqRed"},    {1, "img_fwqGreen"},
                                                   {2, "img_fwqYellow"}, {3, "img_fwqRed"},
                                                   {4, "img_fwqGreen"},  {7, "img_fwqRed"}};
    for (auto [status, sprite] : sprites)
        EXPECT_EQ(ServerListRules::StatusSprite(status), sprite) << status;
    EXPECT_EQ(ServerListRules::StatusBadge(4), "DEVONLY");
    EXPECT_EQ(ServerListRules::StatusBadge(0), "OFFLINE");
    EXPECT_EQ(ServerListRules::StatusBadge(7), "");
    EXPECT_EQ(ServerListRules::LastSelectedServerKey(1234), "LastSelectedServer1234");
}

}  // namespace
}  // namespace Orvex::Config
