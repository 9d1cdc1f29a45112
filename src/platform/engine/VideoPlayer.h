// Plays a video file by path or "file://" address (the opening cut-scene: the streaming assets folder
// + "/cg.mp4"). Headless, preparing reads the MP4 header for the duration and playing runs a playhead
// on the real clock for that long. Preparation answers in the next animation pass, never inside the
// call: `prepareCompleted` once the header reads, or `errorReceived` with a message when the file is
// missing or no MP4 header is found (so start-up never waits on a broken file). At the end
// `loopPointReached` is called, and the player stops unless it loops.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace platform {

class VideoPlayer final : public Behaviour {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other)
        : Behaviour(other),
          url_(other.url_),
          isLooping_(other.isLooping_),
          playOnAwake_(other.playOnAwake_) {}
    ~VideoPlayer() override;
    PLATFORM_CLONABLE(VideoPlayer)

    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool loop) { isLooping_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Prepare();
    // Prepares first when needed, then plays.
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // Seconds, from the header; 0 before preparation.
    double length() const { return length_; }

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&, const std::string&)> errorReceived;
    std::function<void(VideoPlayer&)> loopPointReached;

    // Reads the duration in seconds from an MP4 file's movie header; false with a reason otherwise.
    static bool ReadMp4Duration(const std::string& path, double& seconds, std::string& error);

    void Advance(double realDelta);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finish(bool prepared, const std::string& error);

    std::string url_;
    bool isLooping_ = false;
    bool playOnAwake_ = false;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    double length_ = 0;
};

}  // namespace platform
