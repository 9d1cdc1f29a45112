#include "devserver/http/HttpFrontEnd.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <thread>

#include "devserver/DevServer.h"

namespace devserver {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

RecordedRequest RecordOf(const httplib::Request& request, int status) {
    RecordedRequest record;
    record.Method = request.method;
    record.Path = request.path;
    record.Headers.assign(request.headers.begin(), request.headers.end());
    record.Body = request.body;
    record.Status = status;
    return record;
}

void Answer(httplib::Response& response, const DevReply& reply) {
    response.status = reply.Status;
    if (reply.Status != 204 && reply.Status != 304)
        response.set_content(reply.Body, reply.ContentType.c_str());
}

// A request refused before any endpoint saw it: answered and recorded without its body.
void Refuse(httplib::Response& response, const httplib::Request& request, const DevReply& reply,
            DevServer& server) {
    Answer(response, reply);
    RecordedRequest record = RecordOf(request, reply.Status);
    record.Body.clear();
    server.Record(std::move(record));
}

}  // namespace

struct HttpFrontEnd::Impl {
    explicit Impl(DevServer& s) : Server(s) {}

    DevServer& Server;
    httplib::Server Http;
    std::thread Thread;
    bool Listening = false;
    std::atomic<bool> Ended{false};  // the listen loop has returned

    void Route(const std::string& path, DevService service) {
        // Read through a content reader: the plain form path of the library refuses form bodies over
        // 8 KiB, and protocol forms carry whole JSON messages.
        Http.Post(path + "(/.*)", [this, service](const httplib::Request& request,
                                                  httplib::Response& response,
                                                  const httplib::ContentReader& content) {
            // Only a whole, well-formed body reaches an endpoint: a declared length that is not a plain
            // decimal, a body cut short or a broken chunked body answers 400, one over the bound 413.
            const std::size_t maxBody = Server.Options().MaxBody;
            std::optional<std::uint64_t> declared;
            if (request.has_header("Content-Length")) {
                const std::string text = request.get_header_value("Content-Length");
                std::uint64_t value = 0;
                const auto [end, ec] =
                    std::from_chars(text.data(), text.data() + text.size(), value);
                if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
                    return Refuse(response, request,
                                  DevReply::Error(400, "malformed Content-Length"), Server);
                }
                declared = value;
            }
            if (declared && *declared > maxBody)
                return Refuse(response, request, DevReply::Error(413, "body too large"), Server);
            std::string body;
            bool tooLarge = false;
            const bool whole = content([&](const char* data, std::size_t length) {
                if (body.size() + length > maxBody) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (tooLarge)
                return Refuse(response, request, DevReply::Error(413, "body too large"), Server);
            if (!whole || (declared && body.size() != *declared)) {
                return Refuse(response, request, DevReply::Error(400, "incomplete body"), Server);
            }
            DevServer::Headers headers(request.headers.begin(), request.headers.end());
            bool admitted = false;
            DevReply reply =
                Server.HandlePost(service, request.matches[1].str(), headers, body, &admitted);
            Answer(response, reply);
            RecordedRequest record = RecordOf(request, reply.Status);
            // Requests refused before authentication leave nothing of their body behind.
            record.Body = admitted ? std::move(body) : std::string();
            Server.Record(std::move(record));
        });
    }
};

HttpFrontEnd::HttpFrontEnd(DevServer& server) : _impl(std::make_unique<Impl>(server)) {}

HttpFrontEnd::~HttpFrontEnd() {
    Stop();
}

int HttpFrontEnd::Listen(int port) {
    Impl& impl = *_impl;
    impl.Http.set_payload_max_length(impl.Server.Options().MaxBody);
    // Exclusive: no second process may listen on the same port (no SO_REUSEPORT); SO_REUSEADDR only
    // lets a restart bind while old connections linger.
    impl.Http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes),
                     sizeof yes);
    });
    // Small replies go out at once instead of waiting for the peer's delayed acknowledgement.
    impl.Http.set_tcp_nodelay(true);
    // One request per connection: an idle kept-alive connection would hold Stop for its time-out.
    impl.Http.set_keep_alive_max_count(1);
    impl.Route(DevServer::kCenterPath, DevService::Center);
    impl.Route(DevServer::kGamePath, DevService::Game);
    impl.Http.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        DevReply reply = impl.Server.HandleGet(request.path);
        Answer(response, reply);
        impl.Server.Record(RecordOf(request, reply.Status));
    });
    int bound = port == 0 ? impl.Http.bind_to_any_port(kLoopback)
                          : (impl.Http.bind_to_port(kLoopback, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 " (HTTP port in use?)");
    impl.Listening = true;
    impl.Thread = std::thread([&impl] {
        impl.Http.listen_after_bind();
        impl.Ended = true;
    });
    return bound;
}

void HttpFrontEnd::Stop() {
    Impl& impl = *_impl;
    if (!impl.Listening)
        return;
    // stop() only reaches a loop that runs; the socket already listens, so this wait is short.
    while (!impl.Http.is_running() && !impl.Ended)
        std::this_thread::yield();
    impl.Http.stop();
    impl.Thread.join();
    impl.Listening = false;
}

}  // namespace devserver
