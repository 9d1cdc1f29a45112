/*
 * Narrows the server list in steps to what a player may see or be given. Without a stored name,
 * the menu and the automatic choice share the tag filter and one candidate step, and differ only
 * in which statuses their fallback lets through. The results are pointers into the caller's list,
 * so that list must outlive them and stay unchanged while they are used. Nothing here keeps state
 * between calls.
 */
#include "data/core/ServerListRules.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orvex::Config {
namespace {

using Servers = ServerListRules::Servers;

// Compares whole words, case included: with the tag "a bc" the id "bc" matches but "b" does not.
// An empty tag or an empty appId never matches, since a word needs j > i.
bool TagNames(const std::string& tag, std::string_view appId) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < tag.size() && tag[j] != ' ')
            ++j;
        if (j > i && std::string_view(tag).substr(i, j - i) == appId)
            return true;
        i = j;
    }
    return false;
}

template <class Pred>
Servers Where(const Servers& servers, Pred pred) {
    Servers out;
    for (const ServerListItem* s : servers) {
        if (pred(*s))
            out.push_back(s);
    }
    return out;
}

// The candidates of both choices: the filtered servers of the client's version when they are all
// DevOnly (and there is one), otherwise the filtered servers that pass `fallback`.
template <class Fallback>
Servers Candidates(const ServerList& list, std::string_view appId, std::string_view clientVersion,
                   Fallback fallback) {
    const Servers filtered = ServerListRules::TagFilter(list, appId);
    Servers ofVersion = Where(
        filtered, [&](const ServerListItem& s) { return s.serverversion() == clientVersion; });
    // The empty check is needed because all_of is true for no servers: without it a version that
    // has no server would answer an empty list instead of the fallback.
    const bool allDev = !ofVersion.empty() &&
                        std::all_of(ofVersion.begin(), ofVersion.end(),
                                    [](const ServerListItem* s) { return s->status() == DevOnly; });
    return allDev ? ofVersion : Where(filtered, fallback);
}

// The one server that matches, null for none; two matches fail.
template <class Pred>
const ServerListItem* Single(const Servers& servers, Pred pred) {
    const ServerListItem* found = nullptr;
    for (const ServerListItem* s : servers) {
        if (!pred(*s))
            continue;
        // The walk goes on after the first match, so that a duplicate is reported rather than
        // settled by list order.
        if (found != nullptr)
            throw std::runtime_error("Sequence contains more than one matching element");
        found = s;
    }
    return found;
}

Servers AllOf(const ServerList& list) {
    Servers all;
    for (const ServerList::ContentsEntry& e : list.contents())
        all.push_back(&e.value());
    return all;
}

}  // namespace

Servers ServerListRules::TagFilter(const ServerList& list, std::string_view appId) {
    const Servers all = AllOf(list);
    Servers named = Where(all, [&](const ServerListItem& s) { return TagNames(s.tag(), appId); });
    if (!named.empty())
        return named;
    return Where(all, [](const ServerListItem& s) { return s.tag().empty(); });
}

Servers ServerListRules::MenuServers(const ServerList& list, std::string_view appId,
                                     std::string_view clientVersion) {
    return Candidates(list, appId, clientVersion,
                      [](const ServerListItem& s) { return s.status() != DevOnly; });
}

Servers ServerListRules::Recommended(const Servers& shown) {
    // Takes the smaller of 2 and the size, so a list of one or none is not read past its end.
    return Servers(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(
                                                      std::min<std::size_t>(2, shown.size())));
}

std::optional<int> ServerListRules::ConfirmRefusal(const ServerListItem* selected) {
    // Null is tested first, since the next test reads the status.
    if (selected == nullptr)
        return TextSelectServer;
    if (selected->status() == OFFLINE)
        return TextMaintenance;
    return std::nullopt;
}

const ServerListItem* ServerListRules::AutoChoose(const ServerList& list, std::string_view appId,
                                                  std::string_view clientVersion,
                                                  const std::optional<std::string>& storedName) {
    // A stored name is looked up in the whole list, past the tag, version and status rules, and
    // the search ends here: a name that is gone gives null, not the newest server.
    if (storedName) {
        return Single(AllOf(list),
                      [&](const ServerListItem& s) { return s.name() == *storedName; });
    }
    const Servers candidates = Candidates(list, appId, clientVersion, [](const ServerListItem& s) {
        return s.status() == LOW || s.status() == MEDIUM || s.status() == HIGH;
    });
    // For no candidates max_element answers end(), which must not be dereferenced.
    if (candidates.empty())
        return nullptr;
    const std::int32_t newest =
        (*std::max_element(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
            return a->id() < b->id();
        }))->id();
    return Single(candidates, [&](const ServerListItem& s) { return s.id() == newest; });
}

bool ServerListRules::UsableDirectly(const ServerListItem* server) {
    return server != nullptr && server->status() != OFFLINE;
}

std::string_view ServerListRules::StatusSprite(int status) {
    if (status == LOW || status == DevOnly)
        return "img_fwqGreen";
    if (status == MEDIUM)
        return "img_fwqYellow";
    return "img_fwqRed";
}

std::string ServerListRules::StatusBadge(int status) {
    if (!ServerStatus_IsValid(status))
        return "";
    std::string name = ServerStatus_Name(static_cast<ServerStatus>(status));
    // Capitals turn DevOnly into DEVONLY; the cast to unsigned char is required because toupper is
    // undefined for other negative values.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string ServerListRules::LastSelectedServerKey(std::uint32_t accountId) {
    return "LastSelectedServer" + std::to_string(accountId);
}

}  // namespace Orvex::Config
