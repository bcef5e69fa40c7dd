// HD_UserHeadItem: the seat head that shows the hundred-player table's banker: the shared seat head
// with nicknames four wide. Built by the layout reader (class "HDUserHeadItem"); everything else is
// UserHeadBase's. Engine thread only.
#pragma once

#include "Classes/GameLayer/widgets/UserHeadBase.h"

class HD_UserHeadItem : public UserHeadBase {
public:
    static HD_UserHeadItem* create();
    HD_UserHeadItem() { setNicknameMaxLength(4); }
};

using HD_UserHeadItemLoader = kit::ScreenLoader<HD_UserHeadItem>;
