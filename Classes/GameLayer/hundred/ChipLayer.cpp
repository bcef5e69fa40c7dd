/*
 * Draws bets on the table as flying chip sprites and gathers them into a central pool. Each amount
 * is split into chip values by hundredrules::chipGroup, and a pile turns those into sprites that
 * it owns as children and also lists for later moves. The layer routes a bet from a source sprite
 * to a pile, then sums the piles, sends their chips to the pool and books the sum when the flight
 * ends. init() must have made the piles and pool first, and onEnter() must have collected the
 * bound source sprites before bets can fly.
 */
#include "Classes/GameLayer/hundred/ChipLayer.h"

#include <cstdlib>
#include <string>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "Classes/GameLayer/widgets/ChipSplit.h"
#include "Core/GameSoundEff.h"
#include "Core/util/CoinMath.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobbylayer/Lobby.h"

namespace act = engine::act;

// ---- UserChipItem ----

UserChipItem* UserChipItem::create(int index) {
    auto* pile = new UserChipItem();
    pile->setSeatId(index);
    // The pile is autoreleased, so the caller must add it to a parent to keep it.
    pile->autorelease();
    return pile;
}

engine::Sprite* UserChipItem::chipSprite(int value) {
    return engine::Sprite::create(std::string(kChipFolder) + "chip_" + std::to_string(value) + ".png");
}

// The source is a world position. It has to be stored before initUI(), which converts it into the
// pile's own space, and showResultEnd() uses it again for the way back.
void UserChipItem::setChip(int amount, const engine::Point& source, int) {
    m_nChip = amount;
    m_source = source;
    initUI();
}

void UserChipItem::addChipTest(int amount, int) {
    m_nChip = amount;
    initUItest();
}

void UserChipItem::initUI() {
    if (m_nChip <= 0) return;
    const std::vector<int> group = hundredrules::chipGroup(static_cast<unsigned>(m_nChip));
    const float n = static_cast<float>(group.size());
    const engine::Point start = convertToNodeSpace(m_source);
    chipsplit::makeRoom(m_chips, group.size());
    for (size_t i = 0; i < group.size(); ++i) {
        engine::Sprite* chip = chipSprite(group[i]);
        // A chip without a picture is left out, but it still counts in n, so the timing of the
        // others does not change.
        if (!chip) continue;
        // Drawn into locals first: C++ does not fix the order in which arguments are evaluated,
        // and two calls inside the argument list could swap the values.
        const long r1 = lrand48();
        const long r2 = lrand48();
        chip->setAnchorPoint(engine::Point(0.5f, 0));
        chip->setPosition(start);
        addChild(chip, kChipZ);
        GameSoundEff::Instance()->playSoundEff(kChipSound);
        // All chips start together and land one after another. With four chips they arrive at 1/4,
        // 2/4, 3/4 and the whole of kFlyTime, while each reaches its final scale within the first
        // quarter.
        chip->runAction(act::together({act::scaleTo(kFlyTime / n, kChipScale),
                                       act::moveTo(kFlyTime * static_cast<float>(i + 1) / n,
                                                   hundredrules::chipScatterTarget(r1, r2))}));
        m_chips.push_back(chip);
    }
}

void UserChipItem::initUItest() {
    // Amounts below zero become 0 before the cast; as unsigned they would wrap to a huge number of
    // coins.
    const std::vector<int> group = hundredrules::chipGroup(m_nChip > 0 ? static_cast<unsigned>(m_nChip) : 0u);
    engine::log("UserChipItem::initUItest  chipGroups.size()=%d ", static_cast<int>(group.size()));
    chipsplit::makeRoom(m_chips, group.size());
    for (int value : group) {
        engine::Sprite* chip = chipSprite(value);
        if (!chip) continue;
        const long r1 = lrand48();
        const long r2 = lrand48();
        // These chips appear at rest, already scaled, with no flight and no sound.
        chip->setScale(kChipScale);
        chip->setAnchorPoint(engine::Point(0, 0));
        chip->setPosition(hundredrules::chipRestPoint(r1, r2));
        addChild(chip, kChipZ);
        m_chips.push_back(chip);
    }
}

void UserChipItem::clearChip() {
    m_nChip = 0;
    removeAllChildren(true);
    // The list must be emptied along with the children, or it would keep pointers to sprites that
    // have been removed.
    m_chips.clear();
}

// The target is in the pile's own coordinates. The chip added last arrives first: with four chips
// and d = 0.5 the arrivals are at 0.125, 0.25, 0.375 and 0.5 s. An empty pile moves nothing, yet
// still waits and clears itself.
void UserChipItem::onChipOver(const engine::Point& to, float d) {
    const float n = static_cast<float>(m_chips.size());
    int k = 0;
    for (auto it = m_chips.rbegin(); it != m_chips.rend(); ++it)
        (*it)->runAction(act::moveTo(d / n * static_cast<float>(++k), to));
    runAction(act::sequence({act::wait(d), act::callFn([this]() { clearChip(); })}));
}

void UserChipItem::showResultEnd() {
    const float n = static_cast<float>(m_chips.size());
    // Converted at the moment of the return, so the chips head for the source as seen from the
    // pile's present position. Here the chip added first arrives first.
    const engine::Point to = convertToNodeSpace(m_source);
    int k = 0;
    for (engine::Sprite* chip : m_chips) chip->runAction(act::moveTo(0.5f / n * static_cast<float>(++k), to));
    runAction(act::sequence({act::wait(0.5f), act::callFn([this]() { clearChip(); })}));
}

void UserChipItem::showResultchip() {
    runAction(act::sequence({act::wait(1.0f), act::callFn([this]() { showResultEnd(); })}));
}

// Makes no new sprites; it sets the amount and sends the chips already lying there home. They rest
// for 1 s, fly for 0.5 s, and the pile is then cleared, amount included.
void UserChipItem::addResultChip(int amount) {
    m_nChip = amount;
    showResultchip();
}

// Adds to the running amount and rebuilds the whole stack, whereas setChip() replaces the amount.
void UserChipItem::addChip(int amount) {
    m_nChip = coins::add(m_nChip, amount);
    showchip();
}

void UserChipItem::showchip() {
    removeAllChildren(true);
    m_chips.clear();
    const std::vector<int> group = hundredrules::chipGroup(m_nChip > 0 ? static_cast<unsigned>(m_nChip) : 0u);
    for (size_t i = 0; i < group.size(); ++i) {
        engine::Sprite* chip = chipSprite(group[i]);
        if (!chip) continue;
        const engine::Size s = chip->getContentSize();
        chip->setScale(kStackScale);
        chip->setAnchorPoint(engine::Point(0.5f, 0));
        const float row = static_cast<float>(i / kStackRow);
        // Whole-number division gives the group and the remainder the place in it. Chip kStackRow
        // therefore starts one full scaled chip height above chip 0, and the chips between climb
        // by kStackStep of a height each.
        chip->setPosition(0, (row + static_cast<float>(i % kStackRow) * kStackStep) * s.height * kStackScale);
        addChild(chip, kChipZ);
        m_chips.push_back(chip);
    }
    engine::Sprite* bg = engine::Sprite::create(kValueBg);
    if (bg) {
        bg->setAnchorPoint(engine::Point(0.5f, 1));
        addChild(bg, kChipZ + 1);
    }
    engine::Label* label = engine::Label::create(std::to_string(m_nChip), "", 18);
    // The background hangs below the origin from its top edge, so half its height down centres the
    // number on it.
    label->setPosition(0, bg ? -bg->getContentSize().height / 2 : 0);
    addChild(label, kChipZ + 2);
}

// ---- MainPool ----

MainPool* MainPool::create() {
    auto* pool = new MainPool();
    pool->autorelease();
    return pool;
}

void MainPool::setValue(int value) {
    m_nValue = value;
    updateUI();
}

void MainPool::clearPool() {
    m_nValue = 0;
    removeAllChildren(true);
}

void MainPool::updateUI() {
    removeAllChildren(true);
    const std::vector<int> group = hundredrules::chipGroup(m_nValue > 0 ? static_cast<unsigned>(m_nValue) : 0u);
    float stackWidth = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        engine::Sprite* chip =
            engine::Sprite::create(std::string(UserChipItem::kChipFolder) + "chip_" + std::to_string(group[i]) + ".png");
        if (!chip) continue;
        const engine::Size s = chip->getContentSize();
        chip->setAnchorPoint(engine::Point(0.5f, 0));
        // Columns of seven chips, each an eighth of a height above the last. Chip 9 lands in
        // column 1 at place 2, so x is one width and y a quarter of the height, and stackWidth
        // becomes two widths.
        chip->setPosition(static_cast<float>(i / 7) * s.width, static_cast<float>(i % 7) * s.height * 0.125f);
        addChild(chip, 5);
        stackWidth = static_cast<float>(i / 7 + 1) * s.width;
    }
    engine::NineSliceSprite* bg = engine::NineSliceSprite::create(kBgFile);
    engine::Label* label = engine::Label::create(std::to_string(m_nValue), "", 20);
    if (bg) {
        bg->setAnchorPoint(engine::Point(0.5f, 1));
        bg->setPosition(stackWidth / 2, 0);
        addChild(bg, 0);
    }
    if (label) {
        label->setPosition(stackWidth / 2, bg ? -bg->getContentSize().height / 2 : 0);
        addChild(label, 5);
        // A number wider than its background stretches it to the text plus 10, which leaves 5 on
        // either side of the centred label.
        if (bg && label->getContentSize().width > bg->getContentSize().width)
            bg->setContentSize(engine::Size(label->getContentSize().width + 10, bg->getContentSize().height));
    }
}

// ---- ChipLayer ----

bool ChipLayer::init() {
    const engine::Size win = engine::Director::instance()->winSize();
    // The four bet areas are placed as shares of the window size; the last entry is the spare pile
    // at the origin.
    const engine::Point places[kPiles] = {
        {0.57f * win.width, 0.51f * win.height}, {0.80f * win.width, 0.51f * win.height},
        {0.57f * win.width, 0.22f * win.height}, {0.80f * win.width, 0.22f * win.height},
        {0, 0},
    };
    for (int i = 0; i < kPiles; ++i) {
        UserChipItem* pile = UserChipItem::create(i);
        pile->setAnchorPoint(engine::Point(0, 0));
        pile->setPosition(places[i]);
        addChild(pile);
        m_piles[i] = pile;
    }
    m_pMainPool = MainPool::create();
    m_pMainPool->setAnchorPoint(engine::Point(0, 0));
    m_pMainPool->setPosition(0.5f * win.width, win.height);
    addChild(m_pMainPool);
    return true;
}

void ChipLayer::onEnter() {
    kit::Screen<ChipLayer>::onEnter();
    m_sources.clear();
    engine::Sprite* sources[kSources] = {m_pSpChipFrom0, m_pSpChipFrom1, m_pSpChipFrom2};
    for (int i = 0; i < kSources; ++i)
        if (sources[i]) m_sources[i] = sources[i];
}

void ChipLayer::addChip(int source, int amount, int area) {
    // Only the four bet areas take bets; the spare pile is not one of them.
    if (static_cast<unsigned>(source) > 5u || area < 1 || area > kAreas) return;
    UserChipItem* pile = getChipItem(area - 1);
    engine::Sprite* from = getChipFrom(source);
    if (!pile || !from) return;
    // Taken through the sprite's parent because setChip() expects world coordinates.
    const engine::Point where = from->getParent() ? from->getParent()->convertToWorldSpace(from->getPosition())
                                                  : from->getPosition();
    pile->setChip(amount, where, 0);
}

// Unlike addChip(), the pile is counted from 0 here and the chips are simply laid down.
void ChipLayer::addTestChip(int, int amount, int pile) {
    if (amount <= 0) return;
    if (UserChipItem* item = getChipItem(pile)) item->addChipTest(amount, 0);
}

void ChipLayer::clearChips() {
    engine::log("enter function %s", "clearChips");
    for (auto& pile : m_piles) pile.second->clearChip();
}

void ChipLayer::clearMainPool() {
    m_nTotal = 0;
    m_pMainPool->clearPool();
}

void ChipLayer::onChipOver() {
    m_nGathering = 0;
    for (auto& entry : m_piles) {
        UserChipItem* pile = entry.second;
        // The sum is taken before the chips leave, because every pile resets its own amount when
        // its flight ends.
        m_nGathering = coins::add(m_nGathering, pile->getChip());
        // Pool and piles are children of this layer, so the difference of their positions is the
        // pool's place as seen from the pile.
        pile->onChipOver(m_pMainPool->getPosition() - pile->getPosition(), 0.5f);
    }
    runAction(act::sequence({act::wait(0.5f), act::call(this, ENGINE_CALL(ChipLayer::onChipActionEnd))}));
}

void ChipLayer::onChipActionEnd() {
    m_nTotal = coins::add(m_nTotal, m_nGathering);
    // Reset once booked, so the same gathering cannot be added to the total twice.
    m_nGathering = 0;
    m_pMainPool->setValue(m_nTotal);
    for (auto& pile : m_piles) pile.second->clearChip();
}

void ChipLayer::delChip(int seat, int n) {
    if (seat < 0 || seat >= 6) return;
    CGameLogic* logic = g_lobby.getGameLogic();
    const int view = logic ? logic->SwitchViewSeatId(seat) : seat;
    // View seat 0 with n = 3 gives pile 2. An index that has no pile moves nothing, and the pool's
    // value is not changed here.
    UserChipItem* pile = getChipItem(view * 5 + n - 1);
    if (pile) pile->onChipOver(m_pMainPool->getPosition() - pile->getPosition(), 0.5f);
}

void ChipLayer::addResultChip(int source) {
    engine::Sprite* from = getChipFrom(source);
    if (!from) return;
    for (auto& entry : m_piles) {
        UserChipItem* pile = entry.second;
        pile->onChipOver(from->getPosition() - pile->getPosition(), 1.0f);
    }
}

// The chips go back to source 0. When that sprite is missing, the pile keeps the source of its
// last bet.
void ChipLayer::ResultaddChip(int pile, int, int amount) {
    UserChipItem* item = getChipItem(pile);
    if (!item) return;
    if (engine::Sprite* from = getChipFrom(0))
        item->setSource(from->getParent() ? from->getParent()->convertToWorldSpace(from->getPosition())
                                          : from->getPosition());
    item->addResultChip(amount);
}

UserChipItem* ChipLayer::getChipItem(int pile) const {
    // Looks up with find() so that an unknown index gives null and adds no empty entry, which the
    // loops over all piles would then dereference.
    auto it = m_piles.find(pile);
    return it == m_piles.end() ? nullptr : it->second;
}

engine::Sprite* ChipLayer::getChipFrom(int source) const {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : it->second;
}

bool ChipLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpChipFrom0);
    KIT_BIND(m_pSpChipFrom1);
    KIT_BIND(m_pSpChipFrom2);
    return false;
}
