// The rankings' rules that need no screen: the trend arrow, the row background and medal of a
// place, the rank and amount texts, the avatar index a ranking entry names, and whether the player
// is one of the day's stars. Pure functions of their arguments, any thread; showPicture, which
// sets a sprite's picture, runs on the engine thread.
#pragma once

#include <string>

struct TodayStar;
namespace engine {
class Sprite;
}

namespace rank {

// The folder of the rankings' pictures.
extern const char* const kImageDir;

// "rank_level_up.png" for a trend above 0, "rank_level_down.png" below 0, "rank_level_null.png"
// for 0 (each in kImageDir).
std::string stateImage(int trend);
// The row background of a place: "coin_other.png" for odd places, "coin_self.png" for even ones.
std::string rowBackground(int place);
// The medal of places 1-3 ("rank_star_<place>.png"); "" for any other place.
std::string medal(int place);
// The own rank label: `unranked` for a rank below 0, else the decimal rank followed by `suffix`.
std::string placeText(int rank, const std::string& unranked, const std::string& suffix);
// A formatted amount, or the bare decimal amount when the format's text is empty.
std::string amountText(const std::string& formatted, int amount);
// The avatar index an entry's picture field names: its decimal value, 0 when it is not a number.
int headIndex(const std::string& picUrl);

// Which of the day's stars the player is. The record names each star by user id (userIdCz, userIdYq)
// and by achievement (achieveIdCz, achieveIdYq); the user id is what identifies a player. A user id
// of 0 is no one.
bool isRechargeStar(const TodayStar& star, int userId);
bool isWinStar(const TodayStar& star, int userId);

// Shows the picture on the sprite; nothing for a null sprite or a missing picture (the texture
// cache logs it). Engine thread only.
void showPicture(engine::Sprite* sprite, const std::string& path);

}  // namespace rank
