/*
 * Fills one row of the mail box and passes a tap on its delete button to the target given in
 * setCallBack. The owner reads the layout, which binds the members, then sets id, type, content
 * and callback. The setters overwrite what was there, so one item can serve a different mail
 * later.
 */
#include "lobbylayer/mail/MailItem.h"

#include "Core/GameSoundEff.h"
#include "Core/util/Utils.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

// "YYYY-MM-DD": the month at 5-6, the day at 8-9.
constexpr std::size_t kDateLength = 10;

}  // namespace

std::string MailItem::mailLine(const std::string& stamp, const std::string& monthMark, const std::string& dayMark,
                               const std::string& text) {
    // An empty or short stamp must leave here, because substr throws when its start lies beyond
    // the end of the string.
    if (stamp.size() < kDateLength) return text;
    // With the marks "/" and " ", a stamp "YYYY-03-09 ..." gives "03/09 " and then the text;
    // leading zeros stay.
    return stamp.substr(5, 2) + monthMark + stamp.substr(8, 2) + dayMark + text;
}

void MailItem::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    if (m_pLabelText && m_pLayer) m_pLabelText->setDimensions(m_pLayer->getContentSize());
}

void MailItem::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void MailItem::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

engine::MenuFn MailItem::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickDeleteMail", MailItem::onClickDelectMail);
    return nullptr;
}

bool MailItem::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpBg);
    KIT_BIND(m_pLayer);
    KIT_BIND(m_pLabelText);
    KIT_BIND(m_pMenu);
    return false;
}

void MailItem::setMailContent(int time, const std::string& text) {
    m_nMailTime = time;
    m_strContent = text;
    // Time and text are already stored, so the getters answer even when there is no label.
    if (!m_pLabelText) return;
    m_pLabelText->setString(mailLine(time2str(time), kit::lang("MAIL_STR_M"), kit::lang("MAIL_STR_D"), text));
    m_pLabelText->setVisible(true);
}

// Both are kept as plain pointers without a reference, so the target has to outlive the item's
// taps.
void MailItem::setCallBack(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_pfnCallBack = callback;
}

void MailItem::onClickDelectMail(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The item passes itself as sender; the receiver reads the mail id from it.
    if (m_pTarget && m_pfnCallBack) (m_pTarget->*m_pfnCallBack)(this);
}
