// ModiNikeNameLayer: the profile's nickname dialog, an edit box with the nickname checks.
//
// Built from "Hall/ccb/ModiNikeName.ccbi" through ModiNikeNameLoader (registered under
// "ModiNikeNameLayer"). On entry it makes the edit box (single line, at most 16 characters, white
// text) holding the saved nickname. The confirm button copies the box's text and runs the checks
// (profile::nickNameRefusal against the language texts "SENSITIVE_WORD_1/2" and "NICKNAME_ERROR3/4");
// a refusal shows the language text of its key as a toast and keeps the dialog open, otherwise the
// target's callback is called with the dialog and the dialog goes. Cancel only closes. It sends
// nothing itself. Swallows every touch at -410; its menu and the box come first at -412. Engine
// thread only.
#pragma once

#include <string>

#include "engine/scene/Menu.h"
#include "engine/widgets/TextInput.h"
#include "lobbylayer/kit/ScreenKit.h"

class ModiNikeNameLayer : public kit::Dialog<ModiNikeNameLayer, -410> {
public:
    static constexpr int kControlPriority = -412;

    void onEnter() override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setTarget(engine::RefCounted* target, engine::MenuFn callback);
    const std::string& getNickName() const { return m_strNickName; }
    // Copies the edit box's text ("" without a box) into the confirmed text.
    void setNickName();
    // The checks on the confirmed text, with the refusal's toast.
    bool IsOk();
    void Init();

    void onOkClick(engine::RefCounted* sender);
    void onCancleClick(engine::RefCounted* sender);

    engine::TextInput* editBox() const { return m_pEditBox; }

private:
    kit::Bound<engine::Menu> m_pMenu;
    engine::TextInput* m_pEditBox = nullptr;  // a child, owned through the tree
    std::string m_strNickName;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
};

using ModiNikeNameLoader = kit::ScreenLoader<ModiNikeNameLayer>;
