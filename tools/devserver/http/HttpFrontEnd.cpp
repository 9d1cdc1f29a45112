#include "devserver/http/HttpFrontEnd.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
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
constexpr int kWorkers = 4;  // threads that run handlers; waiting connections hold none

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

    DevServer& Server;
    // Set under Lock; read without it between a kept connection's requests: a connection that
    // starts reading just as Stop sets it is still open, so Stop's close (posted to its thread)
    // ends it.
    std::atomic<bool> Stopping{false};
    std::mutex Lock;  // guards the two members below
    std::map<std::uint64_t, std::weak_ptr<Connection>> Open;
    std::uint64_t NextId = 0;
    // Body bytes the connections reading a body have reserved (MaxBodiesInFlight bounds them).
    std::atomic<std::size_t> BodiesInFlight{0};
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

    void Accept();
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
    Connection(Impl& owner, tcp::socket socket, std::uint64_t id)
        : _owner(owner), _stream(std::move(socket)), _id(id) {}

    ~Connection() {
        _owner.BodiesInFlight.fetch_sub(_reserved);
        std::lock_guard guard(_owner.Lock);
        _owner.Open.erase(_id);
    }

    void Start() {
        _stream.expires_after(_owner.Server.Options().RequestDeadline);
        _parser.emplace();
        _parser->header_limit(kHeaderLimit);
        _parser->body_limit(_owner.Server.Options().MaxBody);
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHead(ec); });
    }

    // Closes the connection from another thread (the server stops).
    void Close() {
        asio::post(_stream.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            self->_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->_stream.close();
        });
    }

private:
    void OnHead(beast::error_code ec) {
        if (ec)
            return Failed(ec, false);
        const auto& head = _parser->get();
        _path = PathOf(head.target());
        if (http::to_string(head.method()) == "POST" || !_parser->is_done()) {
            // The body's bytes are reserved before any is read: past the budget of bodies read
            // at once, the request is turned away whole (a body without a length counts the most
            // one may hold; one over it is refused 413 by the parser).
            const auto length = _parser->content_length();
            const std::size_t most = _owner.Server.Options().MaxBody;
            const std::size_t wanted =
                !_parser->is_done() ? (length ? std::min<std::uint64_t>(*length, most) : most) : 0;
            if (wanted > 0) {
                const std::size_t budget = _owner.Server.Options().MaxBodiesInFlight;
                std::size_t held = _owner.BodiesInFlight.load();
                do {
                    if (held + wanted > budget) {
                        RecordedRequest record = RecordOf(503);
                        _owner.Server.Record(std::move(record));
                        return Answer(DevReply::Error(503, "busy: too many request bodies at once"),
                                      false);
                    }
                } while (!_owner.BodiesInFlight.compare_exchange_weak(held, held + wanted));
                _reserved = wanted;
            }
            if (beast::iequals(head[http::field::expect], "100-continue") && !_parser->is_done()) {
                // The sender waits for this before the body (curl does for bodies over 1 KiB).
                static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                return asio::async_write(
                    _stream, asio::buffer(kContinue),
                    [self = shared_from_this()](beast::error_code e, std::size_t) {
                        if (e)
                            return self->Failed(e, true);
                        self->ReadBody();
                    });
            }
            return ReadBody();
        }
        Handle();
    }

    void ReadBody() {
        http::async_read(_stream, _buffer, *_parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec)
                                 return self->Failed(ec, true);
                             self->Handle();
                         });
    }

    // A request that never became whole: refused and recorded without its body, or just closed
    // when the peer went away or ran out of time.
    void Failed(beast::error_code ec, bool headRead) {
        if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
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
        auto& request = _parser->get();
        const bool keepAlive = request.keep_alive();
        DevReply reply;
        // The headers are copied once: the endpoint reads them, then the record keeps them.
        DevServer::Headers headers = HeadersOf();
        std::string body;
        if (request.method() == http::verb::post) {
            std::string resource;
            const bool center = StartsWithPath(_path, DevServer::kCenterPath, &resource);
            const bool game = !center && StartsWithPath(_path, DevServer::kGamePath, &resource);
            if (!center && !game) {
                reply = DevReply::Error(404, "no route " + _path);
            } else {
                const DevService service = center ? DevService::Center : DevService::Game;
                bool admitted = false;
                reply =
                    _owner.Server.HandlePost(service, resource, headers, request.body(), &admitted);
                // Requests refused before authentication leave nothing of their body behind.
                if (admitted)
                    body = std::move(request.body());
            }
        } else if (request.method() == http::verb::get) {
            reply = _owner.Server.HandleGet(_path);
        } else {
            reply = DevReply::Error(405, "method not allowed");
        }
        RecordedRequest record = RecordOf(reply.Status, std::move(headers));
        record.Body = std::move(body);
        _owner.Server.Record(std::move(record));
        Answer(std::move(reply), keepAlive);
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

    // A new connection per request cost both sides a connect, an accept and a close each time,
    // most of a local request's CPU; a kept one costs only its reads and writes.
    void Answer(DevReply reply, bool keepAlive) {
        _response = {};
        _response.result(static_cast<unsigned>(reply.Status));
        _response.version(11);
        _response.keep_alive(keepAlive);
        if (reply.Status != 204 && reply.Status != 304) {
            _response.set(http::field::content_type, reply.ContentType);
            _response.body() = std::move(reply.Body);
        }
        _response.prepare_payload();
        _stream.expires_after(_owner.Server.Options().RequestDeadline);
        http::async_write(
            _stream, _response,
            [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                if (!ec && keepAlive && self->Next())
                    return;
                beast::error_code ignored;
                self->_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                self->_stream.close();
            });
    }

    // Reads the connection's next request, unless the server stops (Stop closes only the
    // connections it found open, so none may start reading after it).
    bool Next() {
        if (_owner.Stopping.load())
            return false;
        _owner.BodiesInFlight.fetch_sub(_reserved);
        _reserved = 0;
        _path.clear();
        Start();
        return true;
    }

    Impl& _owner;
    beast::tcp_stream _stream;
    std::uint64_t _id;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;  // one per request
    http::response<http::string_body> _response;
    std::string _path;
    std::size_t _reserved = 0;  // of the owner's BodiesInFlight, until this connection goes
};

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
        // A kept connection's answer must not wait for the peer's acknowledgement of the last one.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::shared_ptr<Connection> connection;
        {
            std::lock_guard guard(Lock);
            if (Stopping) {
                socket.close(ignored);
                return;
            }
            const std::uint64_t id = NextId++;
            connection = std::make_shared<Connection>(*this, std::move(socket), id);
            Open.emplace(id, connection);
        }
        connection->Start();
        Accept();
    });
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
        for (int i = 0; i < kWorkers; ++i)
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
