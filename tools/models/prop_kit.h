// PropKit: the shared way world props are made: flat-shaded solids coloured from the palette
// texture, gathered into one mesh, and wrapped into a model file whose scene root is named
// after the prop (pivot at the bottom centre, on the ground). Swinging props get a child node
// "Swing" at the pivot the game turns it about, holding the swinging part's own mesh.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/models/mesh_builder.h"
#include "tools/models/model_file.h"
#include "tools/models/palette.h"

namespace tools {

class PropKit {
 public:
  void solid(const Solid& s, const glm::mat4& placement, palette::Swatch colour);
  void box(const glm::vec3& centre, const glm::vec3& size, palette::Swatch colour);
  void beam(const glm::vec3& a, const glm::vec3& b, float width, float height,
            palette::Swatch colour, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

  // The solids as one mesh, without the faces buried inside another solid: no view outside
  // the prop shows them, yet a software renderer would set up and bin every one.
  MeshGeometry take();

 private:
  struct Placed {
    Solid solid;                                          // points already placed
    std::vector<std::pair<glm::vec3, glm::vec3>> planes;  // each face's point and outward normal
    glm::vec2 uv;
  };
  std::vector<Placed> solids_;
};

glm::mat4 placed(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                 const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

// A one-mesh prop using the palette (or another texture, relative to models/).
ModelFile rigidProp(const std::string& name, MeshGeometry mesh,
                    const std::string& textureUri = "../textures/palette.png");

// A prop with a fixed part and a part that swings about `pivot`; `swinging` is given in the
// pivot's own coordinates.
ModelFile swingingProp(const std::string& name, MeshGeometry fixed, const glm::vec3& pivot,
                       MeshGeometry swinging);

}  // namespace tools
