// The audio stand-in: records what is played, stopped and preloaded and at what volume; it plays
// nothing. Every instance writes to one process-wide recorder that tests read.
//
// A path is known when it resolves to a file (FileUtils) or is listed in the sound manifest
// "sounds.json" of the resource root (a JSON array of names). playEffect returns a handle >= 1, or 0
// when nothing starts (an empty or unknown path). Volumes are clamped to 0..1. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    struct Record {
        std::string op;  // "preloadEffect", "playEffect", "stopEffect", "stopAllEffects", "playMusic",
                         // "stopMusic", "pauseMusic", "resumeMusic", "musicVolume", "effectsVolume"
        std::string path;
        bool loop = false;
        int handle = 0;
        float volume = 0.0f;
    };

    Audio() = default;

    void preloadEffect(const std::string& path);
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int handle);
    void stopAllEffects();

    void playMusic(const std::string& path, bool loop = true);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;

    void setMusicVolume(float volume);
    float musicVolume() const;
    void setEffectsVolume(float volume);
    float effectsVolume() const;

    static bool isKnownSound(const std::string& path);

private:
    mutable std::mutex m_mutex;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;  // paused while playing: resumeMusic plays again
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

namespace detail {
// The recorder's records (emptied when `clear`) and its extra known names, for the test hooks.
std::vector<Audio::Record> audioRecorded(bool clear);
void addKnownSoundName(const std::string& path);
}  // namespace detail

// Defined in the test hooks library (engine/test/), which only tests link.
namespace test {
std::vector<Audio::Record> audioRecords();
void clearAudioRecords();
// Names added here count as known sounds (besides files and the manifest).
void addKnownSound(const std::string& path);
}  // namespace test

}  // namespace engine
