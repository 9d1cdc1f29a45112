// One protocol request as an endpoint handler sees it: the checked headers, the form fields in
// order, the session of its token and the server's state. Field readers answer 400 when a field is
// missing or malformed, so handlers never see half-read input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/http/DevService.h"
#include "devserver/state/DevSession.h"

namespace devserver {

class DevServer;
class DevState;
struct AheadChange;

class DevRequest {
public:
    using Field = std::pair<std::string, std::string>;

    DevRequest(DevServer& server, DevService service, std::string resource,
               std::vector<Field> fields, std::string token, std::uint16_t rpcId,
               std::optional<DevSession> session);

    DevServer& Server() const { return *_server; }
    DevState& State() const;
    DevService Service() const { return _service; }
    const std::string& Resource() const { return _resource; }  // "/Contract/Operation"
    const std::vector<Field>& Fields() const { return _fields; }
    const std::string& Token() const { return _token; }
    std::uint16_t RpcId() const { return _rpcId; }
    const std::optional<DevSession>& Session() const { return _session; }
    // The session, or a 401 answer when the token is empty or unknown.
    const DevSession& RequireSession() const;

    bool Has(std::string_view name) const;
    const std::string* Find(std::string_view name) const;  // first value, or null
    // Every value in order; 400 past DevServerOptions::MaxListValues of them.
    std::vector<std::string> All(std::string_view name) const;
    const std::string& Text(std::string_view name) const;  // 400 when missing
    std::string TextOr(std::string_view name, std::string fallback) const;
    std::int64_t Int(std::string_view name) const;  // 400 when missing or not a whole number
    bool Bool(std::string_view name) const;         // "True"/"False" in any case; else 400

    // Where a change run ahead of the state's lock is left (TransactAhead); null when the handler
    // runs under the lock.
    AheadChange* Ahead() const { return _ahead; }
    void RunAhead(AheadChange* change) { _ahead = change; }

private:
    DevServer* _server;
    DevService _service;
    std::string _resource;
    std::vector<Field> _fields;
    std::string _token;
    std::uint16_t _rpcId;
    std::optional<DevSession> _session;
    AheadChange* _ahead = nullptr;
};

}  // namespace devserver
