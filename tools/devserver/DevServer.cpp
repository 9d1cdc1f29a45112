#include "devserver/DevServer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/HttpFrontEnd.h"
#include "devserver/http/ResendCache.h"
#include "devserver/social/DevRankings.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/KeptAnswers.h"
#include "net/Integrity.h"
#include "platform/base/DateTime.h"
#include "platform/io/Hashes.h"
#include "platform/io/SecureRandom.h"
#include "platform/web/WebUtility.h"

namespace devserver {

namespace {

constexpr std::size_t kRequestHistory = 256;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const std::string* FindHeader(const DevServer::Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name))
            return &value;
    }
    return nullptr;
}

std::optional<std::uint16_t> ParseRpcId(const std::string* text) {
    if (text == nullptr || text->empty())
        return std::nullopt;
    unsigned value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::vector<DevRequest::Field> ParseForm(std::string_view body) {
    std::vector<DevRequest::Field> fields;
    while (!body.empty()) {
        std::size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty())
            continue;
        std::size_t eq = pair.find('=');
        std::string_view name = pair.substr(0, eq);
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        fields.emplace_back(platform::WebUtility::UnEscapeURL(name),
                            platform::WebUtility::UnEscapeURL(value));
    }
    return fields;
}

const char* ServiceName(DevService service) {
    return service == DevService::Center ? "center" : "game";
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        if ((extra == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (extra == 3 && (point < 0x10000 || point > 0x10FFFF))) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Thrown inside an endpoint's transaction when its reply is not a success, so its writes roll back.
struct Unsuccessful {};

}  // namespace

namespace {

// Control characters (escape sequences in a URL, for one) never reach the terminal raw.
std::string EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The pay notice key when none is given: a state file's own, kept beside it (owner only), made
// random when missing; a random one for a state in memory.
DevServerOptions WithPayNoticeKey(DevServerOptions options) {
    if (!options.PayNoticeKey.empty())
        return options;
    const auto fresh = [] { return platform::Hashes::ToHex(platform::SecureRandom::GetBytes(32)); };
    if (options.StatePath.empty() || options.StatePath == ":memory:" ||
        options.StatePath.rfind("file::memory:", 0) == 0) {
        options.PayNoticeKey = fresh();
        return options;
    }
    const std::filesystem::path file = options.StatePath + ".paykey";
    std::string key;
    if (std::ifstream in{file}; in)
        std::getline(in, key);
    if (key.empty()) {
        key = fresh();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::write(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
            if (fd >= 0)
                ::close(fd);
            throw StateFileError(file.string(), "the pay notice key cannot be written");
        }
        ::close(fd);
    }
    options.PayNoticeKey = key;
    return options;
}

DevServerOptions WithEscapedLog(DevServerOptions options) {
    if (options.Log) {
        options.Log = [log = std::move(options.Log)](std::string_view line) {
            log(EscapeControls(line));
        };
    }
    return options;
}

// A file size limit (ulimit -f) past which the state's file cannot grow sends SIGXFSZ, whose default
// ends the process: ignored, the write fails instead (EFBIG) and the request is answered as a
// storage fault, as on a full disk. Once, before the state opens.
const DevServerOptions& IgnoringFileSizeSignal(const DevServerOptions& options) {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
    return options;
}

}  // namespace

DevServer::DevServer(DevServerOptions options)
    : _options(WithPayNoticeKey(WithEscapedLog(std::move(options)))),
      _state(std::make_unique<DevState>(IgnoringFileSizeSignal(_options).StatePath)),
      _replies(std::make_unique<ResendCache<DevReply>>(
          _options.ResendWindow, _options.ResendCacheBytes,
          [](const DevReply& reply) { return reply.Body.size() + sizeof reply; },
          [](const DevReply& reply) { return reply.Status == 200; })) {
    _keptAnswers =
        std::make_unique<KeptAnswers>(*_state, _options.ResendWindow, _options.ResendStoreSeconds);
    _endpoints.CopyFrom(EndpointRegistry::Catalog());
    _socketPort = _options.SocketPort;
}

DevServer::~DevServer() {
    Stop();
}

void DevServer::AddPart(std::unique_ptr<DevServerPart> part) {
    if (_running)
        throw std::logic_error("DevServer::AddPart after Start");
    _parts.push_back(std::move(part));
}

void DevServer::Start() {
    if (_running)
        return;
    if (_options.WithParts) {
        for (const auto& entry : DevServerParts::All())
            _parts.push_back(entry.Create());
    }
    for (auto& part : _parts)
        part->RegisterEndpoints(*this);
    // After the tables are published: the rankings' combat power is counted by them.
    DevRankings::Keep(*this);
    _http = std::make_unique<HttpFrontEnd>(*this);
    _httpPort = _http->Listen(_options.HttpPort);
    _running = true;
    std::size_t started = 0;
    try {
        for (; started < _parts.size(); ++started)
            _parts[started]->Start(*this);
    } catch (...) {
        while (started > 0)
            _parts[--started]->Stop();
        _http->Stop();
        _running = false;
        throw;
    }
}

void DevServer::Stop() {
    if (!_running)
        return;
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it)
        (*it)->Stop();
    _http->Stop();
    _running = false;
}

std::string DevServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_httpPort);
}
std::string DevServer::CenterUrl() const {
    return BaseUrl() + kCenterPath;
}
std::string DevServer::ApiUrl() const {
    return BaseUrl() + kGamePath;
}

void DevServer::AddGet(std::string pathPrefix, GetHandler handler) {
    std::lock_guard guard(_lock);
    _gets[std::move(pathPrefix)] = std::move(handler);
}

DevReply DevServer::HandleGet(const std::string& path) {
    GetHandler handler;
    {
        std::lock_guard guard(_lock);
        std::size_t best = 0;
        for (const auto& [prefix, candidate] : _gets) {
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= best) {
                best = prefix.size();
                handler = candidate;
            }
        }
    }
    if (!handler)
        return DevReply::Error(404, "not found");
    try {
        return handler(path);
    } catch (const DevHttpError& e) {
        return DevReply::Error(e.Status(), e.what());
    } catch (const std::exception& e) {
        return DevReply::Error(500, e.what());
    }
}

namespace {
// The tests' shortcut to an order's grant is a development request: only the pay notice grants an
// order on a server run alone. So is the advertisement reward: no client sends it, and without the
// offerwall's own receipt nothing would bound what it grants. The head and the body check the same.
bool DevelopmentOnly(DevService service, const std::string& resource) {
    return resource.starts_with("/Dev/") ||
           (service == DevService::Center && resource == "/Order/Complete") ||
           (service == DevService::Game && resource == "/FluctSDK/GetFluctReward");
}
}  // namespace

std::optional<DevReply> DevServer::CheckHead(DevService service, const std::string& resource,
                                             const Headers& headers, std::uint32_t* account) const {
    *account = 0;
    const auto endpoint = _endpoints.Lookup(service, resource);
    if (!endpoint)
        return DevReply::Error(404, "no endpoint " + resource);
    if (!_options.DevRequests && DevelopmentOnly(service, resource)) {
        return DevReply::Error(
            404, "no endpoint " + resource + ": development requests are off (--dev-requests)");
    }
    if (endpoint->Rule == SessionRule::SignedNotice)
        return std::nullopt;
    const std::string* token = FindHeader(headers, "Token");
    if (token == nullptr || token->empty()) {
        SessionRule rule = endpoint->Rule;
        if (rule == SessionRule::ServiceDefault)
            rule = service == DevService::Game ? SessionRule::Required : SessionRule::Optional;
        if (rule == SessionRule::Required)
            return DevReply::Error(401, "not signed in");
        return std::nullopt;
    }
    const auto session = _state->LookupToken(*token);
    if (!session)
        return DevReply::Error(401, "unknown token");
    *account = session->AccountId;
    return std::nullopt;
}

DevReply DevServer::HandlePost(DevService service, const std::string& resource,
                               const Headers& headers, const std::string& body, bool* admitted) {
    if (admitted != nullptr)
        *admitted = false;
    const auto endpoint = _endpoints.Lookup(service, resource);
    if (!endpoint)
        return DevReply::Error(404, "no endpoint " + resource);
    if (!_options.DevRequests && DevelopmentOnly(service, resource)) {
        return DevReply::Error(
            404, "no endpoint " + resource + ": development requests are off (--dev-requests)");
    }

    const bool notice = endpoint->Rule == SessionRule::SignedNotice;
    auto rpcId =
        notice ? std::optional<std::uint16_t>(0) : ParseRpcId(FindHeader(headers, "rpcId"));
    if (!rpcId)
        return DevReply::Error(400, "missing or malformed rpcId header");
    const std::string* tokenHeader = notice ? nullptr : FindHeader(headers, "Token");
    std::string token = tokenHeader != nullptr ? *tokenHeader : std::string();
    const std::string* v = FindHeader(headers, "v");
    if (!notice && v == nullptr)
        return DevReply::Error(400, "missing integrity header v");
    if (!notice && !Orvex::Net::Integrity::Check(*v, body, token))
        return DevReply::Error(400, "integrity header v does not match");

    std::optional<DevSession> session;
    if (notice) {
        // no session: the notice names its order
    } else if (!token.empty()) {
        session = _state->LookupToken(token);
        if (!session)
            return DevReply::Error(401, "unknown token");
    } else {
        SessionRule rule = endpoint->Rule;
        if (rule == SessionRule::ServiceDefault) {
            rule = service == DevService::Game ? SessionRule::Required : SessionRule::Optional;
        }
        if (rule == SessionRule::Required)
            return DevReply::Error(401, "not signed in");
    }

    if (admitted != nullptr)
        *admitted = true;

    std::vector<DevRequest::Field> fields = ParseForm(body);
    for (const auto& [name, value] : fields) {
        if (!IsUtf8(name) || !IsUtf8(value)) {
            return DevReply::Error(400, "form field " +
                                            (IsUtf8(name) ? name : std::string("name")) +
                                            " is not valid UTF-8");
        }
    }
    if (token.empty() || !session) {
        return Dispatch(*endpoint, service, resource, std::move(fields), token, *rpcId,
                        std::move(session), nullptr);
    }
    // Only an exact resend of an answered request (same account, whichever of its tokens, rpc id,
    // resource and body) gets the same answer and changes nothing again; one that differs in any of
    // them is a new request. A twin that arrives while the first runs waits for its answer; one
    // whose answer memory let go is answered from the state when the first wrote.
    const std::uint32_t account = session->AccountId;
    const std::string key = std::to_string(*rpcId) + '\n' + ServiceName(service) + resource + '\n' +
                            platform::Hashes::Sha256Hex(std::string_view(body));
    return _replies->Run(account, key, [&] {
        return Dispatch(*endpoint, service, resource, std::move(fields), token, *rpcId,
                        std::move(session), &key);
    });
}

DevReply DevServer::Dispatch(const EndpointRegistry::Endpoint& endpoint, DevService service,
                             const std::string& resource, std::vector<DevRequest::Field> fields,
                             const std::string& token, std::uint16_t rpcId,
                             std::optional<DevSession> session, const std::string* keptKey) {
    const std::uint32_t account = session ? session->AccountId : 0;
    DevRequest request(*this, service, resource, std::move(fields), token, rpcId,
                       std::move(session));
    // A resend whose answer was kept with its write is looked up first thing in the request's
    // transaction; the changes are counted from there.
    std::int64_t before = 0;
    bool wrote = false;
    std::optional<DevReply> kept;
    const auto begun = [&] {
        if (keptKey != nullptr) {
            kept = StoredAnswer(account, *keptKey);
            if (kept)
                throw Unsuccessful{};  // nothing to keep
        }
        before = _state->TotalChanges();
    };
    const auto keep = [&](const DevReply& answer) {
        wrote = _state->TotalChanges() != before;
        if (keptKey != nullptr && wrote)
            StoreAnswer(account, *keptKey, answer);
    };
    // Its record change computed ahead of the lock; stored when the record is still the one it
    // ran on (otherwise, or when it used the state or failed, it runs under the lock below).
    const auto ahead = [&]() -> std::optional<DevReply> {
        AheadChange change;
        std::optional<DevReply> early;
        try {
            const DevState::Ahead noState;
            request.RunAhead(&change);
            early = endpoint.Handle(request);
        } catch (...) {
            early.reset();
        }
        request.RunAhead(nullptr);
        if (!early || early->Status != 200 || !change.Computed)
            return std::nullopt;
        _computedAhead.fetch_add(1, std::memory_order_relaxed);
        bool held = false;
        _state->Transaction([&] {
            _state->ExpectWrite();
            begun();
            if (!_state->CharacterHolds(change.AccountId, change.ServerId, change.Id, *change.Seen))
                return;
            held = true;
            if (change.Bytes) {
                _state->SetCharacterData(change.Id, *change.Bytes, change.Parsed.get());
                _state->SeeRecord(
                    change.AccountId, change.ServerId,
                    {change.Id, std::make_shared<const std::string>(std::move(*change.Bytes)),
                     std::move(change.Parsed)});
            } else if (change.Parsed) {
                // Unchanged: the record parsed goes back for the next change.
                _state->SeeRecord(change.AccountId, change.ServerId,
                                  {change.Id, change.Seen, std::move(change.Parsed)});
            }
            keep(*early);
        });
        if (!held)
            return std::nullopt;
        return early;
    };
    const auto work = [&](DevReply& reply) {
        begun();
        try {
            reply = endpoint.Handle(request);
        } catch (const Unsuccessful&) {
            throw;
        } catch (const DevHttpError& e) {
            reply = DevReply::Error(e.Status(), e.what());
            throw Unsuccessful{};
        } catch (const std::exception& e) {
            // A rule that fails (an id without a row, an item not for sale) refuses the request
            // in the reply's own form; only a reply without one answers 500.
            reply = endpoint.Refuse ? endpoint.Refuse(e.what()) : DevReply::Error(500, e.what());
            throw Unsuccessful{};
        }
        if (reply.Status != 200)
            throw Unsuccessful{};
        keep(reply);
    };
    DevReply reply = DevReply::Error(500, "the endpoint's writes could not be committed");
    // A request that wrote nothing itself, its batch lost by others' writes (a full disk), runs
    // again: it is answered as failed only when its own change is not stored.
    for (int attempt = 0; attempt < 3; ++attempt) {
        kept.reset();
        wrote = false;
        reply = DevReply::Error(500, "the endpoint's writes could not be committed");
        try {
            if (endpoint.DefersState && account != 0 && attempt == 0) {
                if (auto early = ahead()) {
                    reply = std::move(*early);
                    break;
                }
            }
            _state->Transaction([&] { work(reply); });
            break;
        } catch (const Unsuccessful&) {
            break;  // rolled back; reply says why (or a kept answer answers)
        } catch (const DevState::NotStored& e) {
            reply = DevReply::Error(500, e.what());
            if (wrote)
                break;
        } catch (const std::exception& e) {
            reply = DevReply::Error(500, e.what());
            break;
        }
    }
    if (kept)
        reply = std::move(*kept);
    return reply;
}

std::optional<DevReply> DevServer::StoredAnswer(std::uint32_t account,
                                                const std::string& key) const {
    auto kept = _keptAnswers->Find(account, key, platform::DateTime::UtcNow().ToUnixTimeSeconds());
    if (!kept)
        return std::nullopt;
    DevReply reply;
    reply.Status = kept->Status;
    reply.ContentType = std::move(kept->Type);
    reply.Body = std::move(kept->Body);
    return reply;
}

void DevServer::StoreAnswer(std::uint32_t account, const std::string& key, const DevReply& reply) {
    _keptAnswers->Keep(account, key, reply.Status, reply.ContentType, reply.Body,
                       platform::DateTime::UtcNow().ToUnixTimeSeconds());
}

std::size_t DevServer::ResendCacheBytes() const {
    return _replies->Bytes();
}

void DevServer::Record(RecordedRequest request) {
    if (_options.Log) {
        // Method, path and status only: headers and bodies carry tokens and account details.
        _options.Log(request.Method + " " + request.Path + " -> " + std::to_string(request.Status));
    }
    // Bodies are kept up to a bound per request and over all of them, so large or many requests
    // cannot grow the server.
    if (request.Body.size() > _options.RecordedBodyLimit)
        request.Body.resize(_options.RecordedBodyLimit);
    std::lock_guard guard(_lock);
    _recordedBytes += request.Body.size();
    _requests.push_back(std::move(request));
    while (_requests.size() > kRequestHistory ||
           (_recordedBytes > _options.RecordedTotalLimit && _requests.size() > 1)) {
        _recordedBytes -= _requests.front().Body.size();
        _requests.pop_front();
    }
}

std::vector<RecordedRequest> DevServer::Requests() const {
    std::lock_guard guard(_lock);
    return {_requests.begin(), _requests.end()};
}

std::optional<RecordedRequest> DevServer::LastRequest() const {
    std::lock_guard guard(_lock);
    if (_requests.empty())
        return std::nullopt;
    return _requests.back();
}

std::size_t DevServer::CountRequests(const std::string& path) const {
    std::lock_guard guard(_lock);
    return static_cast<std::size_t>(
        std::count_if(_requests.begin(), _requests.end(),
                      [&](const RecordedRequest& r) { return r.Path == path; }));
}

void DevServer::ClearRequests() {
    std::lock_guard guard(_lock);
    _requests.clear();
}

}  // namespace devserver
