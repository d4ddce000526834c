// MeshPass: draws mesh items, lit or unlit, static or skinned, for one camera at a time.
// Internal to the renderer. beginCamera() takes the camera and lights; draw() binds the right
// program variant (setting its per-camera uniforms on first use) and draws one item.
#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/expected.h"
#include "engine/render/gl_state.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/render_context.h"
#include "engine/render/shader_program.h"

namespace engine {

class MeshPass {
 public:
  Expected<bool> init();
  void beginCamera(const CameraContext& camera, const Lighting& light);
  // The shader variant an item draws with; items of one variant draw without program changes.
  static unsigned variantOf(const MeshItem& item);
  // opaque: alpha is written as 1.
  void draw(const MeshItem& item, bool opaque, GlState& gl, RenderStats& stats);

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

  std::array<Variant, 16> variants_;
  std::array<glm::vec4, kMaxSkinJoints * 3> jointRows_{};
  const CameraContext* camera_ = nullptr;
  Lighting light_;
  int cameraSerial_ = 0;
};

}  // namespace engine
