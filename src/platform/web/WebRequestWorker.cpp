#include "platform/web/WebRequestWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/web/WebRequest.h"

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";

// Percent-decoding of a URL path ("+" stays a plus sign, unlike in form fields).
std::string DecodePath(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "file:///a/b", "file://localhost/a/b" and "file://a/b" (relative) all name a local file.
WebResponse ReadLocalFile(const std::string& url) {
    std::string_view rest = std::string_view(url).substr(kFileScheme.size());
    if (rest.substr(0, 9) == "localhost" && rest.size() > 9 && rest[9] == '/')
        rest.remove_prefix(9);
    std::string path = DecodePath(rest);
    WebResponse response;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        response.IsNetworkError = true;
        response.Error = "Cannot read file: " + path;
        return response;
    }
    response.Body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        response.IsNetworkError = true;
        response.Error = "Cannot read file: " + path;
        response.Body.clear();
        return response;
    }
    response.StatusCode = 200;
    return response;
}

bool IsFileUrl(const std::string& url) {
    if (url.size() < kFileScheme.size())
        return false;
    for (std::size_t i = 0; i < kFileScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kFileScheme[i])
            return false;
    }
    return true;
}

}  // namespace

struct WebRequestWorker::Impl {
    struct Job {
        std::shared_ptr<WebRequest> Request;
        CURL* Easy = nullptr;
        // The header list curl reads, its nodes and lines kept here: no allocation of curl's a
        // line, and none to free.
        std::string HeaderLines;
        std::vector<curl_slist> Headers;
        WebResponse Response;
        char ErrorText[CURL_ERROR_SIZE] = {};
        bool Uploads = false;
        bool TooLarge = false;  // the reply outgrew the request's bound
    };

    CURLM* Multi = nullptr;
    std::mutex Lock;                                  // guards Pending, Stop and Idle
    std::condition_variable Woken;                    // the idle worker waits here
    std::deque<std::shared_ptr<WebRequest>> Pending;  // sent, not yet handed to curl
    bool Stop = false;
    // Nothing running or pending: the worker sleeps on Woken rather than in curl's poll, so a
    // request sent then wakes it with one futex call, not a write and two reads of curl's pipe.
    bool Idle = false;
    // Held by the thread that runs the multi handle (the worker, or a main thread that waits for
    // its replies): the handle, Running and Spare are used by one thread at a time.
    std::mutex Drive;
    // Set once the main thread drives its own exchanges while it waits (DriveFor): its requests
    // then wake nobody, and the worker only picks up what it leaves, after kPickUp.
    std::atomic<bool> MainDrives{false};
    std::atomic<bool> MainWants{false};  // the main thread waits for Drive
    bool Nudged = false;                 // under Lock: a request or abort from another thread
    // Under Lock: the worker waits with no deadline, nothing pending or running, so even a request
    // of the driving main thread wakes it (that thread may never wait for it).
    bool Asleep = false;
    std::atomic<std::size_t> RunningCount{0};
    static constexpr auto kPickUp = std::chrono::milliseconds(4);
    std::map<CURL*, std::unique_ptr<Job>> Running;
    // Finished transfers' handles, reset for the next one: a fresh handle's buffers are allocated
    // and freed again for every request.
    std::vector<CURL*> Spare;
    static constexpr std::size_t kMaxSpare = 8;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        const std::size_t n = size * count;
        if (n > job->Request->MaxResponseBody() -
                    std::min(job->Response.Body.size(), job->Request->MaxResponseBody())) {
            job->TooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        job->Response.Body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.substr(0, 5) == "HTTP/") {
            job->Response.Headers.clear();  // a new reply after a redirect or an interim status
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            job->Response.Headers.emplace_back(std::string(line.substr(0, colon)),
                                               std::string(value));
        }
        return size * count;
    }

    static int OnTransfer(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow) {
        auto* job = static_cast<Job*>(user);
        float upload = ulTotal > 0 ? static_cast<float>(ulNow) / static_cast<float>(ulTotal) : 0.0f;
        float download =
            dlTotal > 0 ? static_cast<float>(dlNow) / static_cast<float>(dlTotal) : 0.0f;
        float value = job->Uploads ? 0.5f * upload + 0.5f * download : download;
        // The last step to 1 is reported by the completion.
        if (value > 0.99f)
            value = 0.99f;
        if (value > job->Request->Progress())
            job->Request->ReportProgress(value);
        return 0;
    }

    void Begin(std::shared_ptr<WebRequest> request) {
        if (request->_abortRequested.load()) {
            request->Complete(Aborted());
            return;
        }
        if (IsFileUrl(request->Url())) {
            request->Complete(ReadLocalFile(request->Url()));
            return;
        }
        auto job = std::make_unique<Job>();
        job->Request = std::move(request);
        CURL* easy = nullptr;
        bool fresh = false;
        if (!Spare.empty()) {
            easy = Spare.back();
            Spare.pop_back();
        } else {
            easy = curl_easy_init();
            fresh = true;
        }
        if (easy == nullptr) {
            WebResponse failed;
            failed.IsNetworkError = true;
            failed.Error = "Cannot create a transfer";
            job->Request->Complete(std::move(failed));
            return;
        }
        job->Easy = easy;
        if (fresh)
            ConfigureOnce(easy);
        WebRequest& r = *job->Request;
        // Only what differs between requests is set: a kept handle keeps the rest, and a reset
        // and full re-set (the protocol lists parsed again among them) cost more than the exchange's
        // own work in curl on a kept connection.
        curl_easy_setopt(easy, CURLOPT_URL, r.Url().c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->ErrorText);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
        // A declared length past the bound fails before any byte is kept.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(r.MaxResponseBody()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.Timeout().count()));
        if (r.Method() == "POST") {
            job->Uploads = true;
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.Body().size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body().data());
        } else {
            // Setting the fields makes a POST; the GET after them forgets the earlier body.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        SetHeaders(*job);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->Headers.data());
        curl_multi_add_handle(Multi, easy);
        Running.emplace(easy, std::move(job));
        RunningCount = Running.size();
    }

    // The request's header lines, each ending in a NUL, linked in send order; "Expect:" last keeps
    // curl from waiting for a "100 Continue" before a body.
    static void SetHeaders(Job& job) {
        constexpr std::string_view kNoExpect = "Expect:";
        const auto& headers = job.Request->RequestHeaders();
        std::size_t size = kNoExpect.size() + 1;
        for (const auto& [name, value] : headers)
            size += name.size() + value.size() + 3;
        // Reserved whole: the nodes point into it.
        job.HeaderLines.reserve(size);
        job.Headers.reserve(headers.size() + 1);
        const auto add = [&job](std::string_view name, std::string_view separator,
                                std::string_view value) {
            const std::size_t start = job.HeaderLines.size();
            job.HeaderLines.append(name).append(separator).append(value).push_back('\0');
            job.Headers.push_back(curl_slist{job.HeaderLines.data() + start, nullptr});
        };
        for (const auto& [name, value] : headers) {
            // "Name;" is curl's way to send a header with an empty value.
            add(name, value.empty() ? ";" : ": ", value);
        }
        add(kNoExpect, {}, {});
        for (std::size_t i = 0; i + 1 < job.Headers.size(); ++i)
            job.Headers[i].next = &job.Headers[i + 1];
    }

    // The options every exchange shares, set once a handle.
    static void ConfigureOnce(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnTransfer);
    }

    static WebResponse Aborted() {
        WebResponse response;
        response.IsNetworkError = true;
        response.IsAborted = true;
        response.Error = "Request aborted";
        return response;
    }

    // `completed`: the exchange ended with a reply, so its handle is kept as configured; after a
    // failure or an abort it is dropped, as nothing then says what state it was left in. The
    // connection stays in the multi's cache either way.
    void Release(Job& job, bool completed) {
        curl_multi_remove_handle(Multi, job.Easy);
        // The handle must not point at the job's buffers once the job is gone.
        curl_easy_setopt(job.Easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        curl_easy_setopt(job.Easy, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        if (completed && Spare.size() < kMaxSpare)
            Spare.push_back(job.Easy);
        else
            curl_easy_cleanup(job.Easy);
        job.Easy = nullptr;
    }

    void Finish(CURL* easy, CURLcode result) {
        auto it = Running.find(easy);
        if (it == Running.end())
            return;
        std::unique_ptr<Job> job = std::move(it->second);
        Running.erase(it);
        RunningCount = Running.size();
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            job->Response.StatusCode = status;
        } else {
            job->Response.IsNetworkError = true;
            job->Response.IsTimedOut = result == CURLE_OPERATION_TIMEDOUT;
            if (job->TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                job->Response.Error = "Reply body exceeds the limit of " +
                                      std::to_string(job->Request->MaxResponseBody()) + " bytes";
            } else {
                job->Response.Error =
                    job->ErrorText[0] != '\0' ? job->ErrorText : curl_easy_strerror(result);
            }
            job->Response.StatusCode = 0;
            job->Response.Headers.clear();
            job->Response.Body.clear();
        }
        Release(*job, result == CURLE_OK);
        job->Request->Complete(std::move(job->Response));
    }

    void AbortRequested() {
        for (auto it = Running.begin(); it != Running.end();) {
            if (it->second->Request->_abortRequested.load()) {
                std::unique_ptr<Job> job = std::move(it->second);
                it = Running.erase(it);
                RunningCount = Running.size();
                Release(*job, false);
                job->Request->Complete(Aborted());
            } else {
                ++it;
            }
        }
    }

    // One turn of the multi handle, with Drive held: the requests sent meanwhile begin (one at a
    // time when asked), aborts end, every transfer moves as far as it can without waiting and the
    // finished ones complete. True while some transfer still runs.
    bool Turn() {
        std::deque<std::shared_ptr<WebRequest>> pending;
        {
            std::lock_guard guard(Lock);
            if (!WebRequest::OneAtATime()) {
                pending.swap(Pending);
            } else if (Running.empty() && !Pending.empty()) {
                pending.push_back(std::move(Pending.front()));
                Pending.pop_front();
            }
            // Counted as running before Lock is let go: the worker must not see neither pending
            // nor running work and sleep for good while these begin.
            RunningCount += pending.size();
        }
        for (auto& request : pending)
            Begin(std::move(request));
        RunningCount = Running.size();  // some end at once (aborted, local files, refused)
        AbortRequested();
        int running = 0;
        curl_multi_perform(Multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                Finish(message->easy_handle, message->data.result);
        }
        return !Running.empty();
    }
};

WebRequestWorker& WebRequestWorker::Instance() {
    static WebRequestWorker worker;
    return worker;
}

WebRequestWorker::WebRequestWorker() : _impl(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _impl->Multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

WebRequestWorker::~WebRequestWorker() {
    {
        std::lock_guard guard(_impl->Lock);
        _impl->Stop = true;
    }
    _impl->Woken.notify_one();
    curl_multi_wakeup(_impl->Multi);
    _thread.join();
    // Requests still running at exit end without a completion: nobody is left to receive it.
    for (auto& [easy, job] : _impl->Running)
        _impl->Release(*job, false);
    _impl->Running.clear();
    for (CURL* easy : _impl->Spare)
        curl_easy_cleanup(easy);
    _impl->Spare.clear();
    curl_multi_cleanup(_impl->Multi);
}

void WebRequestWorker::Start(std::shared_ptr<WebRequest> request) {
    // The main thread that drives its own exchanges sends at its next wait: nobody to wake.
    const bool quiet = _impl->MainDrives.load() && MainThreadDispatcher::IsMainThread();
    bool idle = false;
    bool asleep = false;
    {
        std::lock_guard guard(_impl->Lock);
        _impl->Pending.push_back(std::move(request));
        idle = _impl->Idle;
        asleep = _impl->Asleep;
        _impl->Nudged = _impl->Nudged || !quiet;
    }
    if (quiet) {
        // The worker then waits its short pause, so the main thread still sends it itself.
        if (asleep)
            _impl->Woken.notify_one();
        return;
    }
    if (idle)
        _impl->Woken.notify_one();
    else
        curl_multi_wakeup(_impl->Multi);
}

void WebRequestWorker::WakeUp() {
    {
        std::lock_guard guard(_impl->Lock);
        _impl->Nudged = true;
    }
    _impl->Woken.notify_one();
    curl_multi_wakeup(_impl->Multi);
}

bool WebRequestWorker::Asleep() const {
    std::lock_guard guard(_impl->Lock);
    return _impl->Asleep || (_impl->Idle && !_impl->MainDrives.load());
}

void WebRequestWorker::DriveFor(std::chrono::milliseconds timeout) {
    Impl& impl = *_impl;
    impl.MainDrives = true;
    std::unique_lock drive(impl.Drive, std::try_to_lock);
    if (!drive.owns_lock()) {
        // The worker is in a turn (picking up what was left, or from before this mode): it lets
        // go at once when woken and stays off while MainWants is set.
        impl.MainWants = true;
        curl_multi_wakeup(impl.Multi);
        drive.lock();
        impl.MainWants = false;
    }
    if (impl.Turn()) {
        curl_multi_poll(impl.Multi, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
        impl.Turn();
    }
}

void WebRequestWorker::Run() {
    Impl& impl = *_impl;
    for (;;) {
        const bool mainDrives = impl.MainDrives.load();
        {
            std::unique_lock guard(impl.Lock);
            if (mainDrives) {
                // The main thread runs the exchanges while it waits; what it leaves (requests of
                // a main thread that steps frames without waiting, or of other threads, which
                // wake the worker at once) is taken after a short pause. With nothing pending or
                // running the worker sleeps until a request comes.
                impl.Idle = true;
                if (!impl.Nudged && impl.Pending.empty() && impl.RunningCount.load() == 0) {
                    impl.Asleep = true;
                    impl.Woken.wait(
                        guard, [&] { return impl.Stop || impl.Nudged || !impl.Pending.empty(); });
                    impl.Asleep = false;
                }
                impl.Woken.wait_for(guard, Impl::kPickUp, [&] { return impl.Stop || impl.Nudged; });
                impl.Nudged = false;
                impl.Idle = false;
                if (!impl.Stop && impl.Pending.empty() && impl.RunningCount.load() == 0)
                    continue;
            } else if (impl.RunningCount.load() == 0 && impl.Pending.empty() && !impl.Stop) {
                // No transfer to drive: an abort has nothing to end and a wake-up of curl's poll
                // nothing to look at, so only a request sent (or the end) can wake the worker.
                impl.Idle = true;
                impl.Woken.wait(guard, [&] {
                    return impl.Stop || !impl.Pending.empty() || impl.MainDrives.load();
                });
                impl.Idle = false;
            }
            if (impl.Stop)
                return;
        }
        if (impl.MainWants.load())
            continue;
        std::unique_lock drive(impl.Drive, std::try_to_lock);
        if (!drive.owns_lock())
            continue;  // the main thread drives right now: the worker looks again after kPickUp
        // Nothing running: the next request held back (one at a time) leaves now, or the worker
        // goes idle at the top of the loop.
        if (!impl.Turn())
            continue;
        const auto wait = mainDrives ? Impl::kPickUp : std::chrono::milliseconds(1000);
        curl_multi_poll(impl.Multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
}

}  // namespace platform
