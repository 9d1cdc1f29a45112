/*
 * Keeps the playback clock of video players and reads a clip's length from its MP4 header; no
 * frame is decoded here. An enabled player sits in a ticked list, and its tick does both jobs: a
 * requested preparation first, playback on later ticks. Prepare and Play therefore only set flags,
 * and the outcome arrives through the callbacks, raised from inside the tick.
 */
#include "platform/engine/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

// Ticked with unscaled time, so a changed time scale neither slows nor stops a video.
ComponentList<VideoPlayer>& LiveVideoPlayers() {
    return TickedList<VideoPlayer>(EnginePass::Animation, PassRank::Video,
                                   [](VideoPlayer& v) { v.Advance(Time::unscaledDeltaTime()); });
}

// Most significant byte first, as MP4 stores numbers: 00 00 02 58 gives 600. Eight bytes at most
// fit the result.
std::uint64_t BigEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

}  // namespace

// Walks the boxes from one header to the next, seeking past the contents. `seconds` is written
// only on success, `error` only on failure.
bool VideoPlayer::ReadMp4Duration(const std::string& path, double& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    std::uint64_t at = 0;
    std::uint64_t end = size;
    // Each step moves forward by a box of at least 8 bytes, so the walk ends.
    while (at + 8 <= end) {
        unsigned char head[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) {
            break;
        }
        std::uint64_t boxSize = BigEndian(head, 4);
        const std::string type(reinterpret_cast<char*>(head + 4), 4);
        std::uint64_t headerSize = 8;
        // A 32-bit size of 1 means the real size follows the type as 64 bits; 0 means the box runs
        // to the end of what encloses it.
        if (boxSize == 1) {
            if (!in.read(reinterpret_cast<char*>(head + 8), 8)) {
                break;
            }
            boxSize = BigEndian(head + 8, 8);
            headerSize = 16;
        } else if (boxSize == 0) {
            boxSize = end - at;
        }
        if (boxSize < headerSize || at + boxSize > end) {
            error = "a damaged MP4 box in " + path;
            return false;
        }
        // Steps into this box instead of over it: its end becomes the walk's end, so nothing after
        // it is looked at.
        if (type == "moov") {
            end = at + boxSize;
            at += headerSize;
            continue;
        }
        if (type == "mvhd") {
            unsigned char body[32];
            // Version 1 has 64-bit dates and duration, 32 bytes up to the duration's end; version
            // 0 needs only 20.
            const std::uint64_t need = 1 + 3 + 16 + 4 + 8;
            const std::uint64_t available =
                std::min<std::uint64_t>(boxSize - headerSize, sizeof body);
            if (!in.read(reinterpret_cast<char*>(body), static_cast<std::streamsize>(available)) ||
                available < 20) {
                break;
            }
            const bool wide = body[0] == 1;
            if (wide && available < need) {
                break;
            }
            const std::uint64_t timescale =
                wide ? BigEndian(body + 20, 4) : BigEndian(body + 12, 4);
            const std::uint64_t duration = wide ? BigEndian(body + 24, 8) : BigEndian(body + 16, 4);
            if (timescale == 0) {
                error = "an MP4 movie header without a time scale in " + path;
                return false;
            }
            // A duration of 9000 at 600 units a second is 15 seconds.
            seconds = static_cast<double>(duration) / static_cast<double>(timescale);
            return true;
        }
        at += boxSize;
    }
    error = "no MP4 movie header in " + path;
    return false;
}

VideoPlayer::~VideoPlayer() {
    LiveVideoPlayers().Remove(this);
}

void VideoPlayer::OnEnable() {
    LiveVideoPlayers().Add(this);
}

// The time and a pending preparation are kept: the preparation goes on once enabled again, but
// playback needs a new Play.
void VideoPlayer::OnDisable() {
    playing_ = false;
    LiveVideoPlayers().Remove(this);
}

void VideoPlayer::Start() {
    if (playOnAwake_) {
        Play();
    }
}

void VideoPlayer::SetUrl(std::string url) {
    // Setting the same address again disturbs neither playback nor the known length.
    if (url != url_) {
        Stop();
        prepared_ = false;
        length_ = 0;
    }
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (!prepared_) {
        preparing_ = true;
    }
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
    } else {
        playWhenPrepared_ = true;
        Prepare();
    }
}

// A preparation under way still completes; it just no longer starts playback.
void VideoPlayer::Pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

// What was prepared stays prepared, so the next Play starts at once from zero.
void VideoPlayer::Stop() {
    playing_ = false;
    playWhenPrepared_ = false;
    preparing_ = false;
    time_ = 0;
}

void VideoPlayer::Finish(bool prepared, const std::string& error) {
    preparing_ = false;
    prepared_ = prepared;
    try {
        if (prepared) {
            // Called before the waiting Play is honoured, so a handler can still cancel it with
            // Pause or Stop.
            if (prepareCompleted) {
                prepareCompleted(*this);
            }
            if (playWhenPrepared_) {
                playWhenPrepared_ = false;
                playing_ = true;
            }
        } else {
            playWhenPrepared_ = false;
            EngineLog::Warning("VideoPlayer: " + error);
            if (errorReceived) {
                errorReceived(*this, error);
            }
        }
    } catch (...) {
        EngineLog::Exception(std::current_exception(), "a video player callback");
    }
}

void VideoPlayer::Advance(double realDelta) {
    if (preparing_) {
        std::string path = url_;
        if (path.rfind("file://", 0) == 0) {
            path = path.substr(7);
        }
        std::string error;
        double seconds = 0;
        if (path.empty()) {
            Finish(false, "no address");
        } else if (ReadMp4Duration(path, seconds, error)) {
            length_ = seconds;
            Finish(true, {});
        } else {
            Finish(false, error);
        }
        // Playback starts counting on the next tick, so this tick's delta is not added.
        return;
    }
    if (!playing_) {
        return;
    }
    time_ += realDelta;
    if (time_ >= length_) {
        if (isLooping_ && length_ > 0) {
            // Keeps the overshoot: 10.2 in a 10 second clip goes on at 0.2. A zero length never
            // gets here, as the remainder would be NaN.
            time_ = std::fmod(time_, length_);
        } else {
            time_ = length_;
            playing_ = false;
        }
        // Raised at the end of a clip that doesn't loop too, and once a tick however many loops
        // the delta spanned. The state is already settled, so the handler may change it.
        if (loopPointReached) {
            try {
                loopPointReached(*this);
            } catch (...) {
                EngineLog::Exception(std::current_exception(), "a video player callback");
            }
        }
    }
}

}  // namespace platform
