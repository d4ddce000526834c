/*
 * Builds a text report of a loaded scene by appending to one string, from the triangle totals and
 * the node tree down to the clips. Meshes are listed by index, with their far detail looked up at
 * the same index. Nothing in the scene is changed.
 */
#include "tools/models/preview/describe.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace tools::preview {
namespace {

// The values go straight to snprintf, so they must match the pattern's types: strings as c_str(),
// not std::string. A line longer than 255 characters is cut.
std::string format(const char* pattern, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

// Whether every channel's last key repeats its first, so the clip loops without a jump.
bool endsWhereItStarts(const SceneClip& clip) {
  for (const SceneChannel& c : clip.channels) {
    // Compares all four components, with a tolerance of 1e-5 in length (1e-10 squared).
    // Translations have w = 0 in every key, so w adds nothing there. A channel needs at least one
    // key.
    const glm::vec4 d = c.values.back() - c.values.front();
    if (glm::dot(d, d) > 1e-10f) return false;
  }
  return true;
}

}  // namespace

std::string describeScene(const GltfScene& scene) {
  std::string out =
      format("triangles %zu (far meshes %zu)\n", scene.triangleCount(), scene.farTriangleCount());
  // A std::function, so that the lambda can call itself for the children; a root is indented by 2
  // spaces, its grandchildren by 6.
  std::function<void(int, int)> tree = [&](int node, int depth) {
    const SceneNode& n = scene.nodes[static_cast<std::size_t>(node)];
    out += std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') + n.name;
    if (n.mesh >= 0) out += format("  [mesh %d%s]", n.mesh, n.skin >= 0 ? ", skinned" : "");
    out += "\n";
    for (int c : n.children) tree(c, depth + 1);
  };
  out += "nodes\n";
  for (int r : scene.roots) tree(r, 0);
  for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
    std::size_t triangles = 0, vertices = 0;
    for (const ScenePrimitive& p : scene.meshes[m]) {
      triangles += p.indices.size() / 3;
      vertices += p.positions.size();
    }
    out += format("mesh %zu  %zu triangles, %zu vertices", m, triangles, vertices);
    const FarDetail& far = scene.farDetail[m];
    if (far.mesh >= 0) {
      out += format("  far mesh %d below %.3f of the view's height", far.mesh,
                    static_cast<double>(far.screenHeight));
    }
    if (scene.isFarMesh(static_cast<int>(m))) out += "  (a far mesh)";
    out += "\n";
  }
  for (const SceneMaterial& m : scene.materials) {
    out += "material " + m.name + (m.imageUri.empty() ? "" : "  texture " + m.imageUri) + "\n";
  }
  for (const SceneSkin& s : scene.skins) out += format("skin with %zu joints\n", s.joints.size());
  for (const SceneClip& c : scene.clips) {
    out += format("clip %-8s %.3f s, %zu channels%s\n", c.name.c_str(),
                  static_cast<double>(c.duration), c.channels.size(),
                  endsWhereItStarts(c) ? ", ends as it starts" : "");
    out += "  extras " + c.extras + "\n";
  }
  return out;
}

}  // namespace tools::preview
