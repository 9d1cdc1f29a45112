// Socket transport figures: round trips of a small request over loopback against the local server's
// socket side, and framing plus raw DEFLATE throughput of a 64 KiB body.
#include <benchmark/benchmark.h>

#include <google/protobuf/wrappers.pb.h>

#include <random>

#include "net/OXSocketClient.h"
#include "net/SocketFrame.h"
#include "net/SocketFrameReader.h"
#include "platform/engine/Engine.h"

#include "devserver/socket/SocketServer.h"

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

// Each iteration sends range(0) requests at once and waits for every reply on the main thread.
void BM_SocketRoundTrip(benchmark::State& state) {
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

        auto ping = std::make_shared<StringValue>();
        ping->set_value("ping");
        const int inFlight = static_cast<int>(state.range(0));
        for (auto _ : state) {
            int done = 0;
            for (int i = 0; i < inFlight; ++i)
                client.RPC<StringValue>(EchoCmd, ping)
                    .Subscribe(
                        nullptr, [&](std::exception_ptr) { ++done; }, [&] { ++done; });
            while (done < inFlight)
                platform::Engine::Instance().Step(0.0f);
        }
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

}  // namespace
