// A horizontal bar of three pictures: a background, a cap (the left end, and mirrored the right
// end) and a middle piece stretched between the caps; it shows an integer between a minimum and a
// maximum (0 to 10 at creation, value 0).
//
// create returns an autoreleased node (null with a log line when a picture is missing); its parent
// owns it. The content size is the background's. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class MProgress : public engine::Node {
public:
    static MProgress* create(const std::string& bgFile, const std::string& capFile, const std::string& midFile);
    const char* kind() const override { return "MProgress"; }

    virtual int getMaxValue() const { return m_max; }
    // Stored only: the bar is redrawn at the next setCurrentValue.
    virtual void setMaxValue(int value) { m_max = value; }
    virtual int getMinValue() const { return m_min; }
    virtual void setMinValue(int value) { m_min = value; }
    virtual int getCurrentValue() { return m_current; }
    virtual void setCurrentValue(int value);

public:
    // Public for makeAutoreleased; use create().
    MProgress(const std::string& bgFile, const std::string& capFile, const std::string& midFile);

private:
    bool initProgress();
    void updateProgressBar();

    std::string m_bgFile;
    std::string m_capFile;
    std::string m_midFile;
    // Children of this node, added in this order; owned through the tree.
    engine::Sprite* m_pBg = nullptr;
    engine::Sprite* m_pLeft = nullptr;
    engine::Sprite* m_pMiddle = nullptr;
    engine::Sprite* m_pRight = nullptr;
    int m_max = 10;
    int m_min = 0;
    int m_current = 0;
};
