/*
 * Stands in for real sound by keeping a log of the calls made. Music and volume calls first change
 * the instance's own state under its mutex, then append an entry to a recorder shared by the
 * process, which has a mutex of its own. Effects keep no playing state: a path lookup alone
 * decides whether one gets a handle, and the same lookup decides whether music counts as playing.
 * The functions in detail hand out the log and extend the known names.
 */
#include "engine/platform/Audio.h"

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

struct Recorder {
    // Guards every field except nextHandle, which is atomic so that playEffect takes a number
    // without the lock.
    std::mutex mutex;
    std::vector<Audio::Record> records;
    std::set<std::string> known;
    std::set<std::string> manifest;
    std::string manifestRoot;  // the resource root the manifest was read from
    std::atomic<int> nextHandle{1};
};

// Allocated once and never deleted, so calls made while static objects are being destroyed still
// find it.
Recorder& recorder() {
    static Recorder* r = new Recorder;
    return *r;
}

void record(Audio::Record r) {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().records.push_back(std::move(r));
}

// 1.5 becomes 1 and -0.2 becomes 0. The argument order also turns a NaN into 0, because max keeps
// its first argument when the comparison is false.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

bool Audio::isKnownSound(const std::string& path) {
    if (path.empty()) return false;
    if (FileUtils::instance().exists(path)) return true;
    Recorder& r = recorder();
    std::string root = FileUtils::instance().resourceRoot();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.known.count(path)) return true;
    // The manifest is read once per resource root. A missing or malformed one leaves the set empty
    // and is not tried again until the root changes. Names in known outlive such a change.
    if (r.manifestRoot != root) {
        r.manifestRoot = root;
        r.manifest.clear();
        std::string text;
        if (FileUtils::readFile(root + "/sounds.json", &text)) {
            Json::CharReaderBuilder builder;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            Json::Value list;
            if (reader->parse(text.data(), text.data() + text.size(), &list, nullptr) && list.isArray())
                for (const Json::Value& v : list)
                    if (v.isString()) r.manifest.insert(v.asString());
        }
    }
    return r.manifest.count(path) > 0;
}

void Audio::preloadEffect(const std::string& path) { record({"preloadEffect", path, false, 0, m_effectsVolume}); }

int Audio::playEffect(const std::string& path, bool loop) {
    // fetch_add returns the number before the addition, so the first known sound gets 1 and the
    // next 2, while an unknown one gets 0 and uses up no number.
    int handle = isKnownSound(path) ? recorder().nextHandle.fetch_add(1) : 0;
    record({"playEffect", path, loop, handle, effectsVolume()});
    return handle;
}

void Audio::stopEffect(int handle) { record({"stopEffect", "", false, handle, effectsVolume()}); }

void Audio::stopAllEffects() { record({"stopAllEffects", "", false, 0, effectsVolume()}); }

void Audio::playMusic(const std::string& path, bool loop) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An unknown path also ends the playing state of earlier music.
        m_musicPlaying = isKnownSound(path);
        m_musicPaused = false;
    }
    // Must stay outside the block above: musicVolume() locks m_mutex again, and a std::mutex
    // cannot be locked twice by one thread.
    record({"playMusic", path, loop, 0, musicVolume()});
}

void Audio::stopMusic(bool releaseData) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_musicPlaying = false;
        m_musicPaused = false;
    }
    // The record's loop field carries releaseData here.
    record({"stopMusic", "", releaseData, 0, musicVolume()});
}

void Audio::pauseMusic() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only ever sets the flag, so a second pause does not forget that the music was playing
        // before the first.
        if (m_musicPlaying) m_musicPaused = true;
        m_musicPlaying = false;
    }
    record({"pauseMusic", "", false, 0, musicVolume()});
}

void Audio::resumeMusic() {
    {
        // Only music that was playing when paused starts again.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_musicPaused) m_musicPlaying = true;
        m_musicPaused = false;
    }
    record({"resumeMusic", "", false, 0, musicVolume()});
}

bool Audio::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying;
}

void Audio::setMusicVolume(float volume) {
    float v = clamp01(volume);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_musicVolume = v;
    }
    // Logs the local v, so the entry shows this call's value even if another thread sets the
    // volume meanwhile.
    record({"musicVolume", "", false, 0, v});
}

float Audio::musicVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicVolume;
}

void Audio::setEffectsVolume(float volume) {
    float v = clamp01(volume);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_effectsVolume = v;
    }
    record({"effectsVolume", "", false, 0, v});
}

float Audio::effectsVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effectsVolume;
}

namespace detail {
std::vector<Audio::Record> audioRecorded(bool clear) {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    std::vector<Audio::Record> records;
    // Swapping under the lock takes and empties the log in one step, so no entry added by another
    // thread falls between the copy and the clearing.
    if (clear)
        records.swap(recorder().records);
    else
        records = recorder().records;
    return records;
}
void addKnownSoundName(const std::string& path) {
    std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().known.insert(path);
}
}  // namespace detail

}  // namespace engine
