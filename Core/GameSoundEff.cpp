/*
 * Plays numbered effects and background music through one engine audio player. The fixed table
 * only lists ids and relative paths; an effect becomes playable by id once setSoundEff has
 * registered its path, which also preloads it. Starting a sound asks the saved music switch afresh
 * on each call, while stopping, pausing and volume calls skip the switch and need only the player.
 */
#include "Core/GameSoundEff.h"

#include "Core/GameInfoSave.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"

namespace {

// Each voice is listed once and yields two entries: {2, "n1.mp3"} becomes 2 with
// sound/Female/n1.mp3 and 23 with sound/Male/n1.mp3. A new voice id must stay within 1 to 21, or
// its male id would run into the other sounds from 43 on.
std::vector<std::pair<int, std::string>> buildSoundTable() {
    // Voices: female id, file name; the male voice of the same file has id + 21.
    const std::vector<std::pair<int, const char*>> voices = {
        {1, "mn.mp3"},          {2, "n1.mp3"},      {3, "n2.mp3"},       {4, "n3.mp3"},      {5, "n4.mp3"},
        {6, "n5.mp3"},          {7, "n6.mp3"},      {8, "n7.mp3"},       {9, "n8.mp3"},      {10, "n9.mp3"},
        {13, "nb.mp3"},         {14, "nx.mp3"},     {15, "qz.mp3"},      {16, "xz.mp3"},     {17, "wait.mp3"},
        {18, "followchip.mp3"}, {19, "addchip.mp3"}, {20, "discard.mp3"}, {21, "allin.mp3"},
    };
    // The name addchip.mp3 occurs here and among the voices, but the folders differ: id 65 is
    // sound/Others/addchip.mp3, while 19 and 40 are the voices.
    const std::vector<std::pair<int, const char*>> others = {
        {0, "btn.mp3"},           {43, "chip.mp3"},         {44, "win.mp3"},         {45, "send.mp3"},
        {46, "1s.mp3"},           {47, "5s.mp3"},           {48, "msg.mp3"},         {49, "shock.mp3"},
        {50, "finish_task.mp3"},  {51, "bet.mp3"},          {52, "compair_win.mp3"}, {53, "compair_fail.mp3"},
        {54, "clap.mp3"},         {55, "tigerplay.mp3"},    {56, "tigerpocker.mp3"}, {57, "tiger_win.mp3"},
        {58, "zhasini.mp3"},      {59, "diansini.mp3"},     {60, "zasini.mp3"},      {62, "zanyixia.mp3"},
        {63, "niweiwu.mp3"},      {65, "addchip.mp3"},
    };
    std::vector<std::pair<int, std::string>> table;
    for (const auto& v : voices) {
        table.emplace_back(v.first, std::string("sound/Female/") + v.second);
        table.emplace_back(v.first + 21, std::string("sound/Male/") + v.second);
    }
    for (const auto& o : others) table.emplace_back(o.first, std::string("sound/Others/") + o.second);
    return table;
}

}  // namespace

const std::vector<std::pair<int, std::string>>& GameSoundEff::soundTable() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::pair<int, std::string>> table = buildSoundTable();
    return table;
}

GameSoundEff* GameSoundEff::Instance() {
    static GameSoundEff* instance = new GameSoundEff;
    return instance;
}

GameSoundEff::GameSoundEff() : m_pAudio(std::make_unique<engine::Audio>()) {}

// Defined here, where engine::Audio is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the player.
GameSoundEff::~GameSoundEff() {
    if (!m_pAudio) return;
    m_pAudio->stopAllEffects();
    m_pAudio->stopMusic(true);
}

void GameSoundEff::setSoundEff(int id, const std::string& path) {
    m_soundEffs[id] = path;
    loadSound(path);
}

int GameSoundEff::playSoundEff(int id) { return playSoundEff(id, false); }

int GameSoundEff::playSoundEff(int id, bool loop) {
    engine::log("play sound music");
    if (!m_pAudio) return -1;
    // The switch gates only the start: turning it off merely stores the value, so sounds already
    // running go on until they are stopped.
    if (!GameInfoSave::instance()->getPlatMusic() || !m_playSound) return -1;
    auto it = m_soundEffs.find(id);
    if (it == m_soundEffs.end()) return -1;
    int handle = m_pAudio->playEffect(it->second, loop);
    // A handle of 0 or below counts as not started and becomes -1, which stopSoundEff ignores, so
    // a caller may pass the result back unchecked.
    return handle > 0 ? handle : -1;
}

void GameSoundEff::stopSoundEff(int handle) {
    if (m_pAudio && handle >= 0) m_pAudio->stopEffect(handle);
}

void GameSoundEff::stopAllSoundEff() {
    if (m_pAudio) m_pAudio->stopAllEffects();
}

void GameSoundEff::loadSound(const std::string& path) {
    if (m_pAudio) m_pAudio->preloadEffect(path);
}

// A request refused by the switch or the flag is not remembered; once they are on again, the
// caller has to ask for the music anew.
void GameSoundEff::playBgMusic(const std::string& path, bool loop) {
    engine::log("play bg music");
    if (!m_pAudio) return;
    if (GameInfoSave::instance()->getPlatMusic() && m_playBgMusic) m_pAudio->playMusic(path, loop);
}

void GameSoundEff::resumeBgMusic() {
    if (m_pAudio && GameInfoSave::instance()->getPlatMusic()) m_pAudio->resumeMusic();
}

void GameSoundEff::parseBgMusic() {
    if (m_pAudio) m_pAudio->pauseMusic();
}

void GameSoundEff::stopBgMusic(bool releaseData) {
    if (m_pAudio) m_pAudio->stopMusic(releaseData);
}

bool GameSoundEff::isPlayingBgMusic() { return m_pAudio && m_pAudio->isMusicPlaying(); }

void GameSoundEff::setBackgroundMusicVolume(float volume) {
    if (m_pAudio) m_pAudio->setMusicVolume(volume);
}

// Gives 0 when there is no player, which a caller cannot tell from a volume set to 0.
float GameSoundEff::getBackgroundMusicVolume() { return m_pAudio ? m_pAudio->musicVolume() : 0.0f; }

void GameSoundEff::setEffectsVolume(float volume) {
    if (m_pAudio) m_pAudio->setEffectsVolume(volume);
}

float GameSoundEff::getEffectsVolume() { return m_pAudio ? m_pAudio->effectsVolume() : 0.0f; }
