// The chip piles of the hundred-player table's four bet areas.
//
// UserChipItem: one pile (a plain node). An amount is drawn as chip pictures of the greedy split
// (50000, 10000, 5000; a rest below 5000 draws nothing), either flying in from a source point (a bet
// of the local player: each chip shrinks to 0.4 while it moves to a random place 0-79 across and
// 0-59 up, the i-th of n arriving after 0.6 x (i + 1) / n s) or lying at once (a rise of the area's
// total). Chips already in the pile stay; clearChip empties it.
//
// A pile can also gather: its chips fly, last first, to a point and the pile empties (onChipOver);
// fly back to the source point (showResultEnd, or showResultchip a second later); or show its
// amount as one stack of rows of seven over a value label (addChip, showchip).
//
// MainPool: the centre pool: the value's chips in columns of seven over a value label.
//
// ChipLayer: the layer holding piles 0-3 (areas tian, di, xuan, huang), a spare pile 4 and the
// pool, built through the loader "ChipLayer"; the layout binds the three chip sources (the places of
// the table's chip buttons). Bad sources, areas (outside 1-4) and piles draw nothing. Besides the
// round's operations it can gather every pile into the pool (onChipOver: their amounts join the
// pool's total 0.5 s later), gather one pile (delChip), or send the piles to a source's place
// (addResultChip) or a pile's amount back to its source (ResultaddChip). Engine thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class UserChipItem : public engine::Node {
public:
    static constexpr const char* kChipFolder = "HundredGame/images/";
    static constexpr float kFlyTime = 0.6f;
    static constexpr float kChipScale = 0.4f;
    static constexpr int kChipZ = 5;
    static constexpr int kChipSound = 0;
    static constexpr int kStackRow = 7;
    static constexpr float kStackScale = 0.6f;
    static constexpr float kStackStep = 0.0625f;
    static constexpr const char* kValueBg = "game/images/chip_value_bg.png";

    static UserChipItem* create(int index);

    void setSeatId(int seat) { m_nSeatId = seat; }
    int getSeatId() const { return m_nSeatId; }
    // amount := amount, then its chips fly in from `source` (window coordinates).
    void setChip(int amount, const engine::Point& source, int);
    // amount := amount, then its chips are laid at once.
    void addChipTest(int amount, int);
    void clearChip();
    int getChip() const { return m_nChip; }
    // The chips, last first, move to `to` (in the pile's coordinates) in d / n, 2d / n, ... s; the
    // pile is cleared after d s.
    void onChipOver(const engine::Point& to, float d);
    // The chips fly to the source point in 0.5 / n, 1 / n, ... s and the pile clears after 0.5 s;
    // showResultchip does the same one second later.
    void showResultEnd();
    void showResultchip();
    void setSource(const engine::Point& source) { m_source = source; }
    // amount := amount, then it flies back a second later.
    void addResultChip(int amount);
    // The amount grows, and the pile shows it as a stack (showchip).
    void addChip(int amount);
    void showchip();
    const std::vector<engine::Sprite*>& chips() const { return m_chips; }

private:
    void initUI();
    void initUItest();
    engine::Sprite* chipSprite(int value);

    int m_nSeatId = 0;
    int m_nChip = 0;
    engine::Point m_source;
    std::vector<engine::Sprite*> m_chips;  // children of the pile
};

class MainPool : public engine::Node {
public:
    static constexpr const char* kBgFile = "HundredGame/images/chip_value_bg.png";

    static MainPool* create();
    void setValue(int value);
    int getValue() const { return m_nValue; }
    void updateUI();
    void clearPool();

private:
    int m_nValue = 0;
};

class ChipLayer : public kit::Screen<ChipLayer> {
public:
    static constexpr int kPiles = 5;
    static constexpr int kAreas = 4;
    static constexpr int kSources = 3;

    bool init();
    void addChip(int source, int amount, int area);
    void addTestChip(int ignored, int amount, int pile);
    void clearChips();
    void clearMainPool();
    // Every pile flies to the pool's place in 0.5 s; then their amounts join the pool's total.
    void onChipOver();
    void onChipActionEnd();
    // Pile (view seat x 5 + n - 1) flies to the pool's place in 0.5 s (a seat below 6).
    void delChip(int seat, int n);
    // Every pile flies to the place of source `source` in 1 s.
    void addResultChip(int source);
    // Pile `pile` takes `amount` and flies it back to its source.
    void ResultaddChip(int pile, int, int amount);
    int total() const { return m_nTotal; }
    UserChipItem* getChipItem(int pile) const;
    engine::Sprite* getChipFrom(int source) const;
    MainPool* getMainPool() const { return m_pMainPool; }

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Sprite> m_pSpChipFrom0, m_pSpChipFrom1, m_pSpChipFrom2;

private:
    std::map<int, engine::Sprite*> m_sources;  // owned by the bound members
    std::map<int, UserChipItem*> m_piles;      // children of the layer
    MainPool* m_pMainPool = nullptr;           // a child of the layer
    int m_nTotal = 0;
    int m_nGathering = 0;  // the amounts on their way to the pool
};

using ChipLayerLoader = kit::ScreenLoader<ChipLayer>;
