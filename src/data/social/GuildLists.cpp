/*
 * Merges guild replies into three caches and sorts the members for display. Members sit in a map
 * by id, while applicants and suggested guilds are vectors that keep arrival order and are checked
 * for a known id before anything is appended. Accepted links two of them by moving applicants into
 * the member map. The sorted views hold pointers into that map, so they stay valid only until
 * ApplyMembers clears it.
 */
#include "data/social/GuildLists.h"

#include <algorithm>

namespace Orvex::Data {
namespace {

using Member = Message::GuildMemberMsg;

template <class Key>
std::vector<const Member*> LeaderFirst(const std::map<std::uint32_t, Member>& members,
                                       std::uint32_t owner, Key key) {
    std::vector<const Member*> shown;
    for (const auto& [id, m] : members)
        shown.push_back(&m);
    std::sort(shown.begin(), shown.end(), [&](const Member* a, const Member* b) {
        // Ids are unique, so the last comparison settles every tie; std::sort is not stable and
        // could otherwise swap equal members between calls. With owner 5, strengths of 10 for
        // member 5 and 90 for members 1 and 2 give the order 5, 1, 2.
        if ((a->id() == owner) != (b->id() == owner))
            return a->id() == owner;
        if (key(*a) != key(*b))
            return key(*a) > key(*b);
        return a->id() < b->id();
    });
    return shown;
}

}  // namespace

bool GuildLists::ApplyMembers(const Message::GuildMsg& reply) {
    if (reply.members().empty())
        return false;
    _members.clear();
    for (const Member& m : reply.members())
        _members.insert_or_assign(m.id(), m);
    return true;
}

void GuildLists::ApplySomeMembers(const Message::GuildMsg& reply) {
    for (const Member& m : reply.members())
        _members.insert_or_assign(m.id(), m);
}

void GuildLists::ApplyApplicants(const Message::GuildMsg& reply) {
    for (const Member& m : reply.members()) {
        // The entry already held wins and is not refreshed. The list therefore grows only by new
        // ids, and its size can serve as the next start position.
        const bool held = std::any_of(_applicants.begin(), _applicants.end(),
                                      [&](const Member& a) { return a.id() == m.id(); });
        if (!held)
            _applicants.push_back(m);
    }
}

void GuildLists::Accepted(const std::vector<std::uint32_t>& ids) {
    for (std::uint32_t id : ids) {
        const auto it = std::find_if(_applicants.begin(), _applicants.end(),
                                     [id](const Member& a) { return a.id() == id; });
        if (it == _applicants.end())
            continue;
        // The copy has to come before the erase, which invalidates the iterator. An id that is not
        // among the applicants was skipped above, so no member entry is made for it.
        _members.insert_or_assign(id, *it);
        _applicants.erase(it);
    }
}

void GuildLists::Declined(std::uint32_t id) {
    std::erase_if(_applicants, [id](const Member& a) { return a.id() == id; });
}

void GuildLists::ApplySuggested(const Message::GuildMsg& reply) {
    for (const GuildProto& g : reply.guilds()) {
        const bool held = std::any_of(_suggested.begin(), _suggested.end(),
                                      [&](const GuildProto& s) { return s.id() == g.id(); });
        if (!held)
            _suggested.push_back(g);
    }
}

void GuildLists::ApplySearch(const GuildProto& found) {
    for (GuildProto& s : _suggested) {
        if (s.id() == found.id()) {
            // The newer record wins here, unlike in ApplySuggested, and the guild keeps its
            // position in the list.
            s = found;
            return;
        }
    }
    _suggested.push_back(found);
}

void GuildLists::SetOwnActive(std::uint32_t playerId, std::uint32_t active) {
    // A find, so that a player who is not cached does not gain a blank member entry.
    if (const auto it = _members.find(playerId); it != _members.end())
        it->second.set_active(active);
}

std::vector<const Member*> GuildLists::ByStrength(std::uint32_t owner) const {
    return LeaderFirst(_members, owner, [](const Member& m) { return m.atk(); });
}

std::vector<const Member*> GuildLists::ByActivity(std::uint32_t owner) const {
    return LeaderFirst(_members, owner, [](const Member& m) { return m.active(); });
}

}  // namespace Orvex::Data
