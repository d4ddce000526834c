// The animation folder: model files and the data animation needs. loadModel() reads a glTF
// 2.0 model (node tree, meshes, materials, images, skins, clips with events); sampleClip()
// poses nodes, eventsInRange()/eventsInLoopingRange() say which clip events a frame crossed,
// computeJointMatrices() prepares skinning. Playing clips on scene objects is the job of the
// engine's Animation component, which builds on this.
#pragma once
#include "engine/animation/animation_clip.h"
#include "engine/animation/model_asset.h"
#include "engine/animation/node_pose.h"
#include "engine/animation/skinning.h"
