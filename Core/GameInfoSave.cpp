/*
 * Keeps player preferences in the engine's settings store. The named and per-user functions only
 * choose a key and a default, then go through the typed accessors at the end, which are the only
 * code here that touches the store. No value is cached, so a getter asks the store on each call.
 */
#include "Core/GameInfoSave.h"

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

GameInfoSave* GameInfoSave::pIntance = nullptr;

namespace {

engine::Settings& store() { return engine::Settings::instance(); }

// Appends the id without a separator: userKey("nick", 42) gives "nick42". Setter and getter of a
// value must use the same prefix, or the getter falls back to its default. These keys share one
// flat name space with those passed straight to the typed accessors.
std::string userKey(const char* prefix, int userId) { return prefix + std::to_string(userId); }

}  // namespace

GameInfoSave* GameInfoSave::instance() {
    // The check and the creation take no lock, which relies on all callers being on the engine
    // thread.
    if (pIntance == nullptr) pIntance = new GameInfoSave;
    return pIntance;
}

void GameInfoSave::setGameShock(bool on) { setBoolForKey("game_shock", on); }
bool GameInfoSave::getGameShock() { return getBoolForKey("game_shock", true); }
void GameInfoSave::setGameElec(bool on) { setBoolForKey("game_elec", on); }
bool GameInfoSave::getGameElec() { return getBoolForKey("game_elec", false); }

void GameInfoSave::setPlatMusic(bool on) {
    engine::log("set plat music :%d", on ? 1 : 0);
    setBoolForKey("plat_music", on);
}

// Runs for each sound or music start that asks for the switch, so its log line appears that often
// too.
bool GameInfoSave::getPlatMusic() {
    bool on = getBoolForKey("plat_music", true);
    engine::log("get plat music :%d", on ? 1 : 0);
    return on;
}

void GameInfoSave::setHeadIndex(int userId, int index) { setIntegerForKey(userKey("headindex", userId), index); }
int GameInfoSave::getHeadIndex(int userId) { return getIntegerForKey(userKey("headindex", userId), 0); }
void GameInfoSave::setNickName(int userId, const std::string& nick) {
    setStringForKey(userKey("nick", userId), nick);
}
std::string GameInfoSave::getNickName(int userId) { return getStringForKey(userKey("nick", userId), ""); }
void GameInfoSave::setMan(int userId, bool man) { setBoolForKey(userKey("gender", userId), man); }
bool GameInfoSave::isMan(int userId) { return getBoolForKey(userKey("gender", userId), true); }

// The value is set before the flush so that the flush includes it. Each setter flushes separately,
// so storing ten values in a row flushes ten times.
void GameInfoSave::setIntegerForKey(const std::string& key, int value) {
    store().setInt(key, value);
    store().flush();
}
int GameInfoSave::getIntegerForKey(const std::string& key, int def) { return store().getInt(key, def); }

void GameInfoSave::setBoolForKey(const std::string& key, bool value) {
    store().setBool(key, value);
    store().flush();
}
bool GameInfoSave::getBoolForKey(const std::string& key, bool def) { return store().getBool(key, def); }

void GameInfoSave::setFloatForKey(const std::string& key, float value) {
    store().setFloat(key, value);
    store().flush();
}
float GameInfoSave::getFloatForKey(const std::string& key, float def) { return store().getFloat(key, def); }

void GameInfoSave::setDoubleForKey(const std::string& key, double value) {
    store().setDouble(key, value);
    store().flush();
}
double GameInfoSave::getDoubleForKey(const std::string& key, double def) { return store().getDouble(key, def); }

void GameInfoSave::setStringForKey(const std::string& key, const std::string& value) {
    store().setString(key, value);
    store().flush();
}
std::string GameInfoSave::getStringForKey(const std::string& key, const std::string& def) {
    return store().getString(key, def);
}
