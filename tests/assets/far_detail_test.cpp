// The far meshes of the committed models: what the renderer draws instead of a mesh while its
// object is small on screen. A far mesh must be one no node draws, pair its near mesh's
// primitives and materials, stay inside the near mesh's bounds (the renderer culls by those),
// light as the near one does and, on a skinned mesh, follow the same joints in every clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/model_asset.h"
#include "engine/animation/skinning.h"
#include "engine/core/files.h"

namespace {

using engine::assetPath;

std::size_t triangles(const engine::ModelMesh& mesh) {
  std::size_t n = 0;
  for (const engine::MeshPart& part : mesh.parts) n += part.data.indices.size() / 3;
  return n;
}

// A near mesh and the far mesh it names.
struct FarPair {
  std::size_t near = 0, far = 0;
};

struct Loaded {
  std::shared_ptr<engine::ModelAsset> model;
  std::vector<FarPair> far;
};

Loaded load(const std::string& file) {
  auto model = engine::loadModel(assetPath("models/" + file));
  if (!model) {
    ADD_FAILURE() << model.error();
    return {};
  }
  Loaded loaded{*model, {}};
  for (std::size_t i = 0; i < loaded.model->meshes.size(); ++i) {
    const int far = loaded.model->meshes[i].far.mesh;
    if (far >= 0) loaded.far.push_back({i, static_cast<std::size_t>(far)});
  }
  return loaded;
}

// The node drawing mesh `mesh`, or -1.
int nodeDrawing(const engine::ModelAsset& model, std::size_t mesh) {
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    if (model.nodes[n].mesh == static_cast<int>(mesh)) return static_cast<int>(n);
  }
  return -1;
}

// The models that have far meshes, and how much lighter each must be at the least.
struct FarModel {
  const char* file;
  float mostTriangleShare;  // far triangles over near ones
  bool paletteColours;      // coloured by palette swatches: the far mesh uses only the near's
};
const FarModel kFarModels[] = {{"horse.glb", 0.3f, false}, {"tree_broadleaf.glb", 0.4f, true}};

TEST(FarMeshes, TheHorseAndTheBroadleafTreeHaveMuchLighterOnesInTheSameColours) {
  for (const FarModel& expected : kFarModels) {
    SCOPED_TRACE(expected.file);
    const Loaded loaded = load(expected.file);
    ASSERT_TRUE(loaded.model);
    ASSERT_EQ(loaded.far.size(), 1u) << "the one drawn mesh should name a far mesh";
    const FarPair& f = loaded.far[0];
    ASSERT_LT(f.far, loaded.model->meshes.size());
    const std::size_t near = triangles(loaded.model->meshes[f.near]);
    const std::size_t far = triangles(loaded.model->meshes[f.far]);
    EXPECT_GT(far, 0u);
    EXPECT_LE(static_cast<float>(far), expected.mostTriangleShare * static_cast<float>(near))
        << far << " far triangles against " << near;
    if (!expected.paletteColours) continue;
    std::set<std::pair<float, float>> swatches;
    for (const engine::MeshPart& part : loaded.model->meshes[f.near].parts) {
      for (const glm::vec2& uv : part.data.uvs) swatches.insert({uv.x, uv.y});
    }
    for (const engine::MeshPart& part : loaded.model->meshes[f.far].parts) {
      for (const glm::vec2& uv : part.data.uvs) {
        ASSERT_TRUE(swatches.count({uv.x, uv.y})) << "a colour the near mesh does not have";
      }
    }
  }
}

// What the loader does not check of the contract, for every far mesh of every model (an
// artist's replacement file included): no node draws it, it keeps the near mesh's materials and
// bounds, and it lights and skins as a near mesh must.
TEST(FarMeshes, EveryFarMeshKeepsItsNearMeshsMaterialsBoundsAndSkin) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(assetPath("models"))) {
    if (entry.path().extension() == ".glb") files.push_back(entry.path().filename().string());
  }
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    const Loaded loaded = load(file);
    ASSERT_TRUE(loaded.model) << file;
    const engine::ModelAsset& model = *loaded.model;
    for (const FarPair& f : loaded.far) {
      SCOPED_TRACE(file + " mesh " + std::to_string(f.near));
      EXPECT_EQ(nodeDrawing(model, f.far), -1) << "a node draws the far mesh";
      const int nearNode = nodeDrawing(model, f.near);
      ASSERT_GE(nearNode, 0);
      const int skin = model.nodes[static_cast<std::size_t>(nearNode)].skin;

      const engine::ModelMesh& near = model.meshes[f.near];
      const engine::ModelMesh& far = model.meshes[f.far];
      ASSERT_EQ(far.parts.size(), near.parts.size());
      glm::vec3 lo(INFINITY), hi(-INFINITY);
      std::set<int> nearJoints;
      for (const engine::MeshPart& part : near.parts) {
        for (const glm::vec3& p : part.data.positions) {
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        for (std::size_t v = 0; v < part.data.joints.size(); ++v) {
          for (int c = 0; c < 4; ++c) {
            if (part.data.weights[v][c] > 0.0f) nearJoints.insert(part.data.joints[v][c]);
          }
        }
      }
      for (std::size_t k = 0; k < far.parts.size(); ++k) {
        const engine::MeshData& d = far.parts[k].data;
        EXPECT_EQ(far.parts[k].material, near.parts[k].material) << "primitive " << k;
        ASSERT_EQ(d.skinned(), near.parts[k].data.skinned()) << "primitive " << k;
        ASSERT_EQ(d.normals.size(), d.positions.size());
        for (std::size_t v = 0; v < d.positions.size(); ++v) {
          const glm::vec3& p = d.positions[v];
          ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi)))
              << "vertex " << v << " (" << p.x << ", " << p.y << ", " << p.z
              << ") lies outside the near bounds";
          ASSERT_NEAR(glm::length(d.normals[v]), 1.0f, 0.02f) << "vertex " << v;
        }
        if (!d.skinned()) continue;
        ASSERT_GE(skin, 0) << "a skinned far mesh under an unskinned near one";
        ASSERT_EQ(d.weights.size(), d.positions.size());
        for (std::size_t v = 0; v < d.positions.size(); ++v) {
          const glm::vec4& w = d.weights[v];
          ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << "vertex " << v;
          for (int c = 0; c < 4; ++c) {
            if (w[c] <= 0.0f) continue;
            ASSERT_TRUE(nearJoints.count(d.joints[v][c]))
                << "vertex " << v << " rides on joint slot " << d.joints[v][c]
                << ", which moves nothing of the near mesh";
          }
        }
      }
    }
  }
}

// The same joints with the same weights.
bool sameSkin(const engine::MeshData& a, std::size_t i, const engine::MeshData& b, std::size_t j) {
  for (int c = 0; c < 4; ++c) {
    if (a.weights[i][c] != b.weights[j][c]) return false;
    if (a.weights[i][c] > 0.0f && a.joints[i][c] != b.joints[j][c]) return false;
  }
  return true;
}

// The far horse is the near one's loft with fewer rings and segments: each far vertex has a near
// vertex close by with the same skin, and the two stay together through every clip, so the far
// body bends at the same knees, hocks and fetlocks and its mane and tail swing alike.
TEST(FarMeshes, TheFarHorseFollowsTheNearOneThroughEveryClip) {
  const Loaded loaded = load("horse.glb");
  ASSERT_TRUE(loaded.model);
  ASSERT_EQ(loaded.far.size(), 1u);
  const engine::ModelAsset& model = *loaded.model;
  const int node = nodeDrawing(model, loaded.far[0].near);
  ASSERT_GE(node, 0);
  const engine::ModelNode& body = model.nodes[static_cast<std::size_t>(node)];
  ASSERT_GE(body.skin, 0);
  const engine::MeshData& near = model.meshes[loaded.far[0].near].parts.at(0).data;
  const engine::MeshData& far = model.meshes[loaded.far[0].far].parts.at(0).data;
  ASSERT_TRUE(near.skinned() && far.skinned());

  // Each far vertex's nearest near vertex of the same skin at rest, and how far apart they are.
  std::vector<std::size_t> partner(far.positions.size());
  std::vector<float> apart(far.positions.size(), INFINITY);
  for (std::size_t v = 0; v < far.positions.size(); ++v) {
    for (std::size_t n = 0; n < near.positions.size(); ++n) {
      const float d = glm::distance(far.positions[v], near.positions[n]);
      if (d < apart[v] && sameSkin(far, v, near, n)) {
        apart[v] = d;
        partner[v] = n;
      }
    }
    ASSERT_LE(apart[v], 0.06f) << "far vertex " << v << " has no near vertex of its skin nearby";
  }
  auto skinned = [](const engine::MeshData& d, std::size_t v, const std::vector<glm::mat4>& j) {
    glm::mat4 m(0.0f);
    for (int c = 0; c < 4; ++c) m += j[d.joints[v][c]] * d.weights[v][c];
    return glm::vec3(m * glm::vec4(d.positions[v], 1.0f));
  };

  ASSERT_FALSE(model.clips.empty());
  for (const engine::AnimationClip& clip : model.clips) {
    for (int k = 0; k <= 8; ++k) {
      const float t = clip.duration * static_cast<float>(k) / 8.0f;
      std::vector<engine::NodePose> poses = engine::restPoses(model);
      engine::sampleClip(clip, t, poses);
      std::vector<glm::mat4> world, joints;
      engine::computeWorldMatrices(model, poses, world);
      engine::computeJointMatrices(model.skins[static_cast<std::size_t>(body.skin)], world,
                                   world[static_cast<std::size_t>(node)], joints);
      for (std::size_t v = 0; v < far.positions.size(); ++v) {
        const float d = glm::distance(skinned(far, v, joints), skinned(near, partner[v], joints));
        ASSERT_LE(d, apart[v] + 0.005f)
            << clip.name << " at " << t << " s: far vertex " << v << " drifts " << d
            << " from its near neighbour (" << apart[v] << " apart at rest)";
      }
    }
  }
}

}  // namespace
