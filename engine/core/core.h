// The engine's core: scene objects and their transforms, components and the registry of their
// types, scenes and scene files, delayed calls and routines, time, and the frame order.
#pragma once
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/services.h"
#include "engine/core/transform.h"
