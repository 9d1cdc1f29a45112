// Socket transport figures: round trips of a small request over loopback against the local server's
// socket side beside a raw asio echo of the same frames in the same run, framing plus raw DEFLATE
// throughput of a 64 KiB body, the client's read of a JSON reply beside a bare parse of its text, and
// the write of one beside protobuf's printer (with nlohmann's rewrite of ordered maps) it replaced,
// and the client's HTTP request path against a stub answer beside a raw exchange of the same bytes.
#include "CpuTime.h"
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <google/protobuf/wrappers.pb.h>
#include <nlohmann/json.hpp>

#include <asio.hpp>

#include <chrono>
#include <mutex>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "Configs/ServerList.pb.h"
#include "DataStructs/UserData.pb.h"
#include "framework/schema/JsonPrint.h"
#include "framework/schema/RecordDefaults.h"
#include "framework/schema/SchemaCodec.h"
#include "Messages/OnHookMsg.pb.h"
#include "net/OXRestClient.h"
#include "net/OXSocketClient.h"
#include "net/ReplyPolicy.h"
#include "net/ReplyWait.h"
#include "net/SocketFrame.h"
#include "net/SocketFrameReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebRequest.h"

#include "devserver/socket/SocketServer.h"
#include "devserver/state/SampleCharacter.h"

namespace {

using google::protobuf::BoolValue;
using google::protobuf::StringValue;
using Orvex::Net::OXSocketClient;
namespace Frames = Orvex::Net::SocketFrame;

constexpr std::uint8_t EchoCmd = 40;

template <class Cond>
bool StepUntil(Cond cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        platform::Engine::Instance().Step(0.0f);
    }
    return true;
}

// The process's CPU seconds so far (every thread's, user and system) and its context switches.
struct Usage {
    double cpu = 0;
    double switches = 0;
};
Usage ProcessUsage() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw)};
}

// The raw side: a loopback echo on plain asio, one thread answering each request frame with the
// reply frame the local server writes, the caller writing and reading with blocking calls.
class RawEcho {
public:
    RawEcho(Orvex::Net::Bytes request, Orvex::Net::Bytes reply)
        : request_(std::move(request)),
          reply_(std::move(reply)),
          acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
          client_(clientIo_) {
        server_ = std::thread([this] {
            asio::ip::tcp::socket peer(io_);
            acceptor_.accept(peer);
            peer.set_option(asio::ip::tcp::no_delay(true));
            std::vector<std::uint8_t> in(request_.size());
            std::error_code ec;
            while (!ec) {
                asio::read(peer, asio::buffer(in), ec);
                if (!ec)
                    asio::write(peer, asio::buffer(reply_), ec);
            }
        });
        client_.connect(acceptor_.local_endpoint());
        client_.set_option(asio::ip::tcp::no_delay(true));
    }
    ~RawEcho() {
        std::error_code ignored;
        client_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        client_.close(ignored);
        server_.join();
    }
    // `count` requests written at once, then every reply read.
    void RoundTrip(int count) {
        out_.clear();
        for (int i = 0; i < count; ++i)
            out_.insert(out_.end(), request_.begin(), request_.end());
        asio::write(client_, asio::buffer(out_));
        in_.resize(reply_.size() * static_cast<std::size_t>(count));
        asio::read(client_, asio::buffer(in_));
    }

private:
    Orvex::Net::Bytes request_, reply_;
    asio::io_context io_, clientIo_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket client_;
    std::thread server_;
    std::vector<std::uint8_t> out_, in_;
};

// Each iteration sends range(0) requests at once through the client and waits on the main thread
// as a driven run waits between its frames (asleep until a socket or server thread reports a
// step), then does the same round on the raw echo. Wall and process CPU (every thread, user and
// system) per round of each side, their ratios, and the context switches of each round.
void BM_SocketRoundTrip(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    platform::Engine::Instance().Reset();
    devserver::socket::SocketServer server(
        [](const std::string& token) -> std::optional<devserver::socket::PlayerId> {
            if (token == "bench-token")
                return 1;
            return std::nullopt;
        });
    server.Commands().On<StringValue>(
        EchoCmd, [](const devserver::socket::SocketRequest&, const StringValue& m) { return m; });
    server.Start();
    {
        OXSocketClient client("127.0.0.1", server.Port(), "127.0.0.1");
        client.Start();
        if (!StepUntil([&] { return client.IsConnected(); }))
            return state.SkipWithError("no connection");
        auto login = std::make_shared<StringValue>();
        login->set_value("bench-token");
        bool authed = false;
        client.RPC<BoolValue>(1, login).Subscribe(
            [&](const std::shared_ptr<BoolValue>& r) { authed = r && r->value(); });
        if (!StepUntil([&] { return authed; }))
            return state.SkipWithError("login refused");
        Orvex::Net::ReplyWait::SetPeer(&devserver::socket::SocketServer::FramesQueued,
                                       &devserver::socket::SocketServer::FramesRead);

        auto ping = std::make_shared<StringValue>();
        ping->set_value("ping");
        const auto body = ping->SerializeAsString();
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        RawEcho raw(Frames::EncodeClientFrame(EchoCmd, 1, bytes),
                    Frames::EncodeServerFrame(EchoCmd, 1, bytes));
        const int inFlight = static_cast<int>(state.range(0));
        double clientWall = 0, clientCpu = 0, rawWall = 0, rawCpu = 0;
        double clientSwitches = 0, rawSwitches = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            Usage used = ProcessUsage();
            int done = 0;
            for (int i = 0; i < inFlight; ++i)
                client.RPC<StringValue>(EchoCmd, ping)
                    .Subscribe(
                        nullptr, [&](std::exception_ptr) { ++done; }, [&] { ++done; });
            while (done < inFlight) {
                Orvex::Net::ReplyWait::Await(std::chrono::seconds(10));
                platform::Engine::Instance().Step(0.0f);
            }
            clientWall += std::chrono::duration<double>(Clock::now() - start).count();
            Usage now = ProcessUsage();
            clientCpu += now.cpu - used.cpu;
            clientSwitches += now.switches - used.switches;
            start = Clock::now();
            used = now;
            raw.RoundTrip(inFlight);
            rawWall += std::chrono::duration<double>(Clock::now() - start).count();
            now = ProcessUsage();
            rawCpu += now.cpu - used.cpu;
            rawSwitches += now.switches - used.switches;
        }
        Orvex::Net::ReplyWait::SetPeer(nullptr, nullptr);
        const auto rounds = static_cast<double>(state.iterations());
        state.counters["client_us"] = clientWall / rounds * 1e6;
        state.counters["raw_us"] = rawWall / rounds * 1e6;
        state.counters["ratio"] = clientWall / rawWall;
        state.counters["client_cpu_us"] = clientCpu / rounds * 1e6;
        state.counters["raw_cpu_us"] = rawCpu / rounds * 1e6;
        state.counters["cpu_ratio"] = rawCpu > 0 ? clientCpu / rawCpu : 0;
        state.counters["client_switches"] = clientSwitches / rounds;
        state.counters["raw_switches"] = rawSwitches / rounds;
        state.SetItemsProcessed(state.iterations() * inFlight);
    }
    server.Stop();
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_SocketRoundTrip)->Arg(1)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Text-like bytes: compressible about as well as a serialized record with repeated names.
Orvex::Net::Bytes Body64K() {
    std::mt19937 gen(11);
    const char alphabet[] = "abcdefghijklmnop";
    Orvex::Net::Bytes body(64 * 1024);
    for (auto& b : body)
        b = static_cast<std::uint8_t>(alphabet[gen() % 16]);
    return body;
}

void BM_ClientFrameDeflate64K(benchmark::State& state) {
    const auto body = Body64K();
    std::size_t sent = 0;
    for (auto _ : state) {
        auto frame = Frames::EncodeClientFrame(EchoCmd, 1, body);
        sent = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["frame_bytes"] = static_cast<double>(sent);
}
BENCHMARK(BM_ClientFrameDeflate64K);

// range(0): 1 reads a deflated server frame, 0 a plain one.
void BM_ServerFrameRead64K(benchmark::State& state) {
    const auto body = Body64K();
    const bool deflated = state.range(0) != 0;
    const auto frame =
        Frames::EncodeServerFrame(EchoCmd, 1, body, deflated ? Frames::CompressOver : SIZE_MAX);
    Orvex::Net::SocketFrameReader reader(Orvex::Net::SocketFrameReader::Format::ServerFrames);
    std::size_t got = 0;
    for (auto _ : state) {
        std::size_t at = 0;
        while (at < frame.size()) {
            auto space = reader.FreeSpace();
            const std::size_t n = std::min(space.size(), frame.size() - at);
            std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), n, space.begin());
            reader.Commit(n, [&](Frames::Frame&& f) { got = f.Body->size(); });
            at += n;
        }
    }
    if (got != body.size())
        state.SkipWithError("frame not read back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ServerFrameRead64K)->Arg(0)->Arg(1);

// A JSON reply read as the REST client reads it (a record with its defaults, the text merged into
// it), beside a bare parse of the same text into a tree (the raw side). range(0): 0 the sample
// character's record (the login's largest reply), 1 a server list of 20 (an ordered map of records).
template <class T>
void ReadJsonReply(benchmark::State& state, const std::string& json) {
    using Clock = std::chrono::steady_clock;
    double read = 0, raw = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        T record = Orvex::Data::SchemaCodec::ParseJson<T>(json);
        benchmark::DoNotOptimize(record);
        auto middle = Clock::now();
        auto tree = nlohmann::ordered_json::parse(json);
        benchmark::DoNotOptimize(tree);
        auto end = Clock::now();
        read += std::chrono::duration<double>(middle - start).count();
        raw += std::chrono::duration<double>(end - middle).count();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["read_us"] = read / rounds * 1e6;
    state.counters["raw_parse_us"] = raw / rounds * 1e6;
    state.counters["ratio"] = read / raw;
    state.counters["json_bytes"] = static_cast<double>(json.size());
}

Orvex::Data::CharacterDataProto SampleCharacterRecord() {
    auto record = Orvex::Data::RecordDefaults::New<Orvex::Data::CharacterDataProto>();
    devserver::AddSampleGear(record);
    return record;
}

Orvex::Config::ServerList SampleServerList() {
    Orvex::Config::ServerList list;
    for (std::uint32_t id = 1; id <= 20; ++id) {
        auto* entry = list.add_contents();
        entry->set_key(id);
        entry->mutable_value()->set_name("server " + std::to_string(id));
        entry->mutable_value()->set_status(Orvex::Config::HIGH);
        entry->mutable_value()->set_ip("127.0.0.1");
        entry->mutable_value()->set_port(9000 + id);
        entry->mutable_value()->set_id(static_cast<std::int32_t>(id));
    }
    return list;
}

void BM_ReplyJsonRead(benchmark::State& state) {
    if (state.range(0) == 0) {
        ReadJsonReply<Orvex::Data::CharacterDataProto>(
            state, Orvex::Data::SchemaCodec::ToJson(SampleCharacterRecord()));
    } else {
        ReadJsonReply<Orvex::Config::ServerList>(
            state, Orvex::Data::SchemaCodec::ToJson(SampleServerList()));
    }
}
BENCHMARK(BM_ReplyJsonRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A JSON reply written as the local server writes it, beside the reference printer's write of the
// same message (the raw side, which writes the same bytes). range(0) as for the read.
void BM_ReplyJsonWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Orvex::Data::CharacterDataProto character = SampleCharacterRecord();
    const Orvex::Config::ServerList list = SampleServerList();
    const google::protobuf::Message& message =
        state.range(0) == 0 ? static_cast<const google::protobuf::Message&>(character) : list;
    if (Orvex::Data::SchemaCodec::ToJson(message) != Orvex::Data::JsonPrint::Reference(message)) {
        state.SkipWithError("the printers disagree");
        return;
    }
    double write = 0, raw = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::string text = Orvex::Data::SchemaCodec::ToJson(message);
        benchmark::DoNotOptimize(text);
        auto middle = Clock::now();
        std::string reference = Orvex::Data::JsonPrint::Reference(message);
        benchmark::DoNotOptimize(reference);
        auto end = Clock::now();
        write += std::chrono::duration<double>(middle - start).count();
        raw += std::chrono::duration<double>(end - middle).count();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["write_us"] = write / rounds * 1e6;
    state.counters["reference_us"] = raw / rounds * 1e6;
    state.counters["ratio"] = write / raw;
}
BENCHMARK(BM_ReplyJsonWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A keep-alive HTTP/1.1 peer on its own thread that answers every request with the same bytes: the
// server's part of an exchange is then the same small, fixed work on both sides of the comparison.
class StubHttpPeer {
public:
    explicit StubHttpPeer(std::string answerBody) {
        answer_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                  std::to_string(answerBody.size()) + "\r\n\r\n" + answerBody;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~StubHttpPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        {
            // A kept client connection would hold its thread in recv.
            std::lock_guard guard(lock_);
            for (int peer : fds_)
                ::shutdown(peer, SHUT_RDWR);
        }
        thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    const std::string& Answer() const { return answer_; }
    std::string LastRequest() {  // head and body, as received
        std::lock_guard guard(lock_);
        return last_;
    }

private:
    void Serve() {
        for (;;) {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0)
                break;
            int yes = 1;
            ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            std::lock_guard guard(lock_);
            fds_.push_back(peer);
            peers_.emplace_back([this, peer] { Answer(peer); });
        }
        for (auto& peer : peers_)
            peer.join();
        for (int peer : fds_)
            ::close(peer);
    }
    // Each request's head ends the headers; its Content-Length says how much body follows.
    void Answer(int peer) {
        std::string in;
        char buffer[16384];
        for (;;) {
            const auto end = in.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto field = in.find("\r\nContent-Length:");
                const std::size_t body =
                    field < end ? std::strtoul(in.c_str() + field + 17, nullptr, 10) : 0;
                if (in.size() >= end + 4 + body) {
                    {
                        std::lock_guard guard(lock_);
                        last_ = in.substr(0, end + 4 + body);
                    }
                    in.erase(0, end + 4 + body);
                    if (::send(peer, answer_.data(), answer_.size(), MSG_NOSIGNAL) < 0)
                        break;
                    continue;
                }
            }
            const auto got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            in.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::string last_;
    std::vector<int> fds_;
    std::vector<std::thread> peers_;
};

double ThreadCpu() {
    return CpuSeconds(RUSAGE_THREAD);
}

// The client's part of a game request against the stub, beside the raw side: the same request bytes
// written and the answer read with blocking calls on one kept connection. range(0) 0: a form POST
// with the REST facade's headers through the web layer alone (the main thread driving it while it
// waits, the answer handed over by an engine frame); 1: an idle report through the REST facade and
// its reply policy (the form, the integrity header, the reply's JSON read into its message). The
// main thread's CPU (user and system) a request of each, and their ratio; the process's CPU of each
// as well (the stub's thread does the same on both).
void BM_HttpRequestPath(benchmark::State& state) {
    platform::Engine::Instance().Reset();
    Orvex::Message::ResponseMsg answer;
    answer.set_success(true);
    answer.set_gold(123456789);
    answer.set_exp(98765.5);
    answer.set_currentlevel(42);
    answer.set_floor(20);
    answer.set_rewardgold(5000);
    answer.mutable_lastreport()->set_seconds(1767225600);
    StubHttpPeer stub(Orvex::Data::SchemaCodec::ToJson(answer));
    const std::string api = "http://127.0.0.1:" + std::to_string(stub.Port()) + "/Game";
    const std::string url = api + "/CharacterData/Sync";
    const std::string body = "report=" + std::string(300, 'b') + "&ts=1";
    Orvex::Net::OXRestClient* rest = nullptr;
    if (state.range(0) == 1) {
        rest =
            platform::GameObject::Create("OXRestClient")->AddComponent<Orvex::Net::OXRestClient>();
        rest->API().SetValue(api);
        rest->Token().SetValue("0123456789abcdef0123456789abcdef");
    }
    Orvex::Message::BattleHookMsg report;
    auto* battle = report.add_battles();
    battle->mutable_endtime()->set_seconds(1767225600);
    battle->set_monstercount(3);
    const auto post = [&] {
        if (rest != nullptr) {
            std::optional<bool> accepted;
            Orvex::Net::RestRequest<Orvex::Message::ResponseMsg> request("CharacterData", "Sync");
            request.AddParameter("report", report);
            Orvex::Net::CallWith<Orvex::Message::ResponseMsg>(
                *rest, std::move(request),
                {.Settled = [&](const Orvex::Message::ResponseMsg& r) { accepted = r.success(); }});
            while (!accepted) {
                Orvex::Net::ReplyWait::Await(std::chrono::seconds(10));
                platform::Engine::Instance().Step(0.0f);
            }
            return *accepted;
        }
        auto request = platform::WebRequest::Post(url, body, "application/x-www-form-urlencoded");
        request->SetRequestHeader("Token", "0123456789abcdef0123456789abcdef");
        request->SetRequestHeader("v", "0123456789abcdef0123456789abcdef");
        request->SetTimeout(std::chrono::seconds(10));
        long status = 0;
        request->Send([&status](const platform::WebResponse& r) { status = r.StatusCode; });
        while (status == 0) {
            Orvex::Net::ReplyWait::Await(std::chrono::seconds(10));
            platform::Engine::Instance().Step(0.0f);
        }
        return status == 200;
    };
    // The kept connection is made outside the timing; the raw side sends the bytes this sent.
    if (!post())
        return state.SkipWithError("the stub did not answer");

    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(stub.Port()));
    ::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int yes = 1;
    ::setsockopt(raw, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const std::string rawRequest = stub.LastRequest();
    std::string in(stub.Answer().size(), '\0');

    constexpr int Requests = 200;
    double clientCpu = 0, clientProcess = 0, rawCpu = 0, rawProcess = 0;
    for (auto _ : state) {
        double thread = ThreadCpu();
        double process = ProcessUsage().cpu;
        for (int i = 0; i < Requests; ++i) {
            if (!post())
                return state.SkipWithError("a request failed");
        }
        clientCpu += ThreadCpu() - thread;
        clientProcess += ProcessUsage().cpu - process;
        thread = ThreadCpu();
        process = ProcessUsage().cpu;
        for (int i = 0; i < Requests; ++i) {
            ::send(raw, rawRequest.data(), rawRequest.size(), MSG_NOSIGNAL);
            std::size_t got = 0;
            while (got < in.size()) {
                const auto n = ::recv(raw, in.data() + got, in.size() - got, 0);
                if (n <= 0)
                    return state.SkipWithError("the raw exchange broke");
                got += static_cast<std::size_t>(n);
            }
        }
        rawCpu += ThreadCpu() - thread;
        rawProcess += ProcessUsage().cpu - process;
    }
    ::close(raw);
    const auto requests = static_cast<double>(state.iterations()) * Requests;
    state.counters["client_main_us"] = clientCpu / requests * 1e6;
    state.counters["raw_main_us"] = rawCpu / requests * 1e6;
    state.counters["main_ratio"] = rawCpu > 0 ? clientCpu / rawCpu : 0;
    state.counters["client_process_us"] = clientProcess / requests * 1e6;
    state.counters["raw_process_us"] = rawProcess / requests * 1e6;
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_HttpRequestPath)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
