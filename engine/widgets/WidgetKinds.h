// The widget kinds of layout files: NineSliceSprite, ScrollView, Slider and TextInput.
//
// Keys (besides those every node has):
//   NineSliceSprite  "file" (required at creation; a missing picture skips the node), "insets"
//                    [left, top, right, bottom]; "size" sizes it.
//   ScrollView       "viewSize" [w, h], "direction" ("none", "horizontal", "vertical", "both"),
//                    "containerSize" [w, h]; its children go into its container.
//   Slider           "track", "progress", "thumb" (pictures; a missing one skips the node),
//                    "controlCallback" (value changed).
//   TextInput        "size" [w, h], "background" (a nine-slice picture, optional), "maxLength",
//                    "controlCallback" (editing began and ended).
// registerWidgetKinds is called by the layout reader's kind registration. Engine thread only.
#pragma once

namespace engine {

void registerWidgetKinds();

}  // namespace engine
