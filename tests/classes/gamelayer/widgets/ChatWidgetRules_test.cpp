// The pure rules of the chat, expression and slot widgets, as tables of cases.
#include <gtest/gtest.h>

#include "Classes/ChatText.h"
#include "Classes/GameLayer/widgets/CDynamicExpressionRules.h"
#include "Classes/GameLayer/widgets/ChatRules.h"
#include "Classes/GameLayer/widgets/SlotRules.h"

namespace {

// The rules take the prefixes as arguments, so these values only have to agree between the writing
// and the reading calls of this test.
const std::string kFace = "#F#";
const std::string kPhrase = "#Q#";
const std::string kExpress = "#E#";

// What the panel writes reads back as what it meant; a prefix away from the start is plain text.
TEST(ChatWidgetRules, WrittenLinesReadBackByTheirPrefixAtTheStartOnly) {
    // The face number is compared only for Face lines and the shown text only for the other kinds;
    // the 0 and the empty string in the remaining cells are fillers that nothing checks.
    struct Case {
        std::string text;
        ChatText::Kind kind;
        int face;
        std::string shown;
    } cases[] = {
        {chatrules::faceText(kFace, 7), ChatText::Face, 7, ""},
        {chatrules::faceText(kFace, 30), ChatText::Face, 30, ""},
        {chatrules::faceText(kFace, 1), ChatText::Face, 1, ""},
        {chatrules::phraseText(kPhrase, 2, "Nice hand!"), ChatText::Phrase, 0, "Nice hand!"},
        {chatrules::phraseText(kPhrase, 9, "See you"), ChatText::Phrase, 0, "See you"},
        {"hello", ChatText::Plain, 0, "hello"},
        {"hi" + kFace + "07", ChatText::Plain, 0, "hi" + kFace + "07"},
        {"ok " + kPhrase + "02x", ChatText::Plain, 0, "ok " + kPhrase + "02x"},
    };
    for (const Case& c : cases) {
        const ChatText::Line line = ChatText::read(c.text, kFace, kPhrase);
        EXPECT_EQ(line.kind, c.kind) << c.text;
        if (c.kind == ChatText::Face) { EXPECT_EQ(line.face, c.face) << c.text; }
        if (c.kind != ChatText::Face) { EXPECT_EQ(line.shown, c.shown) << c.text; }
    }
    // The number after the prefix is padded to two digits, 7 becoming "07", so a phrase's words
    // start at a fixed distance behind its prefix.
    EXPECT_EQ(chatrules::faceText(kFace, 7), kFace + "07");
    EXPECT_EQ(chatrules::phraseText(kPhrase, 9, "x"), kPhrase + "09x");
    EXPECT_EQ(chatrules::index2string(10), "10");

    std::string kindText;
    // Starts at -1 so that a call which left it untouched could not pass. The expected kind comes
    // from the last digit alone: "16" gives 6, not 16.
    int kind = -1;
    EXPECT_TRUE(ChatText::readExpression(kExpress + "16", kExpress, kindText, kind));
    EXPECT_EQ(kind, 6);
}

TEST(ChatWidgetRules, SendChecksRunInOrder) {
    using chatrules::SendCheck;
    // Each refused word is tried on its own and matches inside a longer word, as "cheat" does in
    // "cheater". An empty refused word blocks any text, while an empty access word switches that
    // check off.
    struct Case {
        std::string text, refused1, refused2, access;
        SendCheck expected;
    } cases[] = {
        {"", "bad", "cheat", "HALLDBG", SendCheck::Empty},
        {"you bad one", "bad", "cheat", "HALLDBG", SendCheck::Sensitive},
        {"cheater", "bad", "cheat", "HALLDBG", SendCheck::Sensitive},
        {"bad HALLDBG", "bad", "cheat", "HALLDBG", SendCheck::Sensitive},  // refusal first
        {"xHALLDBGy", "bad", "cheat", "HALLDBG", SendCheck::AccessWord},   // any position
        {"halldbg", "bad", "cheat", "HALLDBG", SendCheck::Send},           // case-sensitive
        {"hello", "", "cheat", "HALLDBG", SendCheck::Sensitive},           // an empty word is everywhere
        {"hello", "bad", "cheat", "", SendCheck::Send},                    // no access word set
        {"hello", "bad", "cheat", "HALLDBG", SendCheck::Send},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatrules::checkSend(c.text, c.refused1, c.refused2, c.access), c.expected) << c.text;
}

TEST(ChatWidgetRules, FacesFillTheGridOnceInScatteredOrder) {
    // The listed cells agree with column (n-1)%5 and row (n-1)%6: face 7 gives 6%5 = 1 and 6%6 =
    // 0. As 5 and 6 share no factor, that pairing repeats only after 30 faces.
    struct Case {
        int face, column, row;
    } cases[] = {{1, 0, 0}, {7, 1, 0}, {6, 0, 5}, {30, 4, 5}, {2, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(chatrules::faceCell(c.face).column, c.column) << c.face;
        EXPECT_EQ(chatrules::faceCell(c.face).row, c.row) << c.face;
    }
    // Marks the cells already taken, so two faces on one cell fail. The indexing relies on
    // faceCell keeping columns within 0-4 and rows within 0-5.
    bool used[5][6] = {};
    for (int n = 1; n <= chatrules::kFaces; ++n) {
        const chatrules::GridCell cell = chatrules::faceCell(n);
        EXPECT_FALSE(used[cell.column][cell.row]) << n;
        used[cell.column][cell.row] = true;
    }
    // 5 faces of 48 in 300: gaps of 10; 6 rows of 48 in 330: gaps of 6.
    const engine::Point p = chatrules::facePosition(7, engine::Size(48, 48), engine::Size(300, 330));
    // Face 7 sits in column 1, row 0, and the point is its centre: one face (48), two gaps (20)
    // and half a face (24) make x = 92. Gaps also lie at the edges, hence (300 - 5*48) / 6 = 10.
    EXPECT_FLOAT_EQ(p.x, 48 + 2 * 10 + 24);
    EXPECT_FLOAT_EQ(p.y, 6 + 24);
}

TEST(ChatWidgetRules, ListRowsAndScrollLimits) {
    // A phrase row takes a tenth of the view height and a history row a fifteenth.
    EXPECT_FLOAT_EQ(chatrules::cellHeight(chatrules::kModePhrases, 300), 30);
    EXPECT_FLOAT_EQ(chatrules::cellHeight(chatrules::kModeHistory, 300), 20);
    // History rows run backwards through the entries: row 0 of 15 shows the last one, index 14.
    EXPECT_EQ(chatrules::historyIndexAt(0, 15), 14);
    EXPECT_EQ(chatrules::historyIndexAt(14, 15), 0);
    // Only the phrase list scrolls here, down to -150, which is five of its 30-high rows in a
    // 300-high view. The history and face cases are pulled back to 0 from either side.
    struct Case {
        int mode;
        float offset, expected;
    } cases[] = {{chatrules::kModeHistory, -40, 0}, {chatrules::kModeHistory, 12, 0},
                 {chatrules::kModePhrases, -200, -150}, {chatrules::kModePhrases, -100, -100},
                 {chatrules::kModeFaces, 30, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(chatrules::clampedOffsetY(c.mode, c.offset, 300), c.expected) << c.mode << " " << c.offset;
}

TEST(ChatWidgetRules, ExpressionKindsAndSounds) {
    // Leading digits decide and a tail is ignored, so "3x" is 3. Text without digits counts as
    // kind 0 rather than being rejected; only a number out of range gives -1.
    struct Case {
        std::string text;
        int kind;
    } cases[] = {{"0", 0}, {"6", 6}, {"7", 7}, {"9", -1}, {"12", -1}, {"abc", 0}, {"", 0}, {"3x", 3}};
    for (const Case& c : cases) EXPECT_EQ(exprules::kindOf(c.text), c.kind) << c.text;
    // Kinds 4 and 5 share sound 62, so the sounds cannot be computed as 58 plus the kind.
    const int sounds[] = {58, 59, 60, 61, 62, 62, 63, 64};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(exprules::soundOf(k), sounds[k]);
    EXPECT_EQ(exprules::soundOf(8), -1);
}

TEST(ChatWidgetRules, GunOfKindThreeBySeatPair) {
    using P = exprules::Shooter;
    // Empty frames mean that the pair has no gun, as with seat 5 on either end or a seat aiming at
    // itself. The place means nothing then and is not compared.
    struct Case {
        int from, to;
        std::string frames;
        P::Place place;
    } cases[] = {
        {0, 4, "commonality/bileni_rightup", P::AtMiddle}, {0, 1, "commonality/bileni_leftup", P::AtMiddle},
        {1, 2, "commonality/bileni_up", P::AtTargetX},     {2, 1, "commonality/bileni_down", P::AtTargetX},
        {3, 2, "commonality/bileni_left", P::AtSender},    {4, 0, "commonality/bileni_leftdown", P::AtSender},
        {5, 0, "", P::AtSender},                           {0, 5, "", P::AtSender},
        {1, 1, "", P::AtSender},
    };
    for (const Case& c : cases) {
        const P s = exprules::shooterOf(c.from, c.to);
        EXPECT_EQ(s.frames, c.frames) << c.from << "->" << c.to;
        if (!c.frames.empty()) { EXPECT_EQ(s.place, c.place) << c.from << "->" << c.to; }
    }
    // Degrees count from straight up, positive towards +x. Straight down must come out as -180;
    // +180 would look the same on screen but fail here.
    struct Turn {
        float dx, dy, degrees;
    } turns[] = {{0, 10, 0}, {10, 10, 45}, {-10, 10, -45}, {10, -10, 135}, {-10, -10, -135}, {0, -10, -180}};
    for (const Turn& t : turns) EXPECT_NEAR(exprules::bombTurn(t.dx, t.dy), t.degrees, 1e-3) << t.dx << "," << t.dy;
    // The sign of dx picks the direction of five full turns. Only when dx is 0 does dy decide:
    // negative spins backwards, positive not at all.
    EXPECT_EQ(exprules::eggSpin(5, 0), 1800);
    EXPECT_EQ(exprules::eggSpin(-5, 0), -1800);
    EXPECT_EQ(exprules::eggSpin(0, -5), -1800);
    EXPECT_EQ(exprules::eggSpin(0, 5), 0);
}

TEST(ChatWidgetRules, LeverPosesAndReleaseThresholds) {
    // Lever top 400, arm 100 high: dragging poses at 75 and 150 below, release at 80 and 160 below.
    struct Drag {
        // A height exactly on a threshold still belongs to the less pulled pose: 400 - 75 = 325 is
        // Upright, 324.9 is Hidden.
        float y;
        slotrules::ArmPose pose;
    } drags[] = {{400, slotrules::ArmPose::Upright}, {325, slotrules::ArmPose::Upright},
                 {324.9f, slotrules::ArmPose::Hidden}, {250, slotrules::ArmPose::Hidden},
                 {249.9f, slotrules::ArmPose::Flipped}};
    for (const Drag& d : drags) EXPECT_EQ(slotrules::armPoseWhileDragging(d.y, 400, 100), d.pose) << d.y;
    // These limits lie lower than the dragging ones, so pose and outcome can differ: at 322 the
    // arm is already Hidden, yet letting go there does nothing, and at 245 it is Flipped but gives
    // only a HalfSwing.
    struct Release {
        float y;
        slotrules::Release outcome;
    } releases[] = {{400, slotrules::Release::None}, {320, slotrules::Release::None},
                    {319.9f, slotrules::Release::HalfSwing}, {240, slotrules::Release::HalfSwing},
                    {239.9f, slotrules::Release::Pull}};
    for (const Release& r : releases) EXPECT_EQ(slotrules::releaseAt(r.y, 400, 100), r.outcome) << r.y;
    EXPECT_FLOAT_EQ(slotrules::clampKnob(10, 320, 400), 320);
    EXPECT_FLOAT_EQ(slotrules::clampKnob(500, 320, 400), 400);
}

TEST(ChatWidgetRules, ReelStepsFastThenSlowAndStopsExactly) {
    float y = 0;
    const float step = 100;
    // The stop lies one card short of the whole strip: 100 - 30 * 100.
    const float stopY = slotrules::reelStopY(step, 30 * step);  // -2900
    EXPECT_FLOAT_EQ(stopY, -2900);
    EXPECT_FALSE(slotrules::reelStep(y, stopY, step));
    // reelStep moves y itself and returns true only once the reel has landed; far from the stop
    // one call takes 24.
    EXPECT_FLOAT_EQ(y, -24);
    // Exactly five cards away already counts as slow, with steps of 12.
    y = stopY + 5 * step;  // within five cards: slow
    EXPECT_FALSE(slotrules::reelStep(y, stopY, step));
    EXPECT_FLOAT_EQ(y, stopY + 5 * step - 12);
    // A slow step of 12 from 5 above would overshoot by 7, so y must be set to the stop itself.
    y = stopY + 5;
    EXPECT_TRUE(slotrules::reelStep(y, stopY, step));
    EXPECT_FLOAT_EQ(y, stopY);
}

// Short answers are filled up with 0 and cards after the third are dropped, so callers can index
// three reels without checking the size.
TEST(ChatWidgetRules, AnswersAlwaysGiveThreeReelCards) {
    EXPECT_EQ(slotrules::reelCards({}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(slotrules::reelCards({17, 33}), (std::vector<int>{17, 33, 0}));
    EXPECT_EQ(slotrules::reelCards({17, 33, 65, 129}), (std::vector<int>{17, 33, 65}));
}

TEST(ChatWidgetRules, PayTableNumbersAndWinText) {
    // At most one decimal is kept, and none for whole numbers. The 0.25 case must not round up to
    // 0.3, and the six-digit one guards against losing its decimal.
    struct Case {
        float times;
        std::string text;
    } cases[] = {{2, "2"}, {1.5f, "1.5"}, {50, "50"}, {0.25f, "0.2"}, {-1, "-1"}, {123456.5f, "123456.5"}};
    for (const Case& c : cases) EXPECT_EQ(slotrules::timesNumber(c.times), c.text) << c.times;
    EXPECT_EQ(slotrules::winText(150), "+150");
    EXPECT_EQ(slotrules::winText(0), "");
    EXPECT_EQ(slotrules::winText(-5), "");
}

}  // namespace
