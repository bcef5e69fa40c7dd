/*
 * Turns the player's coins and the room's limits into a range, and carries the chosen amount from
 * the slider to the digit sprites and the saved setting. Entry runs initLayer, which works out the
 * range before the slider, labels and buttons that read it. Later slider changes arrive in
 * onChangeTakeCoin, which redraws the digits and judges the plus and minus buttons again. The
 * amount is saved only on first use and by the take button, while the check boxes write their
 * settings at once.
 */
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"

#include <vector>

#include "Classes/CGameLogic.h"
#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"

namespace {
const char* const kRunFirst = "Run1st";
const char* const kTakeCount = "TAKECOINCOUNT";
const char* const kTakeWay1 = "TAKE_WAY_1";
const char* const kTakeWay2 = "TAKE_WAY_2";
const engine::Color3 kRememberedColour{125, 0, 1};
const engine::Color3 kAboveCoinsColour{0, 128, 0};

// Gives an empty text while there is no language table, so the label goes blank instead of
// failing.
std::string langNumber(const char* key, int value) {
    return g_pLangUtil ? g_pLangUtil->getStr(key, "%d", value) : std::string();
}

// Does not touch the stored setting; callers write that separately. An unbound item is skipped.
void choose(engine::MenuItem* item, bool on) {
    if (!item) return;
    if (on)
        item->selected();
    else
        item->unselected();
}
}  // namespace

void JJ_TakeCoinLayer::onEnter() {
    kit::Dialog<JJ_TakeCoinLayer, -400>::onEnter();
    initLayer();
}

void JJ_TakeCoinLayer::onExit() { kit::Dialog<JJ_TakeCoinLayer, -400>::onExit(); }

// The strings are the handler names the layout asks for; a name without an entry here resolves to
// null.
engine::MenuFn JJ_TakeCoinLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickDecrease", JJ_TakeCoinLayer::onClickDecrease);
    ENGINE_RESOLVE_MENU("onClickIncrease", JJ_TakeCoinLayer::onClickIncrease);
    ENGINE_RESOLVE_MENU("onClickCheckBox1", JJ_TakeCoinLayer::onClickCheckBox1);
    ENGINE_RESOLVE_MENU("onClickCheckBox2", JJ_TakeCoinLayer::onClickCheckBox2);
    ENGINE_RESOLVE_MENU("onClickBuyCoin", JJ_TakeCoinLayer::onClickBuyCoin);
    ENGINE_RESOLVE_MENU("onClickTakeCoin", JJ_TakeCoinLayer::onClickTakeCoin);
    ENGINE_RESOLVE_MENU("onClickClose", JJ_TakeCoinLayer::onClickClose);
    return nullptr;
}

bool JJ_TakeCoinLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pNode_Count);
    KIT_BIND(m_pNode_Progress);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem_Decrease);
    KIT_BIND(m_pMenuItem_Increase);
    KIT_BIND(m_pMenuItem_CheckBox1);
    KIT_BIND(m_pMenuItem_CheckBox2);
    KIT_BIND(m_pLabel_LimitLow);
    KIT_BIND(m_pLabel_LimitUp);
    KIT_BIND(m_pLabel_Text1);
    KIT_BIND(m_pLabel_Text2);
    KIT_BIND(m_pLabel_TotalCoinCount);
    KIT_BIND(m_pLabel_TakeCoinCount);
    KIT_BIND(m_pLabel_BuyCoin);
    KIT_BIND(m_pLabel_TakeCoin);
    KIT_BIND(m_pSprite_CheckBox1);
    KIT_BIND(m_pSprite_CheckBox2);
    KIT_BIND(m_pSpriteBg);
    return false;
}

void JJ_TakeCoinLayer::setCallBack(engine::RefCounted* owner, engine::MenuFn buy, engine::MenuFn take) {
    m_pOwner = owner;
    m_buy = buy;
    m_take = take;
}

void JJ_TakeCoinLayer::initLayer() {
    IGameManager* manager = g_lobby.getGameManager();
    // Without a manager the coins count as 0, and without a room configuration both limits stay 0;
    // the layout still runs to its end.
    m_coins = manager ? manager->getUserInfo().gameinfo.coin : 0;
    int low = 0, up = 0;
    if (manager && g_pGameConfig)
        if (TableConfig* room = g_pGameConfig->getTableConfig(manager->getEnterTableInfo().sceneId)) {
            low = room->pourcoinlower;
            up = room->pourcoinup;
        }
    m_range = jjwidget::takeRange(m_coins, low, up);
    if (m_pNode_Count) m_countHome = m_pNode_Count->getPosition();

    // Built once: a later entry keeps the slider and renews just its allowed bounds and value
    // further down.
    if (!m_pSlider) {
        m_pSlider = engine::Slider::create("JingJiCame/takecoins/progress_bg.png", "JingJiCame/takecoins/progress_fg.png",
                                           "JingJiCame/takecoins/btn_normal_progress.png");
        if (m_pSlider) {
            m_pSlider->setMinimumValue(static_cast<float>(m_range.low));
            m_pSlider->setMaximumValue(static_cast<float>(m_range.up));
            m_pSlider->addHandler(this, ENGINE_CONTROL(JJ_TakeCoinLayer::onChangeTakeCoin), engine::kControlValueChanged);
            if (m_pNode_Progress) m_pSlider->setPosition(m_pNode_Progress->getPosition());
            // Sharing the menu's priority puts the slider ahead of the dialog itself, whose
            // touchBegan claims the touches it gets.
            m_pSlider->setTouchPriority(kMenuPriority);
            addChild(m_pSlider, kSliderZ);
        }
    }

    GameInfoSave* save = GameInfoSave::instance();
    // First use only: switches way 1 on and stores a starting amount. It has to stay above the
    // reads below, which take both from the settings.
    if (!save->getBoolForKey(kRunFirst, false)) {
        save->setBoolForKey(kRunFirst, true);
        save->setBoolForKey(kTakeWay1, true);
        choose(m_pMenuItem_CheckBox1, true);
        save->setIntegerForKey(kTakeCount, jjwidget::firstTake(m_coins, m_range.up));
    }

    // The saved amount may lie outside the present range. The slider gets the adjusted value,
    // while showCoins needs the raw one to tell whether the coins fall short of it.
    const int remembered = save->getIntegerForKey(kTakeCount, 0);
    const int value = jjwidget::takeValue(remembered, m_range);
    if (m_pSlider) {
        m_pSlider->setMinimumAllowedValue(static_cast<float>(m_range.low));
        m_pSlider->setMaximumAllowedValue(static_cast<float>(m_range.allowedMax));
        setSliderValue(value);
    } else {
        // With a slider the digits are drawn by its change handler; without one they have to be
        // drawn here.
        showCount(value);
    }

    if (m_pLabel_LimitUp && m_pLabel_LimitLow) {
        m_pLabel_LimitUp->setString(langNumber("STR_LABEL_TEXT6", m_range.up));
        m_pLabel_LimitLow->setString(langNumber("STR_LABEL_TEXT5", m_range.low));
        m_pLabel_LimitUp->setVisible(true);
        m_pLabel_LimitLow->setVisible(true);
    }
    showCoins(remembered);
    if (m_pLabel_Text1 && m_pLabel_Text2 && g_pLangUtil) {
        m_pLabel_Text1->setString(g_pLangUtil->getStr("STR_LABEL_TEXT1"));
        m_pLabel_Text2->setString(g_pLangUtil->getStr("STR_LABEL_TEXT2"));
    }

    // Both boxes are cleared first so that the saved settings alone decide which one looks
    // selected, whatever an earlier step or entry left.
    choose(m_pMenuItem_CheckBox1, false);
    choose(m_pMenuItem_CheckBox2, false);
    if (save->getBoolForKey(kTakeWay1, false)) choose(m_pMenuItem_CheckBox1, true);
    if (save->getBoolForKey(kTakeWay2, false)) choose(m_pMenuItem_CheckBox2, true);

    if (m_pMenuItem_Increase && m_pMenuItem_Decrease && m_pSlider) {
        // With low 100 and allowedMax 500, a value of 500 turns plus off and leaves minus on; if
        // both bounds are equal, both buttons are off.
        m_pMenuItem_Increase->setEnabled(value < m_range.allowedMax);
        m_pMenuItem_Decrease->setEnabled(value > m_range.low);
    }
}

void JJ_TakeCoinLayer::showCoins(int remembered) {
    // The two labels are filled as a pair: if either is unbound, neither is written.
    if (!m_pLabel_TotalCoinCount || !m_pLabel_TakeCoinCount) return;
    m_pLabel_TotalCoinCount->setString(langNumber("STR_LABEL_TEXT3", m_coins));
    m_pLabel_TotalCoinCount->setVisible(true);
    std::string text = langNumber("STR_LABEL_TEXT4", remembered);
    engine::Color3 colour = kRememberedColour;
    // With 500 coins and 800 remembered, 500 < 800 adds the second text and switches the colour;
    // with exactly 500 remembered the line stays plain.
    if (m_coins < remembered) {
        text += langNumber("STR_LABEL_TEXT41", remembered);
        colour = kAboveCoinsColour;
    }
    m_pLabel_TakeCoinCount->setString(text);
    m_pLabel_TakeCoinCount->setColor(colour);
    m_pLabel_TakeCoinCount->setVisible(true);
}

void JJ_TakeCoinLayer::refreshCoins() {
    IGameManager* manager = g_lobby.getGameManager();
    m_coins = manager ? manager->getUserInfo().gameinfo.coin : 0;
    // The current low and up are passed back in as the room's limits; the room configuration
    // itself is read in initLayer only.
    m_range = jjwidget::takeRange(m_coins, m_range.low, m_range.up);
    showCoins(GameInfoSave::instance()->getIntegerForKey(kTakeCount, 0));
    if (!m_pSlider) return;
    const int chosen = jjwidget::takeValue(static_cast<int>(m_pSlider->getValue()), m_range);
    m_pSlider->setMaximumAllowedValue(static_cast<float>(m_range.allowedMax));
    setSliderValue(chosen);
    // Called directly because the buttons depend on the cap as well as the amount: at 300 with the
    // cap rising from 300 to 500, the amount stays but plus must be judged again.
    onChangeTakeCoin(m_pSlider, engine::kControlValueChanged);
}

void JJ_TakeCoinLayer::showCount(int amount) {
    if (!m_pNode_Count) return;
    m_pNode_Count->setPosition(m_countHome);
    m_pNode_Count->removeAllChildren();
    std::vector<int> digits;
    g_lobby.spliteNumber(amount, digits);
    float lastX = 0;
    int k = 0;
    // Walks the digits from the back, so the last element lands leftmost at x 0. k also advances
    // past a picture that fails to load, which leaves a gap instead of closing up the number.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k) {
        engine::Sprite* digit =
            engine::Sprite::create("JingJiCame/takecoins/talecoins_num_" + std::to_string(*it) + ".png");
        if (!digit) continue;
        lastX = static_cast<float>(k) * digit->getContentSize().width;
        digit->setPosition(engine::Point(lastX, 0));
        m_pNode_Count->addChild(digit);
    }
    // Centres the row: three digits 20 wide stand at 0, 20 and 40, so the node moves 20 left and
    // the middle digit sits on the home x.
    m_pNode_Count->setPosition(m_countHome - engine::Point(lastX * 0.5f, 0));
}

void JJ_TakeCoinLayer::setSliderValue(int value) {
    if (m_pSlider) m_pSlider->setValue(static_cast<float>(value));
}

void JJ_TakeCoinLayer::onChangeTakeCoin(engine::RefCounted*, unsigned) {
    if (!m_pSlider) return;
    const float value = m_pSlider->getValue();
    // The fraction is dropped here just as onClickTakeCoin drops it on saving, so 249.7 is both
    // shown and stored as 249. The buttons are judged on the unrounded value.
    showCount(static_cast<int>(value));
    if (!m_pMenuItem_Increase || !m_pMenuItem_Decrease) return;
    const jjwidget::StepButtons buttons = jjwidget::stepButtons(value, m_range);
    m_pMenuItem_Increase->setEnabled(buttons.plus);
    m_pMenuItem_Decrease->setEnabled(buttons.minus);
}

void JJ_TakeCoinLayer::onClickIncrease(engine::RefCounted*) {
    if (!m_pSlider || !m_pMenuItem_Increase || !m_pMenuItem_Decrease) return;
    const float value = m_pSlider->getValue();
    if (value > static_cast<float>(m_range.low)) m_pMenuItem_Decrease->setEnabled(true);
    // At the cap the click just turns plus off. Below it the new value goes to the slider, whose
    // change handler then updates the digits and both buttons.
    if (value >= static_cast<float>(m_range.allowedMax)) {
        m_pMenuItem_Increase->setEnabled(false);
        return;
    }
    setSliderValue(jjwidget::takeIncrease(value, m_range));
}

// Mirror image of onClickIncrease: plus is enabled from the value before the step, and at the
// lower bound minus turns itself off without moving the slider.
void JJ_TakeCoinLayer::onClickDecrease(engine::RefCounted*) {
    if (!m_pSlider || !m_pMenuItem_Increase || !m_pMenuItem_Decrease) return;
    const float value = m_pSlider->getValue();
    if (value < static_cast<float>(m_range.allowedMax)) m_pMenuItem_Increase->setEnabled(true);
    if (value <= static_cast<float>(m_range.low)) {
        m_pMenuItem_Decrease->setEnabled(false);
        return;
    }
    setSliderValue(jjwidget::takeDecrease(value, m_range));
}

void JJ_TakeCoinLayer::onClickCheckBox1(engine::RefCounted*) {
    GameInfoSave* save = GameInfoSave::instance();
    // The stored setting decides, not the look of the item. Pressing a chosen box clears it and
    // returns, so both ways may be off; choosing it clears way 2.
    if (save->getBoolForKey(kTakeWay1, false)) {
        save->setBoolForKey(kTakeWay1, false);
        choose(m_pMenuItem_CheckBox1, false);
        return;
    }
    save->setBoolForKey(kTakeWay1, true);
    choose(m_pMenuItem_CheckBox1, true);
    if (save->getBoolForKey(kTakeWay2, false)) {
        save->setBoolForKey(kTakeWay2, false);
        choose(m_pMenuItem_CheckBox2, false);
    }
}

// The same with the roles swapped. Each handler must clear the other's setting, or the next
// initLayer would draw both boxes selected.
void JJ_TakeCoinLayer::onClickCheckBox2(engine::RefCounted*) {
    GameInfoSave* save = GameInfoSave::instance();
    if (save->getBoolForKey(kTakeWay2, false)) {
        save->setBoolForKey(kTakeWay2, false);
        choose(m_pMenuItem_CheckBox2, false);
        return;
    }
    save->setBoolForKey(kTakeWay2, true);
    choose(m_pMenuItem_CheckBox2, true);
    if (save->getBoolForKey(kTakeWay1, false)) {
        save->setBoolForKey(kTakeWay1, false);
        choose(m_pMenuItem_CheckBox1, false);
    }
}

// Leaving the parent may drop the last reference to the dialog, so each caller retains before and
// releases after.
void JJ_TakeCoinLayer::close() { removeFromParent(true); }

void JJ_TakeCoinLayer::onClickTakeCoin(engine::RefCounted*) {
    if (!m_pSlider) return;
    // Saved before the handler runs and whatever the table status, so the handler can read it and
    // the next opening starts from it.
    GameInfoSave::instance()->setIntegerForKey(kTakeCount, static_cast<int>(m_pSlider->getValue()));
    CGameLogic* logic = g_lobby.getGameLogic();
    // A missing game logic counts as status 0, which skips the handler; the dialog closes all the
    // same.
    const int status = logic ? logic->m_gameStage : 0;
    retain();  // the handler may act on the scene around the dialog
    if ((status == 5 || status == 1) && m_pOwner && m_take) (m_pOwner->*m_take)(this);
    close();
    release();
}

// Unlike take, this neither checks the table status nor saves the chosen amount.
void JJ_TakeCoinLayer::onClickBuyCoin(engine::RefCounted*) {
    retain();
    if (m_pOwner && m_buy) (m_pOwner->*m_buy)(this);
    close();
    release();
}

void JJ_TakeCoinLayer::onClickClose(engine::RefCounted*) {
    retain();
    close();
    release();
}

bool JJ_TakeCoinLayer::touchBegan(engine::Touch* touch) {
    // Without a bound background a touch never closes the dialog. After release the object may be
    // gone, so nothing but a constant is returned.
    if (m_pSpriteBg && kit::touchOutside(m_pSpriteBg, touch)) {
        retain();
        close();
        release();
    }
    return true;
}
