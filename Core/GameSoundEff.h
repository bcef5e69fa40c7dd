// The one sound player: effects by number and the background music, on the engine's audio player.
//
// One instance, created on first use with its own audio player and never deleted. Engine thread
// only. Everything is gated on the saved platform music switch ("plat_music") and the two enable
// flags; playSoundEff returns the audio player's handle, or -1 when nothing was started (switch
// off, effects disabled, an id without a file, or a file the player does not know).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Audio;
}

class GameSoundEff {
public:
    static GameSoundEff* Instance();
    ~GameSoundEff();

    // The fixed table of sound ids and file names, relative to the game's resource root, in table
    // order (60 entries; female voices 1-21, male voices 22-42 = female + 21, other sounds 0 and
    // 43-65). Start-up turns it into full paths; the ids 11, 12, 32, 33, 61 and 64 have no file.
    static const std::vector<std::pair<int, std::string>>& soundTable();

    // Stores the file of an effect (replacing an earlier one) and preloads it.
    void setSoundEff(int id, const std::string& path);
    int playSoundEff(int id);
    int playSoundEff(int id, bool loop);
    void stopSoundEff(int handle);
    void stopAllSoundEff();
    void loadSound(const std::string& path);

    void playBgMusic(const std::string& path, bool loop);
    void resumeBgMusic();
    void parseBgMusic();  // pauses the music
    void stopBgMusic(bool releaseData);
    bool isPlayingBgMusic();

    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();
    void setEffectsVolume(float volume);
    float getEffectsVolume();

    void setPlayBgMusic(bool on) { m_playBgMusic = on; }
    void setPlaySound(bool on) { m_playSound = on; }

private:
    GameSoundEff();

    bool m_playBgMusic = true;
    bool m_playSound = true;
    std::unique_ptr<engine::Audio> m_pAudio;
    std::map<int, std::string> m_soundEffs;
};
