// State dumps: the game's state as JSON, for scenario tests and bug reports.
//
//   {"scene": "Level1", "buildIndex": 5, "frame": 120, "time": 2.0,
//    "screen": [960, 640], "platform": "other",
//    "objects": [{"name": "Horse", "tag": "Player", "layer": 0, "active": true,
//                 "activeInHierarchy": true, "position": [x, y, z], "rotation": [x, y, z],
//                 "scale": [x, y, z],
//                 "components": [{"type": "MainScript", "enabled": true,
//                                 "fields": {"NoofCarrots": 5, "Buttons": "HUD/Buttons", ...}}],
//                 "children": [...]}],
//    "sounds": [{"clip": "music", "volume": 0.5, "loop": true}],
//    "store": {"UnlockedLevels": 2},
//    ...sections the game adds}
//
// Positions and rotations are world values (rotation as Euler degrees). References show the
// path of the object they point at (a component reference adds ":Type"), or null.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

using DumpExtension = std::function<void(nlohmann::json& dump)>;

nlohmann::json dumpState(Engine& engine, const DumpExtension& extend = {});

}  // namespace engine
