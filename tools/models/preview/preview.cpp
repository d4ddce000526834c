/*
 * Turns a loaded scene into a picture on the CPU and reads and writes PNG files. A render walks
 * the triangles twice: first in the rest pose to measure bounds and place the camera, then in the
 * requested pose to draw. Both walks go through one helper that takes world matrices, skins the
 * vertices and hands each triangle to a callback, so measuring and drawing cannot disagree on
 * placement. The ground grid is drawn between the two, into the same image.
 */
#include "tools/models/preview/preview.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

namespace tools::preview {
namespace {

struct Bounds {
  // Starts inside out, so the first point added sets both corners; with no points, lo stays above
  // hi.
  glm::vec3 lo{INFINITY}, hi{-INFINITY};
  void add(const glm::vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// Calls `emit` with every triangle of the scene posed by `world`, from the far meshes if `far`.
template <typename Emit>
void forEachTriangle(const GltfScene& scene, const std::vector<glm::mat4>& world, bool far,
                     Emit emit) {
  for (std::size_t n = 0; n < scene.nodes.size(); ++n) {
    const SceneNode& node = scene.nodes[n];
    if (node.mesh < 0) continue;
    std::vector<glm::mat4> joints;
    if (node.skin >= 0) {
      const SceneSkin& skin = scene.skins[static_cast<std::size_t>(node.skin)];
      // Skinned vertices are placed by their joints alone (the mesh node's own transform is
      // cancelled, as the engine's joint matrices do).
      for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // The inverse bind matrix takes a vertex from mesh space to joint space, then the joint's
        // world matrix places it; the list keeps the skin's order, which the vertices' joint
        // numbers index.
        joints.push_back(world[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j]);
      }
    }
    const FarDetail& detail = scene.farDetail[static_cast<std::size_t>(node.mesh)];
    // A mesh without a far mesh falls back to itself. The node's skin serves either one, since a
    // far mesh shares the near mesh's skin.
    const int mesh = far && detail.mesh >= 0 ? detail.mesh : node.mesh;
    for (const ScenePrimitive& p : scene.meshes[static_cast<std::size_t>(mesh)]) {
      std::vector<glm::vec3> pos(p.positions.size()), nor(p.positions.size());
      for (std::size_t v = 0; v < p.positions.size(); ++v) {
        glm::mat4 m = world[n];
        if (!joints.empty()) {
          m = glm::mat4(0.0f);
          // Blends the four joint matrices by weight. The sum is a proper transform only because
          // the weights add up to 1, which the loader checks.
          for (int k = 0; k < 4; ++k) m += joints[p.joints[v][k]] * p.weights[v][k];
        }
        pos[v] = glm::vec3(m * glm::vec4(p.positions[v], 1.0f));
        // The w of 0 keeps translation out of the normal; its length is not restored here.
        nor[v] = glm::vec3(m * glm::vec4(p.normals[v], 0.0f));
      }
      for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        WorldTriangle t;
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t v = p.indices[i + static_cast<std::size_t>(k)];
          t.position[k] = pos[v];
          t.normal[k] = nor[v];
          t.uv[k] = p.uvs.empty() ? glm::vec2(0.0f) : p.uvs[v];
        }
        emit(t, p.material);
      }
    }
  }
}

Camera cameraFor(View view, const Bounds& b, float fov) {
  const glm::vec3 centre = (b.lo + b.hi) * 0.5f;
  const float radius = 0.5f * glm::length(b.hi - b.lo);
  // The distance at which the bounding sphere's radius fills half the view, plus 5%. With radius 1
  // and fov 30 that is 1 / tan(15°) * 1.05, about 3.92.
  const float distance = radius / std::tan(0.5f * fov * 3.14159265f / 180.0f) * 1.05f;
  glm::vec3 dir(0.0f);  // every view sets it; GCC cannot see that
  switch (view) {
    case View::Right:
      dir = {1.0f, 0.1f, 0.0f};
      break;
    case View::Left:
      dir = {-1.0f, 0.1f, 0.0f};
      break;
    case View::Rider:
      dir = {0.0f, 0.55f, -1.0f};
      break;  // behind and above, as when riding
    case View::Front:
      dir = {0.0f, 0.15f, 1.0f};
      break;
    case View::Quarter:
      dir = {0.8f, 0.35f, 0.7f};
      break;
    case View::Top:
      // The small z offset keeps the view direction off the exact vertical, where it would have no
      // horizontal heading.
      dir = {0.0f, 1.0f, -0.05f};
      break;
  }
  return {centre + glm::normalize(dir) * distance, centre, fov};
}

}  // namespace

// Matches the lower-case names exactly; on false, `view` is left as it was.
bool parseView(const std::string& name, View& view) {
  static const std::pair<const char*, View> names[] = {
      {"right", View::Right}, {"left", View::Left},       {"rider", View::Rider},
      {"front", View::Front}, {"quarter", View::Quarter}, {"top", View::Top}};
  for (const auto& [n, v] : names) {
    if (name == n) {
      view = v;
      return true;
    }
  }
  return false;
}

Image renderPreview(const GltfScene& scene, const PreviewOptions& options) {
  const SceneClip* clip = nullptr;
  if (!options.clip.empty()) {
    clip = scene.findClip(options.clip);
    if (!clip) throw std::runtime_error("no clip named '" + options.clip + "'");
  }
  // Framing uses the near meshes at rest whatever the clip, time or `far`, so renders of one scene
  // with the same view and size share a camera and can be compared.
  Bounds rest;
  forEachTriangle(scene, worldFromLocal(scene, poseNodes(scene, nullptr, 0.0f)), false,
                  [&](const WorldTriangle& t, int) {
                    for (const glm::vec3& p : t.position) rest.add(p);
                  });
  rest.add(glm::vec3(0.0f));  // keep the ground origin in frame
  Image image(options.size, options.size, {200, 222, 238, 255});
  Rasterizer r(image, cameraFor(options.view, rest, 30.0f));
  // A ground grid at y = 0 makes hovering and sinking hooves visible.
  const float extent = std::max({rest.hi.x - rest.lo.x, rest.hi.z - rest.lo.z, 2.0f});
  const int cells = 8;
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      // The grid is centred on the origin and spans 1.2 times the extent: for extent 2, cells are
      // 0.3 wide and run from -1.2 to 1.2.
      const float s = extent * 1.2f / cells;
      const glm::vec3 o(-extent * 0.6f + s * static_cast<float>(i), 0.0f,
                        -extent * 0.6f + s * static_cast<float>(j));
      const glm::vec4 c =
          (i + j) % 2 ? glm::vec4(0.55f, 0.7f, 0.45f, 1.0f) : glm::vec4(0.6f, 0.76f, 0.5f, 1.0f);
      const glm::vec3 up(0.0f, 1.0f, 0.0f);
      const glm::vec3 a = o, b = o + glm::vec3(s, 0, 0), c2 = o + glm::vec3(0, 0, s),
                      d = o + glm::vec3(s, 0, s);
      // Corner order matters: cross(c2 - a, b - a) points up, so the tiles show their front face
      // from above.
      r.draw({{a, b, c2}, {up, up, up}, {}}, {}, c);
      r.draw({{b, d, c2}, {up, up, up}, {}}, {}, c);
    }
  }
  const std::vector<glm::mat4> world = worldFromLocal(scene, poseNodes(scene, clip, options.time));
  forEachTriangle(scene, world, options.far, [&](const WorldTriangle& t, int material) {
    Texture tex;
    glm::vec4 color(1.0f);
    if (material >= 0) {
      const SceneMaterial& m = scene.materials[static_cast<std::size_t>(material)];
      color = m.baseColor;
      if (m.image >= 0) {
        // The override replaces existing textures only; materials without an image keep their
        // plain base colour. The pointer is borrowed for the call.
        tex.image = options.textureOverride ? options.textureOverride
                                            : &scene.images[static_cast<std::size_t>(m.image)];
      }
    }
    r.draw(t, tex, color);
  });
  return image;
}

Image loadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the size computed below fits; `channels`
  // receives the file's own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels)
    throw std::runtime_error(path + ": cannot read image (" + stbi_failure_reason() + ")");
  Image image;
  image.width = w;
  image.height = h;
  // The cast comes first so the product is computed in size_t rather than int.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

void savePng(const Image& image, const std::string& path) {
  // The last argument is the row stride in bytes: rows are packed without padding.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    throw std::runtime_error(path + ": cannot write PNG");
  }
}

}  // namespace tools::preview
