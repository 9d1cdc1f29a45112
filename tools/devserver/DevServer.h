// The local game server: account centre and game-server HTTP API on one loopback port, state in
// SQLite, and the self-registered parts (socket protocol, config bundle). Tests run it in-process
// on free ports; ulmarch-devserver runs it as a process.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/DevServerOptions.h"
#include "devserver/DevServerPart.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/DevService.h"
#include "devserver/http/EndpointRegistry.h"
#include "devserver/http/RecordedRequest.h"
#include "devserver/state/DevState.h"

namespace devserver {

class HttpFrontEnd;
template <class Answer>
class ResendCache;
class KeptAnswers;

class DevServer {
public:
    static constexpr const char* kCenterPath = "/UlmarchCenter";  // the account centre's API path
    static constexpr const char* kGamePath = "/UlmarchGame";      // the game server's API path
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using GetHandler = std::function<DevReply(const std::string& path)>;

    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    void Start();  // throws std::runtime_error when a port cannot be bound
    void Stop();   // parts first, then HTTP; safe to call twice
    bool IsRunning() const { return _running; }

    const DevServerOptions& Options() const { return _options; }
    // The key the pay notices are signed with (never logged).
    const std::string& PayNoticeKey() const { return _options.PayNoticeKey; }
    int HttpPort() const { return _httpPort; }
    int SocketPort() const { return _socketPort; }
    void SetSocketPort(int port) { _socketPort = port; }  // by the socket part once bound
    std::string BaseUrl() const;                          // "http://127.0.0.1:<port>"
    std::string CenterUrl() const;                        // BaseUrl() + kCenterPath
    std::string ApiUrl() const;                           // BaseUrl() + kGamePath

    EndpointRegistry& Endpoints() { return _endpoints; }
    DevState& State() { return *_state; }
    // GET route for static content; the longest matching prefix of the path answers.
    void AddGet(std::string pathPrefix, GetHandler handler);
    void AddPart(std::unique_ptr<DevServerPart> part);  // before Start
    template <class T>
    T* Part() const {
        for (const auto& part : _parts) {
            if (auto* typed = dynamic_cast<T*>(part.get()))
                return typed;
        }
        return nullptr;
    }

    // The protocol check and dispatch of one POST to `service` (resource "/Contract/Operation"):
    // 404 for an unknown resource, 400 for a missing or malformed "rpcId" or a missing or wrong "v",
    // 401 for an unknown token (or none where the endpoint needs a session), 400 naming a form field
    // that is not UTF-8, then the handler, whose state writes are one transaction kept only when it
    // answers 200. `admitted` (when given) tells whether the request passed those checks.
    DevReply HandlePost(DevService service, const std::string& resource, const Headers& headers,
                        const std::string& body, bool* admitted = nullptr);
    // What the head alone tells of a POST, before its body is read: the refusal HandlePost would
    // answer for an unknown resource, development requests turned off, no token where the
    // endpoint needs a session or one that names none (none when the head passes), and the account the token names (0: none).
    std::optional<DevReply> CheckHead(DevService service, const std::string& resource,
                                      const Headers& headers, std::uint32_t* account) const;
    DevReply HandleGet(const std::string& path);
    void Record(RecordedRequest request);

    std::vector<RecordedRequest> Requests() const;  // the most recent ones, oldest first
    std::optional<RecordedRequest> LastRequest() const;
    std::size_t CountRequests(const std::string& path) const;
    void ClearRequests();

    // Bytes of the answers kept for resends (tests of the memory bound).
    std::size_t ResendCacheBytes() const;
    // Record changes computed ahead of the state's lock so far, whether stored or run again under
    // it (the record changed meanwhile).
    std::uint64_t ChangesComputedAhead() const { return _computedAhead.load(); }

private:
    DevReply Dispatch(const EndpointRegistry::Endpoint& endpoint, DevService service,
                      const std::string& resource, std::vector<DevRequest::Field> fields,
                      const std::string& token, std::uint16_t rpcId,
                      std::optional<DevSession> session, const std::string* keptKey);
    // The stored answer of the account's request `key` (one that wrote), if still kept.
    std::optional<DevReply> StoredAnswer(std::uint32_t account, const std::string& key) const;
    // Stores the answer with the write it belongs to (inside the request's transaction).
    void StoreAnswer(std::uint32_t account, const std::string& key, const DevReply& reply);

    DevServerOptions _options;
    std::unique_ptr<DevState> _state;
    std::unique_ptr<ResendCache<DevReply>> _replies;  // per player: exact resends' answers
    std::unique_ptr<KeptAnswers> _keptAnswers;        // writes' answers, stored with them
    EndpointRegistry _endpoints;
    std::vector<std::unique_ptr<DevServerPart>> _parts;
    std::unique_ptr<HttpFrontEnd> _http;
    int _httpPort = 0;
    int _socketPort = 0;
    bool _running = false;
    std::atomic<std::uint64_t> _computedAhead{0};

    mutable std::mutex _lock;                 // guards the members below
    std::map<std::string, GetHandler> _gets;  // by path prefix
    std::deque<RecordedRequest> _requests;    // bounded history
    std::size_t _recordedBytes = 0;           // body bytes kept in _requests
};

}  // namespace devserver
