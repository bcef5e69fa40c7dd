// CommonDialog: the general-purpose modal dialog of the hall, the start scene, the base scene and the
// tables: a title, a text, a check box and one of 24 prepared button layouts (view types).
//
// Built by the layout reader from "Hall/ccb/CommonDialog.ccbi" through CommonDialogLoader (registered
// under "CommonDialog"). Every opener goes through CommonDialog::open with a CommonDialogForm: it adds
// the dialog first (onEnter resets it), then chooses the view type and button mode, hides the check
// box, fills the texts and hands over a target with up to four callbacks. A button click plays
// sound effect 0, calls its callback (target and dialog are kept alive for the call) and removes the
// dialog; the click reads nothing of the dialog after that. The dialog swallows every touch at -470,
// its menus are served first at -471. The target is not retained (it is the screen that holds the
// dialog). Every operation tolerates members the layout file did not bind. View types and button
// modes are named in DialogViews.h. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

// What one opening of the common dialog shows: its z and tag under the parent, its view type and
// button mode, its texts, and whom its buttons call (buttons 1-3 and the close button; any may be null).
struct CommonDialogForm {
    CommonDialogForm(int z, int tag, int viewType, int mode) : z(z), tag(tag), viewType(viewType), mode(mode) {}
    CommonDialogForm& title(const std::string& text, bool shown = true) {
        titleText = text;
        titleShown = shown;
        return *this;
    }
    CommonDialogForm& content(const std::string& text) {
        contentText = text;
        return *this;
    }
    CommonDialogForm& calls(engine::RefCounted* to, engine::MenuFn one, engine::MenuFn two, engine::MenuFn three,
                            engine::MenuFn onClose) {
        target = to;
        button1 = one;
        button2 = two;
        button3 = three;
        close = onClose;
        return *this;
    }

    int z;
    int tag;
    int viewType;
    int mode;
    std::string titleText;
    bool titleShown = false;  // hidden unless title() says otherwise
    std::string contentText;
    engine::RefCounted* target = nullptr;  // no calls without one
    engine::MenuFn button1 = nullptr;
    engine::MenuFn button2 = nullptr;
    engine::MenuFn button3 = nullptr;
    engine::MenuFn close = nullptr;
};

class CommonDialog : public kit::Dialog<CommonDialog, -470> {
public:
    static constexpr int kViewTypes = 24;
    static constexpr const char* kLayout = "Hall/ccb/CommonDialog.ccbi";

    // Reads the dialog's layout and opens it under `parent` as `form` says (the content always
    // shown); null, nothing shown, when the layout cannot be read.
    static CommonDialog* open(engine::Node* parent, const CommonDialogForm& form);

    void onEnter() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // Stores type and mode, hides every button layout, then shows layout `type` (1-24) with the
    // buttons of `mode` (1: the middle one, 2: left and right, other: none).
    void setViewType(int type, int mode);
    void setTitle(const std::string& text, bool visible);
    void setContent(const std::string& text, bool visible);
    void setCheckBox(bool visible);
    // Whether the check box shows its ticked (selected) state; false without a check box.
    bool getCheckBox() const;
    // Any callback may be null; a null target makes no call.
    void setCallBack(engine::RefCounted* target, engine::MenuFn callBack1, engine::MenuFn callBack2,
                     engine::MenuFn callBack3, engine::MenuFn closeCallBack);
    void setColorLayershow();
    // Shows or hides one button layout. Hiding hides the layer and each bound button; showing shows
    // the layer and, when all three buttons are bound, the buttons of the mode (nothing for a null
    // layer).
    void setAllVisible(engine::Layer* layer, engine::MenuItem* item1, engine::MenuItem* item2,
                       engine::MenuItem* item3, bool show);
    // The button texts are drawn into the layout file; these keep the openers' calls and do nothing.
    void setButtonText1(const std::string&, bool) {}
    void setButtonText2(const std::string&, bool) {}
    void setButtonText3(const std::string&, bool) {}
    // Title and content empty and hidden, every layout hidden, check box hidden, the content's box
    // set to the content area.
    void initLayer();

    void onClickMenuItem1(engine::RefCounted* sender);
    void onClickMenuItem2(engine::RefCounted* sender);
    void onClickMenuItem3(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);
    void onClickCheckBox(engine::RefCounted* sender);

    int getViewType() const { return m_nViewType; }
    int getViewMode() const { return m_nViewMode; }
    bool isChecked() const { return m_bCheck; }
    engine::Layer* layerOf(int type) const { return validType(type) ? m_pLayers[type].get() : nullptr; }
    // Button 1, 2 or 3 of view type `type`, or null.
    engine::MenuItem* itemOf(int type, int button) const;
    engine::Label* titleLabel() const { return m_pLabelTitle; }
    engine::Label* contentLabel() const { return m_pLabelContent; }
    engine::MenuItem* checkBoxItem() const { return m_pMenuItemCheckBox; }
    engine::Layer* colorLayer() const { return m_pColorLayer; }

    // Left in the dialog by an opener for its own callback (the exit offer's goods and count).
    int m_nGoodsId = 0;
    int m_nGoodsCount = 0;

private:
    static bool validType(int type) { return type >= 1 && type <= kViewTypes; }
    void setText(engine::Label* label, const std::string& text, bool visible);
    // Sound, the callback on the target, then removal from the parent.
    void click(engine::MenuFn callBack);

    kit::Bound<engine::NineSliceSprite> m_pSp9Bg;
    kit::Bound<engine::Layer> m_pLayer;
    kit::Bound<engine::Layer> m_pColorLayer;
    kit::Bound<engine::Label> m_pLabelTips;
    kit::Bound<engine::Label> m_pLabelTitle;
    kit::Bound<engine::Label> m_pLabelContent;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItemCheckBox;
    // Index k (1-24) holds m_pLayer<k>, m_pMenu<k> and m_pMenuItem<k><b> (b = 1, 2, 3); index 0 unused.
    kit::Bound<engine::Layer> m_pLayers[kViewTypes + 1];
    kit::Bound<engine::Menu> m_pMenus[kViewTypes + 1];
    kit::Bound<engine::MenuItem> m_pMenuItems[kViewTypes + 1][4];

    int m_nViewType = 0;
    int m_nViewMode = 0;
    bool m_bCheck = false;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack1 = nullptr;
    engine::MenuFn m_pfnCallBack2 = nullptr;
    engine::MenuFn m_pfnCallBack3 = nullptr;
    engine::MenuFn m_pfnCloseCallBack = nullptr;
};

using CommonDialogLoader = kit::ScreenLoader<CommonDialog>;
