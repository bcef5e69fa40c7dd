// The hooks that put the engine's own state where a test needs it: the virtual clock, the thread
// check, the live-object count, the audio recorder and the picture manifest and texture loads.
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/RefCounted.h"
#include "engine/platform/Audio.h"
#include "engine/textures/PictureManifest.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace test {

void useVirtualClock(int64_t startMicros) {
    // The time is stored before the switch, both with release order, so a thread that sees the
    // switch on through an acquire load also sees the start time. In the other order it could read
    // a stale time.
    detail::virtualClockNow().store(startMicros, std::memory_order_release);
    detail::virtualClockOn().store(true, std::memory_order_release);
}
// Moves the stored time only; it doesn't turn the virtual clock on.
void setVirtualNow(int64_t micros) { detail::virtualClockNow().store(micros, std::memory_order_release); }
void useWallClock() { detail::virtualClockOn().store(false, std::memory_order_release); }

// Relaxed order is enough because no other data is published along with this flag.
void setStrictThreadCheck(bool strict) { detail::strictThreadCheck().store(strict, std::memory_order_relaxed); }

long liveObjects() { return detail::liveObjectCount(); }

std::vector<Audio::Record> audioRecords() { return detail::audioRecorded(false); }
void clearAudioRecords() { detail::audioRecorded(true); }
void addKnownSound(const std::string& path) { detail::addKnownSoundName(path); }

void holdLoads(bool hold) { TextureCache::instance().setHoldLoads(hold); }
void releaseLoads(int n) { TextureCache::instance().releaseLoads(n); }
std::vector<TextureCache::PendingLoad> pendingLoads() { return TextureCache::instance().pendingLoads(); }
void addPicture(const std::string& name, float width, float height) {
    PictureManifest::instance().addPicture(name, Size(width, height));
}
void removePicture(const std::string& name) {
    // The manifest marks the name as removed, which hides it even when a file of that name is on
    // disk. The cached texture is dropped as well, under the same key.
    PictureManifest::instance().removePicture(name);
    TextureCache::instance().removeTextureForKey(name);
}
void addSheet(const std::string& plist, const std::string& texture,
              const std::vector<std::pair<std::string, Rect>>& frames) {
    PictureManifest::Sheet s;
    s.name = plist;
    s.texture = texture;
    // When a frame name occurs twice in the list, the later rect wins.
    for (const auto& [n, r] : frames) s.frames[n] = r;
    // This also registers the texture as a picture, sized to hold the frames, unless the manifest
    // already knows it or has it marked as removed.
    PictureManifest::instance().addSheet(s);
}

}  // namespace test
}  // namespace engine
