/*
 * Turns ranking values into picture paths, label texts and yes/no answers, so that the list rows
 * and the player's own row follow the same rules. Nothing is kept between calls; showPicture is
 * the one function that changes an object.
 */
#include "lobbylayer/rank/RankRules.h"

#include <cstdlib>

#include "Core/game/HallTaskRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace rank {

const char* const kImageDir = "Hall/ranklist/images/";

std::string stateImage(int trend) {
    const char* name = trend > 0 ? "rank_level_up.png" : trend < 0 ? "rank_level_down.png" : "rank_level_null.png";
    return std::string(kImageDir) + name;
}

std::string rowBackground(int place) {
    // Testing against 0 instead of 1 also treats negative odd numbers as odd, since -3 % 2 is -1
    // in C++.
    return std::string(kImageDir) + (place % 2 != 0 ? "coin_other.png" : "coin_self.png");
}

std::string medal(int place) {
    if (place < 1 || place > 3) return std::string();
    return std::string(kImageDir) + "rank_star_" + std::to_string(place) + ".png";
}

std::string placeText(int rank, const std::string& unranked, const std::string& suffix) {
    // Rank 0 is not unranked here: it gives "0" followed by the suffix.
    return rank < 0 ? unranked : std::to_string(rank) + suffix;
}

std::string amountText(const std::string& formatted, int amount) {
    return formatted.empty() ? std::to_string(amount) : formatted;
}

int headIndex(const std::string& picUrl) {
    // atoi stops at the first character that is not a digit, so "12.png" gives 12.
    return std::atoi(picUrl.c_str());
}

bool isRechargeStar(const TodayStar& star, int userId) {
    // The test for 0 comes first so that an absent player does not match a record whose star id is
    // 0 as well.
    return userId != 0 && star.userIdCz == userId;
}

bool isWinStar(const TodayStar& star, int userId) {
    return userId != 0 && star.userIdYq == userId;
}

void showPicture(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return;
    // When no texture comes back, the sprite keeps the picture it had.
    if (engine::Texture* texture = engine::TextureCache::instance().addImage(path)) sprite->setTexture(texture);
}

}  // namespace rank
