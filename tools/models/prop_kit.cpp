/*
 * Adds boxes and beams to a kit's mesh and wraps finished meshes as model files. box() and beam()
 * send the same boxSolid through solid() and differ only in the placement matrix, while
 * swingingProp() extends the model that rigidProp() makes.
 */
#include "tools/models/prop_kit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tools {
namespace {

const char* const kPaletteUri = "../textures/palette.png";

}  // namespace

void PropKit::box(const glm::vec3& centre, const glm::vec3& size, palette::Swatch colour) {
  solid(boxSolid(glm::vec3(0.5f)), placed(centre, size), colour);
}

void PropKit::beam(const glm::vec3& a, const glm::vec3& b, float width, float height,
                   palette::Swatch colour, const glm::vec3& up) {
  solid(boxSolid(glm::vec3(0.5f)), beamPlacement(a, b, width, height, up), colour);
}

// Applied right to left: scale, rotation, then translation, so scaling follows the solid's own
// axes and leaves the position alone.
glm::mat4 placed(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

ModelFile rigidProp(const std::string& name, MeshGeometry mesh, const std::string& textureUri) {
  ModelFile model;
  model.materials.push_back({name + "Material", glm::vec4(1.0f), textureUri});
  model.meshes.push_back({name, {{std::move(mesh), 0}}});
  Node root = namedNode(name);
  root.mesh = 0;
  model.addNode(root, -1);
  return model;
}

ModelFile swingingProp(const std::string& name, MeshGeometry fixed, const glm::vec3& pivot,
                       MeshGeometry swinging) {
  ModelFile model = rigidProp(name, std::move(fixed), kPaletteUri);
  model.meshes.push_back({name + "Swing", {{std::move(swinging), 0}}});
  Node swing = namedNode("Swing", pivot);
  // rigidProp() stored the fixed part as mesh 0, so the one pushed above is 1.
  swing.mesh = 1;
  model.addNode(swing, model.sceneRoots.front());
  return model;
}

}  // namespace tools
