/*
 * Builds a bar from four sprites and redraws it by moving the right cap and scaling the middle
 * piece. create runs initProgress, which draws the starting value; after that setCurrentValue
 * stores a number and passes to updateProgressBar, which reads the range afresh.
 */
#include "lobbylayer/kit/MProgress.h"

#include "engine/base/Log.h"

MProgress* MProgress::create(const std::string& bgFile, const std::string& capFile, const std::string& midFile) {
    MProgress* bar = new MProgress(bgFile, capFile, midFile);
    if (!bar->initProgress()) {
        engine::log("MProgress: cannot build the bar from %s, %s, %s", bgFile.c_str(), capFile.c_str(),
                    midFile.c_str());
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

MProgress::MProgress(const std::string& bgFile, const std::string& capFile, const std::string& midFile)
    : m_bgFile(bgFile), m_capFile(capFile), m_midFile(midFile) {}

bool MProgress::initProgress() {
    m_pBg = engine::Sprite::create(m_bgFile);
    m_pLeft = engine::Sprite::create(m_capFile);
    m_pMiddle = engine::Sprite::create(m_midFile);
    m_pRight = engine::Sprite::create(m_capFile);
    // Checked before the first addChild, so a failed build leaves no half-filled node; create then
    // drops the reference it got from new.
    if (m_pBg == nullptr || m_pLeft == nullptr || m_pMiddle == nullptr || m_pRight == nullptr) return false;
    for (engine::Sprite* s : {m_pBg, m_pLeft, m_pMiddle, m_pRight}) {
        s->setAnchorPoint(engine::Point(0, 0));
        s->setPosition(0, 0);
        addChild(s);
    }
    m_pRight->setFlipX(true);
    setContentSize(m_pBg->getContentSize());
    setCurrentValue(m_current);
    return true;
}

void MProgress::setCurrentValue(int value) {
    m_current = value;
    updateProgressBar();
}

void MProgress::updateProgressBar() {
    if (m_pBg == nullptr) return;
    const float W = m_pBg->getContentSize().width;
    const float c = m_pLeft->getContentSize().width;
    const float m = m_pMiddle->getContentSize().width;

    const bool shows = m_current > m_min;
    m_pLeft->setVisible(shows);
    m_pMiddle->setVisible(shows);
    m_pRight->setVisible(shows);
    m_pMiddle->setPosition(c, 0);

    // An empty range has nothing to divide by: the bar is full once the value passes the minimum.
    double filled = 0.0;
    // Cast to double before subtracting, so a range wider than an int cannot overflow.
    if (m_max != m_min)
        filled = (static_cast<double>(m_current) - m_min) / (static_cast<double>(m_max) - m_min) * W;
    else if (shows)
        filled = W;

    // Below two caps plus one unscaled middle the bar keeps its smallest shape; the test on m also
    // guards the division. With W 200, c 10, m 20 and range 0 to 10, value 1 fills 20, under 40,
    // so the right cap sits at 30. Value 5 fills 100: s is 4 and the cap sits at 90, ending at
    // 100.
    if (filled < 2.0 * c + m || m <= 0.0f) {
        m_pMiddle->setScaleX(1.0f);
        m_pRight->setPosition(c + m, 0);
    } else {
        const float s = static_cast<float>((filled - 2.0 * c) / m);
        m_pMiddle->setScaleX(s);
        m_pRight->setPosition(s * m + c, 0);
    }
}
