/*
 * Shows a play-count task as a closed or open chest with labels. setState picks the picture and
 * the remaining count from the server's numbers, and finished goes directly to the open chest.
 * Both use showLabels and showChest, which set visibility themselves, so they also bring back
 * parts that show(false) hid one by one.
 */
#include "Classes/GameLayer/widgets/TableTaskChest.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

void TableTaskChest::bind(engine::Node* area, engine::Sprite* chest, engine::Label* caption,
                          engine::Label* handsToGo) {
    m_area = area;
    m_chest = chest;
    m_caption = caption;
    m_handsToGo = handsToGo;
}

void TableTaskChest::show(bool shown) {
    // With an area only its own flag changes; the chest and labels keep theirs for when it shows
    // again.
    if (m_area) {
        m_area->setVisible(shown);
        return;
    }
    if (!m_chest || !m_caption || !m_handsToGo) return;
    m_chest->setVisible(shown);
    m_caption->setVisible(shown);
    m_handsToGo->setVisible(shown);
}

void TableTaskChest::showLabels(bool shown) {
    if (!m_caption || !m_handsToGo) return;
    m_caption->setVisible(shown);
    m_handsToGo->setVisible(shown);
}

void TableTaskChest::showChest(const char* picture) {
    if (!m_chest) return;
    engine::Texture* texture = engine::TextureCache::instance().addImage(picture);
    // If the picture cannot be loaded, the chest keeps its present texture and visibility.
    if (!texture) return;
    m_chest->setTexture(texture);
    m_chest->setVisible(true);
}

void TableTaskChest::setState(int needed, int played) {
    if (needed < 1) {
        show(false);
        return;
    }
    // An earlier state with no task may have hidden the area, which would keep the chest and
    // labels out of sight.
    if (m_area) m_area->setVisible(true);
    const bool done = played == needed;
    showLabels(!done);
    // With 5 hands needed and 3 played the label reads "2" beside the closed chest.
    if (!done && m_caption && m_handsToGo) m_handsToGo->setString(std::to_string(needed - played));
    showChest(done ? kOpenPicture : kClosedPicture);
}

void TableTaskChest::finished() {
    showLabels(false);
    showChest(kOpenPicture);
}
