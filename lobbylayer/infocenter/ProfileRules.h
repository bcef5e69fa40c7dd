// The profile's rules that need no screen: the nickname checks, the gender of an avatar, the win
// rate and the level progress. Pure functions of their arguments; any thread.
#pragma once

#include <string>
#include <vector>

namespace profile {

// The language key of the first nickname check that `nick` fails, "" when it passes:
//   "NICKNAME_ERROR"     fewer than 2 or more than 18 bytes;
//   "STR_CHAT_SENSITIVE" it holds one of the sensitive words;
//   "NICKNAME_ERROR5"    it holds one of the reserved words.
// Words are plain substrings; an empty word refuses nothing (a missing language text must not
// refuse every nickname).
std::string nickNameRefusal(const std::string& nick, const std::vector<std::string>& sensitive,
                            const std::vector<std::string>& reserved);

// "M" for avatars 0-9, "F" for 10-19, "" for any other index.
std::string genderOfHead(int index);

// win * 100 / (win + loss + equal) in integer division; 0 when no hand was finished.
int winRate(int win, int loss, int equal);

// What the level bar shows for the player's points against the level's point: the progress text
// ("PROGRESS" filled with shown and the level point, or "N/<point>" past the last level), the bar's
// current value and maximum, and the ratio of the bar picture.
struct LevelProgress {
    int shown = 0;
    int maximum = 1;
    bool pastLast = false;
    float ratio = 0.f;
};
LevelProgress levelProgress(int points, int levelPoint);

}  // namespace profile
