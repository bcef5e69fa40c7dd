// MailItem: one entry of the mail box: the mail's date (month and day) and text, with a delete
// button that hands the entry to the mail box.
//
// Built from "Hall/ccb/MailItem.ccbi" through MailItemLoader (registered under "MailItem").
// mailLine gives the label's text: the month and day cut from the local date of the mail time, then
// the text; a time that cannot be converted gives the text without a date. Takes touches at -400,
// swallowing; its menu comes first at -402. Unbound members are skipped. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class MailItem : public kit::Screen<MailItem> {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr int kMenuPriority = -402;

    // The entry's text for a mail of that date stamp ("YYYY-MM-DD hh:mm:ss", "" when the time could not
    // be converted): month, monthMark, day, dayMark, text; the text alone for a stamp too short.
    static std::string mailLine(const std::string& stamp, const std::string& monthMark, const std::string& dayMark,
                                const std::string& text);

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setMailId(int id) { m_nMailId = id; }
    int getMailId() const { return m_nMailId; }
    void setMailType(int type) { m_nMailType = type; }
    int getMailType() const { return m_nMailType; }
    void setMailContent(int time, const std::string& text);
    const std::string& getMailContent() const { return m_strContent; }
    int getMailTime() const { return m_nMailTime; }
    void setCallBack(engine::RefCounted* target, engine::MenuFn callback);

    void onClickDelectMail(engine::RefCounted* sender);

private:
    kit::Bound<engine::Sprite> m_pSpBg;
    kit::Bound<engine::Layer> m_pLayer;
    kit::Bound<engine::Label> m_pLabelText;
    kit::Bound<engine::Menu> m_pMenu;
    int m_nMailId = 0;
    int m_nMailType = 0;
    int m_nMailTime = 0;
    std::string m_strContent;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
};

using MailItemLoader = kit::ScreenLoader<MailItem>;
