/*
 * Turns raw table data into what the seat, player-detail and gift widgets show: colours, language
 * keys, texts, indexes and paths. Nothing is remembered between calls, so the caller keeps the
 * running value itself: for the ring it takes one step size from ringColourStep and feeds each
 * tick's colour back into ringColourTick. Numbers that arrive as text go through one tolerant
 * parser, so a text without a number ends as 0 instead of an error.
 */
#include "Classes/GameLayer/widgets/SeatWidgetRules.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace seatrules {

namespace {

// The leading decimal number of a text (sign allowed), 0 when there is none; values beyond int are
// limited to its range.
int leadingNumber(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    // Parsing stops at the first character that does not belong to the number, so "12abc" reads
    // 12. The limits are tested before the cast, which could not hold a wider long.
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int ringColourStep(float seconds) {
    if (!(seconds > 0)) return 0;  // no ring to colour; keeps the division finite
    // 3 s is 30 ticks, and 383 / 30 = 12.77 gives a step of 12.
    const double ticks = static_cast<double>(seconds) / 0.1;
    return static_cast<int>(383.0 / ticks);
}

engine::Color3 ringColourTick(const engine::Color3& colour, int step) {
    engine::Color3 next = colour;
    if (next.r < kRingEnd.r) {
        // The sum is an int, so 250 + 12 is limited to 255 instead of wrapping to 6 in the byte.
        // The tick that brings red to 255 leaves green alone; green starts to fall on the next
        // one.
        next.r = static_cast<uint8_t>(std::min(255, next.r + step));
    } else if (next.g > 0) {
        next.g = static_cast<uint8_t>(std::max(0, next.g - step));
    }
    return next;
}

const char* actionNameKey(int code) {
    switch (code) {
        case 21:
            return "STR_LABEL_WAIT";
        case 22:
            return "STR_LABEL_WATCH";
        case 23:
            return "STR_LABEL_FOLLOW";
        case 24:
            return "STR_LABEL_ADD";
        case 25:
            return "STR_LABEL_ALLIN";
        case 26:
            return "STR_LABEL_DISCARD";
        default:
            return "STR_LABEL_SIKAO";
    }
}

int headIndexFromUrl(const std::string& headUrl) {
    const int index = leadingNumber(headUrl);
    return index >= 0 && index <= 19 ? index : 0;
}

std::string winRateText(int win, int loss, int equal) {
    // Widened before adding, so three large counts cannot overflow int. 2 wins in 3 games give
    // 0.667 and the text "66%", as the cast drops the fraction.
    const long long games = static_cast<long long>(win) + loss + equal;
    float rate = 0.0f;
    if (games != 0) rate = static_cast<float>(win) / static_cast<float>(games);
    return std::to_string(static_cast<int>(rate * 100.0f)) + "%";
}

bool expressionButtonsEnabled(bool shownIsSelf, const std::vector<int>& settings, int selfCoins) {
    if (shownIsSelf || settings.size() < 2) return false;
    return selfCoins >= settings[1];
}

int expressionNumberOfButton(int button) {
    static const int kNumbers[] = {0, 1, 2, 4, 6};
    return button >= 1 && button <= 5 ? kNumbers[button - 1] : -1;
}

std::string thrownExpressionText(const std::string& expressionPrefix, bool flag, int number) {
    return expressionPrefix + (flag ? "1" : "0") + std::to_string(number);
}

GiftParams readGiftParams(const std::vector<std::string>& params, GiftParams start) {
    GiftParams out = start;
    if (params.size() > 0) {
        out.hasPicture = true;
        out.picture = params[0];
    }
    if (params.size() > 1) out.ticket = leadingNumber(params[1]);
    if (params.size() > 2) {
        // The four timings below are fixed values, set even when this text itself reads 0.
        out.lifetime = leadingNumber(params[2]);
        out.stay = 5.0f;
        out.delay = 2.0f;
        out.slideIn = 1.0f;
        out.slideOut = 1.0f;
    }
    if (params.size() > 3) out.motion = leadingNumber(params[3]);
    return out;
}

GiftPath giftPath(int group, const engine::Size& win, const engine::Size& pic) {
    const float W = win.width, H = win.height, w = pic.width, h = pic.height;
    switch (group) {
        case 1:
            return {engine::Point(-w, -h), engine::Point(0.2f * W, 0.2f * H), 25.0f};
        case 2:
            return {engine::Point(W + w, -h), engine::Point(0.8f * W, 0.2f * H), 305.0f};
        case 3:
            return {engine::Point(W + w, H + h), engine::Point(0.8f * W, 0.8f * H), 205.0f};
        case 4:
            return {engine::Point(-w, H + h), engine::Point(0.2f * W, 0.8f * H), 115.0f};
        default:
            return {};
    }
}

int giftGroupFor(long draw) {
    return static_cast<int>((draw < 0 ? -draw : draw) % kGiftGroups) + 1;
}

float giftDriftFraction(long draw) {
    // Draw 5 gives 0.06 and is raised to 0.2, draw 49 gives 0.5, draw 99 gives 1.0 and is lowered
    // to 0.8.
    const float f = static_cast<float>((draw < 0 ? -draw : draw) % 100 + 1) * 0.01f;
    return std::clamp(f, 0.2f, 0.8f);
}

}  // namespace seatrules
