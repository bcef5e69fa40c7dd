// The one gateway to the engine's settings store: named switches, per-user records (avatar index,
// nickname, gender under a prefix followed by the user id in decimal) and plain typed accessors.
//
// One instance, created on first use and never deleted. Engine thread only. Every setter writes
// the value and flushes the store at once; a getter returns the default for a key never written.
#pragma once

#include <string>

class GameInfoSave {
public:
    static GameInfoSave* instance();

    void setGameShock(bool on);  // "game_shock", default true
    bool getGameShock();
    void setGameElec(bool on);  // "game_elec", default false
    bool getGameElec();
    void setPlatMusic(bool on);  // "plat_music", default true
    bool getPlatMusic();

    void setHeadIndex(int userId, int index);  // "headindex" + user id, default 0
    int getHeadIndex(int userId);
    void setNickName(int userId, const std::string& nick);  // "nick" + user id, default empty
    std::string getNickName(int userId);
    void setMan(int userId, bool man);  // "gender" + user id, default true
    bool isMan(int userId);

    void setIntegerForKey(const std::string& key, int value);
    int getIntegerForKey(const std::string& key, int def);
    void setBoolForKey(const std::string& key, bool value);
    bool getBoolForKey(const std::string& key, bool def);
    void setFloatForKey(const std::string& key, float value);
    float getFloatForKey(const std::string& key, float def);
    void setDoubleForKey(const std::string& key, double value);
    double getDoubleForKey(const std::string& key, double def);
    void setStringForKey(const std::string& key, const std::string& value);
    std::string getStringForKey(const std::string& key, const std::string& def);

private:
    GameInfoSave() = default;
    static GameInfoSave* pIntance;
};
