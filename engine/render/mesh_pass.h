// MeshPass: draws mesh items, lit or unlit, static or skinned, for one camera at a time.
// Internal to the renderer. beginCamera() takes the camera and lights; draw() binds the right
// program variant (setting its per-camera uniforms on first use) and draws copies of one mesh
// in one material: unskinned ones in a single instanced call, each copy's placement an
// attribute, skinned ones one by one with their joints.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/expected.h"
#include "engine/render/gl_state.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/render_context.h"
#include "engine/render/shader_program.h"

namespace engine {

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Starts building the program variants; finish() waits for them (before the first draw).
  void init();
  Expected<bool> finish();
  void beginCamera(const CameraContext& camera, const Lighting& light);
  // The shader variant a mesh in a material draws with; items of one variant draw without
  // program changes.
  static unsigned variantOf(const GpuMesh& mesh, const Material& material);
  // Draws the items with `mesh` (theirs or their far mesh); they share its variant, their
  // texture and colour. opaque: alpha is written as 1.
  void draw(const GpuMesh& mesh, std::span<const MeshItem* const> items, bool opaque, GlState& gl,
            RenderStats& stats);

 private:
  struct Variant {
    ShaderProgram program;
    int viewProjection = -1, model = -1, normalMatrix = -1, color = -1, texture = -1;
    int lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    int fog = -1, fogColor = -1, opaque = -1, jointRows = -1;
    int cameraSerial = -1;  // the camera whose uniforms it holds
  };
  enum VariantBit : unsigned { kSkinned = 1, kLit = 2, kTextured = 4, kVertexColors = 8 };
  void setCameraUniforms(Variant& variant);
  void setJoints(const Variant& variant, const MeshItem& item);
  void drawInstances(const GpuMesh& mesh, std::span<const MeshItem* const> items,
                     RenderStats& stats);

  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
  };

  std::array<Variant, 16> variants_;
  std::array<glm::vec4, kMaxSkinJoints * 3> jointRows_{};
  std::vector<Instance> instances_;  // kept between draws so a steady scene allocates nothing
  unsigned instanceBuffer_ = 0;
  const CameraContext* camera_ = nullptr;
  Lighting light_;
  int cameraSerial_ = 0;
};

}  // namespace engine
