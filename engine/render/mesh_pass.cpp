/*
 * Compiles one shader program per combination of mesh features, then draws items with the program
 * that matches their mesh and material. init must succeed first, and beginCamera must come before
 * the draws that use its camera. Each variant remembers the serial of the camera whose uniforms it
 * holds, so draw sends those again only when the serial has moved on. Model, colour and joint
 * uniforms are sent for each item.
 */
#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"

namespace engine {

Expected<bool> MeshPass::init() {
  // The array index is the feature mask itself: index 5 is kSkinned | kTextured and compiles as
  // "mesh skinned textured".
  for (unsigned bits = 0; bits < variants_.size(); ++bits) {
    std::string defines, name = "mesh";
    const auto flag = [&](unsigned bit, const char* define, const char* label) {
      if (!(bits & bit)) return;
      defines += std::string("#define ") + define + "\n";
      name += std::string(" ") + label;
    };
    flag(kSkinned, "SKINNED", "skinned");
    flag(kLit, "LIT", "lit");
    flag(kTextured, "TEXTURED", "textured");
    flag(kVertexColors, "VERTEX_COLORS", "coloured");
    auto program =
        ShaderProgram::compile(name, defines, shaders::kMeshVertex, shaders::kMeshFragment);
    if (!program) return Error{program.error()};
    Variant& v = variants_[bits];
    v.program = std::move(*program);
    const ShaderProgram& p = v.program;
    v.viewProjection = p.uniform("uViewProjection");
    v.model = p.uniform("uModel");
    v.normalMatrix = p.uniform("uNormalMatrix");
    v.color = p.uniform("uColor");
    v.texture = p.uniform("uTexture");
    v.lightDirection = p.uniform("uLightDirection");
    v.lightColor = p.uniform("uLightColor");
    v.ambient = p.uniform("uAmbient");
    v.cameraPosition = p.uniform("uCameraPosition");
    v.fog = p.uniform("uFog");
    v.fogColor = p.uniform("uFogColor");
    v.opaque = p.uniform("uOpaque");
    v.jointRows = p.uniform("uJointRows");
  }
  return true;
}

// item.mesh must not be null. A missing or invalid texture leaves kTextured unset, which is why
// draw can use mainTexture unchecked when the bit is set.
unsigned MeshPass::variantOf(const MeshItem& item) {
  unsigned bits = 0;
  if (item.mesh->skinned()) bits |= kSkinned;
  if (!item.material.unlit) bits |= kLit;
  if (item.material.mainTexture && item.material.mainTexture->valid()) bits |= kTextured;
  if (item.mesh->hasVertexColors()) bits |= kVertexColors;
  return bits;
}

// Keeps a pointer to the camera, which must outlive the draws that follow, but copies the
// lighting. The new serial makes every variant's camera uniforms stale.
void MeshPass::beginCamera(const CameraContext& camera, const Lighting& light) {
  camera_ = &camera;
  light_ = light;
  ++cameraSerial_;
}

void MeshPass::setCameraUniforms(Variant& v) {
  const CameraContext& c = *camera_;
  glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(c.viewProjection));
  // The shader gets the unit vector towards the light: direction (0, -2, 0) becomes (0, 1, 0). A
  // near-zero direction falls back to straight up instead of dividing by zero.
  const float length = glm::length(light_.direction);
  const glm::vec3 towardsLight =
      length > 1e-6f ? -light_.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(v.lightDirection, 1, glm::value_ptr(towardsLight));
  const glm::vec3 lightColor = light_.color * light_.intensity;
  glUniform3fv(v.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(v.ambient, 1, glm::value_ptr(light_.ambient));
  glUniform3fv(v.cameraPosition, 1, glm::value_ptr(c.position));
  const glm::vec3 fog = c.fogUniform();
  glUniform3fv(v.fog, 1, glm::value_ptr(fog));
  glUniform3fv(v.fogColor, 1, glm::value_ptr(c.fog.color));
  glUniform1i(v.texture, 0);
  v.cameraSerial = cameraSerial_;
}

void MeshPass::setJoints(const Variant& v, const MeshItem& item) {
  if (item.joints.size() > static_cast<std::size_t>(kMaxSkinJoints)) {
    logOnce(LogLevel::Warning, "render.joints." + item.mesh->name(),
            "mesh \"" + item.mesh->name() + "\": " + std::to_string(item.joints.size()) +
                " joint matrices, only the first " + std::to_string(kMaxSkinJoints) + " are used");
  }
  const std::size_t count = std::min(item.joints.size(), static_cast<std::size_t>(kMaxSkinJoints));
  // Joints without a matrix stay in their bind pose.
  for (std::size_t j = 0; j < static_cast<std::size_t>(kMaxSkinJoints); ++j) {
    const glm::mat4 m = j < count ? item.joints[j] : glm::mat4(1.0f);
    // glm stores columns, so the transpose makes rows addressable. The fourth row of an affine
    // matrix is (0, 0, 0, 1) and is left out, giving three vectors per joint; joint 2 fills
    // entries 6 to 8.
    const glm::mat4 rows = glm::transpose(m);
    jointRows_[j * 3 + 0] = rows[0];
    jointRows_[j * 3 + 1] = rows[1];
    jointRows_[j * 3 + 2] = rows[2];
  }
  glUniform4fv(v.jointRows, kMaxSkinJoints * 3, glm::value_ptr(jointRows_[0]));
}

void MeshPass::draw(const MeshItem& item, bool opaque, GlState& gl, RenderStats& stats) {
  const GpuMesh& mesh = *item.mesh;
  const unsigned bits = variantOf(item);
  Variant& v = variants_[bits];
  gl.useProgram(v.program.id());
  // Must follow useProgram, because glUniform calls write to the program in use.
  if (v.cameraSerial != cameraSerial_) setCameraUniforms(v);
  if (bits & kTextured) gl.bindTexture(item.material.mainTexture->id());

  glUniformMatrix4fv(v.model, 1, GL_FALSE, glm::value_ptr(item.model));
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) scales normals by (0.5, 1, 1).
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  const glm::vec4 c = item.material.color;
  // Colour is multiplied by alpha here, so (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0,
  // 0.5).
  const glm::vec4 premultiplied(glm::vec3(c) * c.a, c.a);
  glUniform4fv(v.color, 1, glm::value_ptr(premultiplied));
  glUniform1f(v.opaque, opaque ? 1.0f : 0.0f);
  if (mesh.skinned()) setJoints(v, item);

  glBindVertexArray(mesh.vertexArray());
  glDrawElements(GL_TRIANGLES, mesh.indexCount(), mesh.indexType(), nullptr);
  stats.drawCalls += 1;
  stats.triangles += mesh.indexCount() / 3;
}

}  // namespace engine
