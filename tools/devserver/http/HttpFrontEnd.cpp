#include "devserver/http/HttpFrontEnd.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <boost/optional.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kHeaderLimit = 64u << 10;
// Threads that run handlers (waiting connections hold none). A handler's thread waits for its
// batch to be synced: enough of them that the players' requests meet in one batch, fewer under a
// small descriptor limit (each takes two).
constexpr int kWorkers = 32;
constexpr int kFewestWorkers = 2;

int Workers() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kWorkers;
    return static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 32, kFewestWorkers, kWorkers));
}
// Descriptors left to the sockets, the state and the logs when the limit bounds HTTP connections.
constexpr rlim_t kDescriptorsKept = 400;

using Clock = std::chrono::steady_clock;

// A string body that grows as its bytes arrive: an announced length reserves nothing (the string
// body reserves it whole, so a head alone could take the server's memory).
struct ArrivingBody {
    using value_type = std::string;

    static std::uint64_t size(const value_type& body) { return body.size(); }

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& body) : _body(body) {}
        void init(const boost::optional<std::uint64_t>&, beast::error_code& ec) { ec = {}; }
        template <class ConstBufferSequence>
        std::size_t put(const ConstBufferSequence& buffers, beast::error_code& ec) {
            std::size_t n = 0;
            for (auto it = asio::buffer_sequence_begin(buffers);
                 it != asio::buffer_sequence_end(buffers); ++it) {
                const asio::const_buffer piece = *it;
                _body.append(static_cast<const char*>(piece.data()), piece.size());
                n += piece.size();
            }
            ec = {};
            return n;
        }
        void finish(beast::error_code& ec) { ec = {}; }

    private:
        value_type& _body;
    };
};

// The path of a request target: the query cut off and percent escapes decoded (a malformed escape
// stays as written), as the routes and the log see it.
std::string PathOf(beast::string_view target) {
    const std::string_view raw(target.data(), std::min(target.find('?'), target.size()));
    std::string path;
    path.reserve(raw.size());
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && hex(raw[i + 1]) >= 0 && hex(raw[i + 2]) >= 0) {
            path.push_back(static_cast<char>(hex(raw[i + 1]) * 16 + hex(raw[i + 2])));
            i += 2;
        } else {
            path.push_back(raw[i]);
        }
    }
    return path;
}

bool StartsWithPath(const std::string& path, const char* prefix, std::string* rest) {
    const std::string_view p(prefix);
    if (path.size() <= p.size() || path.compare(0, p.size(), p) != 0 || path[p.size()] != '/')
        return false;
    *rest = path.substr(p.size());
    return true;
}

}  // namespace

struct HttpFrontEnd::Impl {
    explicit Impl(DevServer& s) : Server(s) {}

    class Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;

    DevServer& Server;
    // Set under Lock; read without it between a kept connection's requests: a connection that
    // starts reading just as Stop sets it is still open, so Stop's close (posted to its thread)
    // ends it.
    std::atomic<bool> Stopping{false};
    // Guards the members below and every connection's admission fields: who is open, what each
    // holds of the budgets, and which to close for a newcomer.
    std::mutex Lock;
    std::map<std::uint64_t, std::weak_ptr<Connection>> Open;
    std::uint64_t NextId = 0;
    std::size_t Anonymous = 0;       // open connections that never carried a session
    std::size_t SignedIn = 0;        // and those that did
    std::size_t MaxConnections = 0;  // Options().MaxHttpConnections within the descriptor limit
    std::size_t Reserve = 0;         // of them, kept for signed-in connections
    std::size_t Bodies = 0;          // body bytes arrived of requests not handled yet
    std::map<std::string, std::size_t> BodiesOf;   // by peer
    std::size_t Answers = 0;                       // answer bytes not taken by their peers yet
    std::map<std::string, std::size_t> AnswersOf;  // by peer
    // Bytes of large bodies and answers let go since the heap was last given back.
    std::atomic<std::size_t> Freed{0};
    std::atomic<bool> Trimming{false};
    std::atomic<std::uint64_t> DroppedAnswers{0};  // since the start, for the log
    // One context per worker thread, run by it alone, the accepted connections dealt out in turn:
    // a connection's reads, handler and writes stay on one thread. Four threads on one context
    // woke each other for every completion, a dozen futex calls a request. Declared after what
    // connections touch in their destructors: handlers still queued when a context goes are
    // destroyed with it, and with them their connections.
    std::vector<std::unique_ptr<asio::io_context>> Ios;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> Working;
    std::size_t NextIo = 0;  // acceptor's strand only
    std::unique_ptr<tcp::acceptor> Acceptor;
    std::unique_ptr<asio::steady_timer> Backoff;  // waits out accept errors (descriptors used up)
    std::vector<std::thread> Threads;
    bool Listening = false;
    bool AcceptErrorLogged = false;
    bool RefusingLogged = false;  // acceptor's strand only

    void Accept();
    void Admit(tcp::socket socket);
    // Under Lock: every open connection, held in `into`, which the caller keeps until the lock is
    // let go (a connection whose last holder let go under the lock would take it as it goes).
    void Live(std::vector<ConnectionPtr>& into);
    // Of `live`, the connections `keep` passes: the one waiting longest in the peer holding the
    // most of them (none when none passes).
    template <class Keep>
    static ConnectionPtr Longest(const std::vector<ConnectionPtr>& live, const Keep& keep);
    // Under Lock: the connection no longer counts on any bound (it is closing or gone).
    void Uncount(Connection& c);
    // Lets `bytes` of freed memory count towards giving the heap back, and gives it back once
    // enough went (on the calling thread, one at a time).
    void Released(std::size_t bytes);
    void Log(const std::string& line) {
        if (Server.Options().Log)
            Server.Options().Log(line);
    }
    // Errors reach the terminal whatever the request log does (a quiet server still says why it
    // stopped answering).
    static void LogError(const std::string& line) {
        std::clog << "[devserver http] " << line << '\n';
    }
};

// Requests on one connection, one after the other: each whole request (head and body) must arrive
// within the deadline; reading waits asynchronously, so a slow sender holds no thread. A well-formed
// request that asks to keep the connection (HTTP/1.1's default) gets its answer and then the next
// request is read; a refused or malformed one closes it after its answer, as does a stopping server.
class HttpFrontEnd::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    // Where a connection is with its request: what may be closed for another.
    enum class Phase { Waiting, Reading, Working, Answering };

    Connection(Impl& owner, tcp::socket socket, std::uint64_t id, std::string address)
        : _owner(owner),
          _stream(std::move(socket)),
          _sweep(_stream.get_executor()),
          _id(id),
          _address(std::move(address)) {
        Peer = _address;
    }

    ~Connection() {
        std::size_t freed = 0;
        {
            std::lock_guard guard(_owner.Lock);
            freed = BodyBytes + AnswerBytes;
            _owner.Uncount(*this);
            _owner.Open.erase(_id);
        }
        _owner.Released(freed);
    }

    void Start() {
        ExpiresAfter(_owner.Server.Options().RequestDeadline);
        _parser.emplace();
        _parser->header_limit(kHeaderLimit);
        _parser->body_limit(_owner.Server.Options().MaxBody);
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHead(ec); });
    }

    // Closes the connection from another thread (the server stops, or it makes way for another).
    void Close() {
        _closing.store(true);
        asio::post(_stream.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            self->_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->_stream.close();
        });
    }

    const std::string& Address() const { return _address; }

    // Admission fields, under the owner's Lock.
    Phase Now = Phase::Waiting;
    Clock::time_point Since = Clock::now();  // of Now
    std::uint32_t Account = 0;               // the last session it carried; 0: never one
    bool Counted = true;                     // on the owner's connection counts
    std::string Peer;                        // whose budgets the current request spends
    std::size_t BodyBytes = 0;               // of the owner's Bodies
    Clock::time_point BodySince;             // when its body began to arrive
    std::size_t AnswerBytes = 0;             // of the owner's Answers

private:
    void Enter(Phase phase) {
        std::lock_guard guard(_owner.Lock);
        Now = phase;
        Since = Clock::now();
    }

    void OnHead(beast::error_code ec) {
        if (ec)
            return Failed(ec, false);
        const auto& head = _parser->get();
        _path = PathOf(head.target());
        std::uint32_t account = 0;
        if (head.method() == http::verb::post) {
            // Refused on its head alone, before a byte of its body is read or held.
            std::optional<DevReply> refusal;
            std::string resource;
            const bool center = StartsWithPath(_path, DevServer::kCenterPath, &resource);
            const bool game = !center && StartsWithPath(_path, DevServer::kGamePath, &resource);
            if (!center && !game) {
                refusal = DevReply::Error(404, "no route " + _path);
            } else {
                refusal = _owner.Server.CheckHead(center ? DevService::Center : DevService::Game,
                                                  resource, HeadersOf(), &account);
            }
            if (refusal) {
                _owner.Server.Record(RecordOf(refusal->Status));
                return Answer(std::move(*refusal), false);
            }
        } else if (const auto token = head.find("Token");
                   token != head.end() && !token->value().empty()) {
            // A GET needs no session; one that names its player spends that player's budgets.
            if (const auto session = _owner.Server.State().LookupToken(
                    std::string_view(token->value().data(), token->value().size())))
                account = session->AccountId;
        }
        if (!Admitted(account)) {
            _owner.Server.Record(RecordOf(503));
            return Answer(DevReply::Error(503, "busy: too many connections of this account"),
                          false);
        }
        if (_parser->is_done())
            return Handle();
        if (beast::iequals(head[http::field::expect], "100-continue")) {
            // The sender waits for this before the body (curl does for bodies over 1 KiB).
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(_stream, asio::buffer(kContinue),
                                     [self = shared_from_this()](beast::error_code e, std::size_t) {
                                         if (e)
                                             return self->Failed(e, true);
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    // The request's head is known: its budgets are its account's (its address's without a
    // session), and a connection that carries a session leaves the anonymous budget for the
    // reserved one. Past the account's bound of connections its longest waiting one goes; false
    // when none can (all of them are running requests): this one is turned away.
    bool Admitted(std::uint32_t account) {
        ConnectionPtr victim;
        std::vector<ConnectionPtr> live;
        {
            std::lock_guard guard(_owner.Lock);
            Now = Phase::Reading;
            Since = BodySince = Clock::now();
            Peer = account != 0 ? "account " + std::to_string(account) : _address;
            if (account == 0 || account == Account || !Counted)
                return true;
            if (Account == 0) {
                --_owner.Anonymous;
                ++_owner.SignedIn;
            }
            Account = account;
            _owner.Live(live);
            std::size_t held = 0;
            for (const auto& c : live)
                held += c->Counted && c->Account == account ? 1 : 0;
            if (held <= _owner.Server.Options().MaxHttpConnectionsPerAccount)
                return true;
            victim = Longest(live, [&](const Connection& c) {
                return &c != this && c.Account == account &&
                       (c.Now == Phase::Waiting || c.Now == Phase::Answering);
            });
            if (!victim) {
                _owner.Uncount(*this);
                return false;
            }
            _owner.Uncount(*victim);
        }
        victim->Close();
        return true;
    }

    void ReadBody() {
        http::async_read_some(_stream, _buffer, *_parser,
                              [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                  if (ec)
                                      return self->Failed(ec, true);
                                  if (!self->Charge())
                                      return self->Busy();
                                  if (self->_parser->is_done())
                                      return self->Handle();
                                  self->ReadBody();
                              });
    }

    // Charges the body bytes that arrived since the last read to the budgets. Past one, the
    // slowest sender within it (bytes a second since its body began) gives up what it holds and
    // is closed; false when that is this one.
    bool Charge() {
        const std::size_t arrived = _parser->get().body().size();
        std::vector<ConnectionPtr> closing;
        std::vector<ConnectionPtr> live;
        bool charged = true;
        {
            std::lock_guard guard(_owner.Lock);
            if (!Counted)
                return false;  // made way for another meanwhile
            const std::size_t more = arrived - BodyBytes;
            const auto& options = _owner.Server.Options();
            const auto now = Clock::now();
            const auto rate = [&](const Connection& c, std::size_t bytes) {
                const double seconds =
                    std::max(std::chrono::duration<double>(now - c.BodySince).count(), 1e-3);
                return static_cast<double>(bytes) / seconds;
            };
            for (;;) {
                const bool all = _owner.Bodies + more > options.MaxBodiesInFlight;
                const bool mine = _owner.BodiesOf[Peer] + more > options.MaxBodiesInFlightPerPeer;
                if (!all && !mine)
                    break;
                Connection* slowest = this;
                double lowest = rate(*this, arrived);
                if (live.empty())
                    _owner.Live(live);
                for (const auto& c : live) {
                    if (c.get() == this || !c->Counted || c->BodyBytes == 0 ||
                        (!all && c->Peer != Peer))
                        continue;
                    if (const double r = rate(*c, c->BodyBytes); r < lowest) {
                        lowest = r;
                        slowest = c.get();
                    }
                }
                if (slowest == this) {
                    charged = false;
                    break;
                }
                closing.push_back(slowest->shared_from_this());
                _owner.Uncount(*slowest);
            }
            if (charged) {
                _owner.Bodies += more;
                _owner.BodiesOf[Peer] += more;
                BodyBytes = arrived;
            }
        }
        for (const auto& c : closing)
            c->Close();
        return charged;
    }

    void Busy() {
        _owner.Server.Record(RecordOf(503));
        Answer(DevReply::Error(503, "busy: too many request bodies at once"), false);
    }

    // A request that never became whole: refused and recorded without its body, or just closed
    // when the peer went away or ran out of time, or the connection made way for another.
    void Failed(beast::error_code ec, bool headRead) {
        if (_closing.load() || ec == beast::error::timeout || ec == http::error::end_of_stream ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            ec == asio::error::eof) {
            return;
        }
        DevReply reply = ec == http::error::body_limit ? DevReply::Error(413, "body too large")
                         : ec == http::error::bad_content_length
                             ? DevReply::Error(400, "malformed Content-Length")
                         : ec == http::error::partial_message
                             ? DevReply::Error(400, "incomplete body")
                             : DevReply::Error(400, "malformed request: " + ec.message());
        if (headRead || _parser->is_header_done()) {
            RecordedRequest record = RecordOf(reply.Status);
            _owner.Server.Record(std::move(record));
        }
        Answer(std::move(reply), false);
    }

    void Handle() {
        Enter(Phase::Working);
        auto& request = _parser->get();
        const bool keepAlive = request.keep_alive();
        DevReply reply;
        // The headers are copied once: the endpoint reads them, then the record keeps them.
        DevServer::Headers headers = HeadersOf();
        std::string body;
        if (request.method() == http::verb::post) {
            std::string resource;
            const bool center = StartsWithPath(_path, DevServer::kCenterPath, &resource);
            const DevService service = center ? DevService::Center : DevService::Game;
            if (!center)
                StartsWithPath(_path, DevServer::kGamePath, &resource);  // checked at the head
            bool admitted = false;
            reply = _owner.Server.HandlePost(service, resource, headers, request.body(), &admitted);
            // Requests refused before authentication leave nothing of their body behind.
            if (admitted)
                body = std::move(request.body());
        } else if (request.method() == http::verb::get) {
            reply = _owner.Server.HandleGet(_path);
        } else {
            reply = DevReply::Error(405, "method not allowed");
        }
        ReleaseBody();
        RecordedRequest record = RecordOf(reply.Status, std::move(headers));
        record.Body = std::move(body);
        _owner.Server.Record(std::move(record));
        Answer(std::move(reply), keepAlive);
    }

    // The handled body leaves the budgets and memory (the record keeps its own bounded copy).
    void ReleaseBody() {
        std::size_t freed = 0;
        {
            std::lock_guard guard(_owner.Lock);
            freed = BodyBytes;
            if (Counted && BodyBytes > 0) {
                _owner.Bodies -= BodyBytes;
                if ((_owner.BodiesOf[Peer] -= BodyBytes) == 0)
                    _owner.BodiesOf.erase(Peer);
            }
            BodyBytes = 0;
        }
        std::string().swap(_parser->get().body());
        _owner.Released(freed);
    }

    DevServer::Headers HeadersOf() const {
        DevServer::Headers headers;
        for (const auto& field : _parser->get())
            headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        return headers;
    }

    RecordedRequest RecordOf(int status) const { return RecordOf(status, HeadersOf()); }
    RecordedRequest RecordOf(int status, DevServer::Headers headers) const {
        RecordedRequest record;
        const auto& request = _parser->get();
        record.Method = std::string(http::to_string(request.method()));
        record.Path = _path;
        record.Headers = std::move(headers);
        record.Status = status;
        return record;
    }

    // Charges an answer to the unread-answer budgets. Past one, the oldest unread answers within
    // it are dropped with their connections; false when none is left to drop and this one would
    // still pass (this one is dropped: a resend gets its kept answer).
    bool ChargeAnswer(std::size_t bytes) {
        std::vector<ConnectionPtr> closing;
        std::vector<ConnectionPtr> live;
        bool charged = true;
        {
            std::lock_guard guard(_owner.Lock);
            const auto& options = _owner.Server.Options();
            Now = Phase::Answering;
            Since = Clock::now();
            if (!Counted)
                return false;
            for (;;) {
                const bool all = _owner.Answers + bytes > options.MaxUnsentAnswers;
                const bool mine = _owner.AnswersOf[Peer] + bytes > options.MaxUnsentAnswersPerPeer;
                if (!all && !mine)
                    break;
                Connection* oldest = nullptr;
                if (live.empty())
                    _owner.Live(live);
                for (const auto& c : live) {
                    if (c.get() == this || !c->Counted || c->AnswerBytes == 0 ||
                        (!all && c->Peer != Peer))
                        continue;
                    if (oldest == nullptr || c->Since < oldest->Since)
                        oldest = c.get();
                }
                if (oldest == nullptr) {
                    charged = false;
                    break;
                }
                closing.push_back(oldest->shared_from_this());
                _owner.Uncount(*oldest);
            }
            if (charged) {
                _owner.Answers += bytes;
                _owner.AnswersOf[Peer] += bytes;
                AnswerBytes = bytes;
            }
        }
        for (const auto& c : closing)
            c->Close();
        return charged;
    }

    void ReleaseAnswer() {
        std::size_t freed = 0;
        {
            std::lock_guard guard(_owner.Lock);
            freed = AnswerBytes;
            if (Counted && AnswerBytes > 0) {
                _owner.Answers -= AnswerBytes;
                if ((_owner.AnswersOf[Peer] -= AnswerBytes) == 0)
                    _owner.AnswersOf.erase(Peer);
            }
            AnswerBytes = 0;
            Now = Phase::Waiting;
            Since = Clock::now();
        }
        std::string().swap(_body);
        _owner.Released(freed);
    }

    // A new connection per request cost both sides a connect, an accept and a close each time,
    // most of a local request's CPU; a kept one costs only its reads and writes.
    void Answer(DevReply reply, bool keepAlive) {
        if (!ChargeAnswer(reply.Body.size())) {
            // Said at the first drop and then at each doubling of their count: a flood of them
            // does not flood the log.
            const std::uint64_t dropped = _owner.DroppedAnswers.fetch_add(1) + 1;
            if ((dropped & (dropped - 1)) == 0)
                LogError(std::to_string(dropped) +
                         " answers dropped with their connections: the unread answers are at "
                         "their bound");
            beast::error_code ignored;
            _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            _stream.close();
            return;
        }
        // The head as beast's serializer wrote it (the same fields in the same order), written in
        // one gathered write with the body, without the serializer's buffer sequences.
        const auto status = static_cast<http::status>(reply.Status);
        const bool bodiless = reply.Status == 204 || reply.Status == 304;
        const beast::string_view reason = http::obsolete_reason(status);
        _head.clear();
        _head.append("HTTP/1.1 ").append(std::to_string(reply.Status)).append(" ");
        _head.append(reason.data(), reason.size()).append("\r\n");
        if (!keepAlive)
            _head.append("Connection: close\r\n");
        _body.clear();
        if (!bodiless) {
            _head.append("Content-Type: ").append(reply.ContentType).append("\r\n");
            _head.append("Content-Length: ").append(std::to_string(reply.Body.size()));
            _head.append("\r\n");
            _body = std::move(reply.Body);
        }
        _head.append("\r\n");
        ExpiresAfter(_owner.Server.Options().RequestDeadline);
        const std::array<asio::const_buffer, 2> answer{asio::buffer(_head), asio::buffer(_body)};
        asio::async_write(
            _stream.socket(), answer,
            [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                self->ReleaseAnswer();
                if (!ec && keepAlive && self->Next())
                    return;
                beast::error_code ignored;
                self->_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                self->_stream.close();
            });
    }

    // The deadline of what the connection does now (reading a request, writing its answer). A
    // timer per operation armed the kernel's timer twice a request: a sweep of the connection's
    // own, a few times per deadline, closes it once its deadline has passed.
    void ExpiresAfter(Clock::duration deadline) {
        _deadline = Clock::now() + deadline;
        if (_sweeping)
            return;
        _sweeping = true;
        _sweepEvery = std::clamp<Clock::duration>(deadline / 8, std::chrono::milliseconds(5),
                                                  std::chrono::seconds(1));
        _sweep.expires_after(_sweepEvery);
        Sweep();
    }
    void Sweep() {
        _sweep.async_wait([weak = weak_from_this()](beast::error_code ec) {
            const auto self = weak.lock();
            if (ec || !self)
                return;
            if (Clock::now() >= self->_deadline) {
                beast::error_code ignored;
                self->_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
                self->_stream.close();
                return;
            }
            self->_sweep.expires_at(self->_sweep.expiry() + self->_sweepEvery);
            self->Sweep();
        });
    }

    // Reads the connection's next request, unless the server stops (Stop closes only the
    // connections it found open, so none may start reading after it) or it made way for another.
    bool Next() {
        if (_owner.Stopping.load() || _closing.load())
            return false;
        _path.clear();
        // A large request's buffer is not kept while the connection waits.
        if (_buffer.size() == 0 && _buffer.capacity() > kHeaderLimit)
            _buffer.shrink_to_fit();
        Start();
        return true;
    }

    Impl& _owner;
    beast::tcp_stream _stream;
    asio::steady_timer _sweep;  // on the connection's thread, as every use of what follows
    Clock::time_point _deadline;
    Clock::duration _sweepEvery{};
    bool _sweeping = false;
    std::uint64_t _id;
    const std::string _address;  // the peer's
    std::atomic<bool> _closing{false};
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<ArrivingBody>> _parser;  // one per request
    std::string _head;  // the answer being written: its head and its body
    std::string _body;
    std::string _path;
};

void HttpFrontEnd::Impl::Live(std::vector<ConnectionPtr>& into) {
    into.reserve(Open.size());
    for (const auto& [id, weak] : Open) {
        if (auto c = weak.lock())
            into.push_back(std::move(c));
    }
}

template <class Keep>
HttpFrontEnd::Impl::ConnectionPtr HttpFrontEnd::Impl::Longest(
    const std::vector<ConnectionPtr>& live, const Keep& keep) {
    std::map<std::string_view, std::size_t> held;
    std::vector<const ConnectionPtr*> candidates;
    for (const auto& c : live) {
        if (!c->Counted || !keep(*c))
            continue;
        ++held[c->Account != 0 ? std::string_view(c->Peer) : std::string_view(c->Address())];
        candidates.push_back(&c);
    }
    ConnectionPtr longest;
    std::size_t most = 0;
    for (const ConnectionPtr* each : candidates) {
        const ConnectionPtr& c = *each;
        const std::size_t n =
            held[c->Account != 0 ? std::string_view(c->Peer) : std::string_view(c->Address())];
        if (n > most || (n == most && c->Since < longest->Since)) {
            most = n;
            longest = c;
        }
    }
    return longest;
}

void HttpFrontEnd::Impl::Uncount(Connection& c) {
    if (!c.Counted)
        return;
    c.Counted = false;
    --(c.Account != 0 ? SignedIn : Anonymous);
    if (c.BodyBytes > 0) {
        Bodies -= c.BodyBytes;
        if ((BodiesOf[c.Peer] -= c.BodyBytes) == 0)
            BodiesOf.erase(c.Peer);
    }
    if (c.AnswerBytes > 0) {
        Answers -= c.AnswerBytes;
        if ((AnswersOf[c.Peer] -= c.AnswerBytes) == 0)
            AnswersOf.erase(c.Peer);
    }
}

void HttpFrontEnd::Impl::Released(std::size_t bytes) {
    // Bodies and answers of a few hundred KiB sit in the arenas' middle once freed, out of
    // reach of the heap's own trimming at its top: without this, a burst of them stays resident.
    constexpr std::size_t kLarge = 256u << 10;
    constexpr std::size_t kTrimAfter = 32u << 20;
    if (bytes < kLarge || Freed.fetch_add(bytes) + bytes < kTrimAfter)
        return;
    if (Trimming.exchange(true))
        return;
    Freed.store(0);
    ::malloc_trim(0);
    Trimming.store(false);
}

void HttpFrontEnd::Impl::Accept() {
    asio::io_context& io = *Ios[NextIo++ % Ios.size()];
    Acceptor->async_accept(io, [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !Acceptor->is_open())
            return;
        if (ec) {
            // Out of descriptors or a transient error: say so once, wait briefly, keep accepting.
            if (!AcceptErrorLogged) {
                AcceptErrorLogged = true;
                LogError("accept failed: " + ec.message() + "; retrying");
            }
            Backoff->expires_after(std::chrono::milliseconds(50));
            Backoff->async_wait([this](beast::error_code e) {
                if (!e)
                    Accept();
            });
            return;
        }
        AcceptErrorLogged = false;
        Admit(std::move(socket));
        Accept();
    });
}

// A newcomer always gets in while some open connection waits for a request (or sends its body):
// past the anonymous bound the longest waiting anonymous one makes way, past the bound in all a
// signed-in one that waits between requests (else an anonymous one). Only when every open
// connection in its way is running a request or writing its answer is the newcomer closed.
void HttpFrontEnd::Impl::Admit(tcp::socket socket) {
    beast::error_code ignored;
    const auto peer = socket.remote_endpoint(ignored);
    if (ignored) {
        socket.close(ignored);  // gone already
        return;
    }
    // A kept connection's answer must not wait for the peer's acknowledgement of the last one.
    socket.set_option(tcp::no_delay(true), ignored);
    using Phase = Connection::Phase;
    const auto waiting = [](const Connection& c) { return c.Now == Phase::Waiting; };
    const auto anonymous = [](const Connection& c) {
        return c.Account == 0 && (c.Now == Phase::Waiting || c.Now == Phase::Reading);
    };
    ConnectionPtr connection;
    ConnectionPtr victim;
    std::vector<ConnectionPtr> live;
    bool refused = false;
    {
        std::lock_guard guard(Lock);
        if (Stopping) {
            socket.close(ignored);
            return;
        }
        if (Anonymous + Reserve >= MaxConnections) {
            Live(live);
            victim = Longest(live, anonymous);
            refused = !victim;
        } else if (Anonymous + SignedIn >= MaxConnections) {
            Live(live);
            victim =
                Longest(live, [&](const Connection& c) { return c.Account != 0 && waiting(c); });
            if (!victim)
                victim = Longest(live, anonymous);
            refused = !victim;
        }
        if (victim)
            Uncount(*victim);
        if (!refused) {
            const std::uint64_t id = NextId++;
            connection = std::make_shared<Connection>(*this, std::move(socket), id,
                                                      peer.address().to_string());
            Open.emplace(id, connection);
            ++Anonymous;
        }
    }
    if (refused) {
        if (!RefusingLogged)
            LogError("refusing connections: " + std::to_string(MaxConnections) +
                     " are open, each running a request");
        RefusingLogged = true;
        socket.close(ignored);
        return;
    }
    RefusingLogged = false;
    if (victim)
        victim->Close();
    connection->Start();
}

HttpFrontEnd::HttpFrontEnd(DevServer& server) : _impl(std::make_unique<Impl>(server)) {}

HttpFrontEnd::~HttpFrontEnd() {
    Stop();
}

int HttpFrontEnd::Listen(int port) {
    Impl& impl = *_impl;
    const tcp::endpoint endpoint(asio::ip::make_address(kLoopback),
                                 static_cast<unsigned short>(port));
    // One strand for the acceptor and its back-off timer: Stop closes them from another thread.
    if (impl.Ios.empty()) {
        for (int i = 0, n = Workers(); i < n; ++i)
            impl.Ios.push_back(std::make_unique<asio::io_context>(1));
    }
    auto acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(*impl.Ios.front()));
    try {
        acceptor->open(endpoint.protocol());
        // Exclusive: no second process may listen on the same port (no SO_REUSEPORT); SO_REUSEADDR
        // only lets a restart bind while old connections linger.
        acceptor->set_option(tcp::acceptor::reuse_address(true));
        acceptor->set_option(tcp::no_delay(true));
        acceptor->bind(endpoint);
        acceptor->listen(asio::socket_base::max_listen_connections);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 " (HTTP port in use?): " + e.what());
    }
    const int bound = acceptor->local_endpoint().port();
    // Connections stop short of the descriptor limit: an accept that fails for want of one stalls
    // every newcomer, a signed-in player's among them.
    const DevServerOptions& options = impl.Server.Options();
    impl.MaxConnections = std::max<std::size_t>(options.MaxHttpConnections, 2);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const rlim_t room = limit.rlim_cur > 2 * kDescriptorsKept
                                ? limit.rlim_cur - kDescriptorsKept
                                : limit.rlim_cur / 2;
        impl.MaxConnections = std::min<std::size_t>(impl.MaxConnections, std::max<rlim_t>(room, 2));
    }
    impl.Reserve = std::min(options.HttpSignedInReserve, impl.MaxConnections / 2);
    impl.Acceptor = std::move(acceptor);
    impl.Backoff = std::make_unique<asio::steady_timer>(impl.Acceptor->get_executor());
    impl.Listening = true;
    asio::post(impl.Acceptor->get_executor(), [&impl] { impl.Accept(); });
    for (auto& io : impl.Ios) {
        impl.Working.push_back(asio::make_work_guard(*io));
        impl.Threads.emplace_back([&context = *io] { context.run(); });
    }
    return bound;
}

void HttpFrontEnd::Stop() {
    Impl& impl = *_impl;
    if (!impl.Listening)
        return;
    impl.Listening = false;
    // Stop accepting, then close every connection, accepted or waiting for its request; the worker
    // threads end once nothing is left to run. A connection accepted from here on is dropped at
    // once (Stopping is read under the same lock that registers connections).
    std::vector<std::shared_ptr<Impl::Connection>> open;
    {
        std::lock_guard guard(impl.Lock);
        impl.Stopping = true;
        for (auto& [id, weak] : impl.Open) {
            if (auto connection = weak.lock())
                open.push_back(std::move(connection));
        }
    }
    asio::post(impl.Acceptor->get_executor(), [&impl] {
        beast::error_code ignored;
        impl.Acceptor->close(ignored);
        impl.Backoff->cancel();
    });
    for (auto& connection : open)
        connection->Close();
    open.clear();
    impl.Working.clear();
    for (auto& thread : impl.Threads)
        thread.join();
    impl.Threads.clear();
    // Whatever was still queued when the workers ran out (closing handlers) runs here, before the
    // acceptor and timer go.
    for (auto& io : impl.Ios) {
        io->restart();
        io->poll();
    }
    impl.Acceptor.reset();
    impl.Backoff.reset();
    for (auto& io : impl.Ios)
        io->restart();
    impl.Stopping = false;
}

}  // namespace devserver
