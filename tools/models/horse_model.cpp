#include "tools/models/horse_model.h"

#include "tools/models/horse_clips.h"
#include "tools/models/horse_mesh.h"
#include "tools/models/horse_rig.h"

namespace tools::horse {
namespace {

// Below this share of the view's height (the bounding sphere's) a horse is drawn from the far
// mesh. Its height is 0.63 of its bounds' diagonal, so it then stands about a ninth of the view
// high (120 pixels of a 1080-pixel screen), where the two meshes look alike in the game.
constexpr float kFarScreenHeight = 0.17f;

}  // namespace

ModelFile buildHorse() {
  ModelFile model;
  model.materials.push_back({"Coat", glm::vec4(1.0f), "../textures/ponyTexture_01.png"});
  model.meshes.push_back({"Body", {{buildBodyMesh(Detail::Near), 0}}});
  model.addFarDetail(0, {buildBodyMesh(Detail::Far)}, kFarScreenHeight);

  const int horse = model.addNode(namedNode("Horse"), -1);
  Node body = namedNode("Body");
  body.mesh = 0;
  body.skin = 0;
  model.addNode(body, horse);
  std::vector<int> jointNodes(kJointCount, -1);
  for (int j = 0; j < kJointCount; ++j) {
    const JointInfo& info = joint(j);
    const glm::vec3 offset = info.parent < 0 ? info.rest : info.rest - joint(info.parent).rest;
    const int parentNode =
        info.parent < 0 ? horse : jointNodes[static_cast<std::size_t>(info.parent)];
    jointNodes[static_cast<std::size_t>(j)] =
        model.addNode(namedNode(info.name, offset), parentNode);
  }
  model.skins.push_back({"HorseSkin", jointNodes, jointNodes[Root]});
  model.clips = buildClips(jointNodes);
  return model;
}

}  // namespace tools::horse
