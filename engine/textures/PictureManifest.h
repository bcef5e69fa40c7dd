// The picture manifest: which pictures and sprite sheets exist, and their sizes.
//
// The art is not shipped; "pictures.json" in the resource root lists every picture the code names
// with its size in points, and every sprite sheet with its texture and frame rectangles:
//
//     { "format": 1,
//       "pictures": {
//         "Hall/common/sprite_loading.png": [64, 64],
//       },
//       "sheets": {
//         "Hall/common/coin.plist": {"texture": "Hall/common/coin.png",
//                                     "frames": {"coin_1.png": [0, 0, 40, 40], "coin_2.png": [40, 0, 40, 40]}},
//       } }
//
// One entry per line; comments and trailing commas are allowed, so entries merge line by line. A
// sheet's texture takes its size from "pictures" when listed there, else the extent of its frames.
// Names resolve as given, then through each search path (FileUtils). A PNG file that exists on disk
// (downloaded packages) is a picture too, sized from its header. Anything else is missing.
// The file is read on first use and again when the resource root changes. Engine thread only
// (the hooks in engine::test also).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"

namespace engine {

class PictureManifest {
public:
    static PictureManifest& instance();

    struct Picture {
        std::string key;  // the manifest name, or the full path of a file on disk
        Size size;
    };
    struct Sheet {
        std::string name;
        std::string texture;
        std::map<std::string, Rect> frames;
    };

    // The picture `name` refers to, or nothing when it is missing.
    std::optional<Picture> picture(const std::string& name);
    const Sheet* sheet(const std::string& name);

    // Width and height from a PNG file's header; false when it is not a readable PNG.
    static bool pngSize(const std::string& path, Size* out);

    void addPicture(const std::string& name, const Size& size);
    void removePicture(const std::string& name);
    void addSheet(const Sheet& sheet);
    void removeSheet(const std::string& name);
    // Drops the names added or removed by hand and reads the file again on next use.
    void reload();

private:
    PictureManifest() = default;
    void ensureLoaded();
    std::string canonical(const std::string& name) const;

    bool m_loaded = false;
    uint64_t m_seenChanges = 0;  // the file utilities' resolution changes when the root was compared
    std::string m_root;
    std::string m_rootPrefix;  // the root with a trailing "/" ("" for none)
    std::map<std::string, Size> m_pictures;
    std::map<std::string, Sheet> m_sheets;
    std::map<std::string, bool> m_removed;
};

}  // namespace engine
