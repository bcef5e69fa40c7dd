/*
 * Creates autoreleased heads, which live on only once something retains them.
 */
#include "Classes/GameLayer/hundred/HD_UserHeadItem.h"

HD_UserHeadItem* HD_UserHeadItem::create() {
    auto* head = new HD_UserHeadItem();
    head->autorelease();
    return head;
}
