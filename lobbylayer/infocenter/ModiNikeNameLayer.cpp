/*
 * Carries a nickname from the edit box to the dialog's target. Init makes the box and fills it
 * with the saved name, and onOkClick drives the confirm path: setNickName copies the box's text
 * into m_strNickName, IsOk judges that copy, and the callback can then read it through
 * getNickName. Changing the order of those steps would check or hand over an older text.
 */
#include "lobbylayer/infocenter/ModiNikeNameLayer.h"

#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "engine/director/Director.h"
#include "lobbylayer/infocenter/ProfileRules.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr int kMaxNickCharacters = 16;

int userId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

}  // namespace

void ModiNikeNameLayer::onEnter() {
    Init();
    Dialog::onEnter();
}

void ModiNikeNameLayer::registerTouch() {
    Dialog::registerTouch();
    if (m_pMenu) m_pMenu->setTouchPriority(kControlPriority);
    if (m_pEditBox) m_pEditBox->setTouchPriority(kControlPriority);
}

void ModiNikeNameLayer::Init() {
    // Entering again keeps the existing box, with whatever was typed in it, instead of adding
    // another.
    if (m_pEditBox) return;
    const engine::Size win = engine::Director::instance()->winSize();
    engine::NineSliceSprite* bg = engine::NineSliceSprite::create("Hall/selfinfo/modi_nickname_bg.png");
    m_pEditBox = engine::TextInput::create(engine::Size(win.width * 0.45f, win.height * 0.09f), bg);
    if (!m_pEditBox) return;
    m_pEditBox->setName("m_pEditBox");
    m_pEditBox->setPosition(engine::Point(win.width * 0.5f, win.height * 0.63f));
    m_pEditBox->setInputMode(engine::InputMode::SingleLine);
    m_pEditBox->setFontColor(engine::Color3(255, 255, 255));
    m_pEditBox->setMaxLength(kMaxNickCharacters);
    m_pEditBox->setText(GameInfoSave::instance()->getNickName(userId()));
    addChild(m_pEditBox);
}

engine::MenuFn ModiNikeNameLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onOkClick", ModiNikeNameLayer::onOkClick);
    ENGINE_RESOLVE_MENU("onCancelClick", ModiNikeNameLayer::onCancleClick);
    return nullptr;
}

bool ModiNikeNameLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    return false;
}

void ModiNikeNameLayer::setTarget(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_pfnCallBack = callback;
}

void ModiNikeNameLayer::setNickName() {
    // Without a box the copy is empty, and 0 bytes is below the minimum of nickNameRefusal, so
    // IsOk refuses it.
    m_strNickName = m_pEditBox ? m_pEditBox->getText() : std::string();
}

bool ModiNikeNameLayer::IsOk() {
    const std::string refusal =
        profile::nickNameRefusal(m_strNickName, {kit::lang("SENSITIVE_WORD_1"), kit::lang("SENSITIVE_WORD_2")},
                                 {kit::lang("NICKNAME_ERROR3"), kit::lang("NICKNAME_ERROR4")});
    // The refusal is a language key, not a text, so it goes through kit::lang once more to become
    // the toast.
    if (refusal.empty()) return true;
    kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang(refusal));
    return false;
}

void ModiNikeNameLayer::onOkClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    setNickName();
    if (!IsOk()) return;
    // The callback may drop other references to the dialog; this one keeps it alive until
    // removeFromParent has returned.
    engine::RefPtr<ModiNikeNameLayer> self(this);
    if (m_pTarget && m_pfnCallBack) (m_pTarget->*m_pfnCallBack)(this);
    removeFromParent(true);
}

void ModiNikeNameLayer::onCancleClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    removeFromParent(true);
}
