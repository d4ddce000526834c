/*
 * Draws meshes with one shader program per combination of skinning, lighting, texture and vertex
 * colours. init() starts the programs and finish() completes them and looks up their uniforms, so
 * both come before any drawing. After that, beginCamera() sets the camera and light for the draw()
 * calls that follow, and each draw() picks a variant from the mesh and material. Unskinned items
 * go out as one instanced call through a shared buffer; skinned ones are drawn one at a time,
 * because their joint matrices are uniforms.
 */
#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_layout.h"

namespace engine {

// Deleting the buffer needs the GL context to be current still.
MeshPass::~MeshPass() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::init() {
  glGenBuffers(1, &instanceBuffer_);
  // Each value of `bits` is one combination of flags and also the variant's index, which is how
  // draw() finds it. Lit plus textured, for example, defines LIT and TEXTURED and is named "mesh
  // lit textured".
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
    variants_[bits].program = ShaderProgram::start(name, defines + shaders::kMeshShared,
                                                   shaders::kMeshVertex, shaders::kMeshFragment);
  }
}

Expected<bool> MeshPass::finish() {
  for (Variant& v : variants_) {
    // The first program that fails ends the loop, leaving the later variants without uniform
    // locations, so nothing may be drawn after an error.
    if (auto built = v.program.finish(); !built) return built;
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

unsigned MeshPass::variantOf(const GpuMesh& mesh, const Material& material) {
  unsigned bits = 0;
  if (mesh.skinned()) bits |= kSkinned;
  if (!material.unlit) bits |= kLit;
  // draw() dereferences mainTexture whenever kTextured is set, so the bit must imply a texture
  // that exists and is valid.
  if (material.mainTexture && material.mainTexture->valid()) bits |= kTextured;
  if (mesh.hasVertexColors()) bits |= kVertexColors;
  return bits;
}

void MeshPass::beginCamera(const CameraContext& camera, const Lighting& light) {
  // Only the address is kept, so the camera must outlive the draws that use it; the light is
  // copied.
  camera_ = &camera;
  light_ = light;
  // Makes the serial held by each variant stale, so each uploads the new camera the next time it
  // is used.
  ++cameraSerial_;
}

// Uniform values belong to a program, so every variant needs its own upload. The variant's program
// must already be in use, since glUniform calls act on the current one.
void MeshPass::setCameraUniforms(Variant& v) {
  const CameraContext& c = *camera_;
  glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(c.viewProjection));
  const float length = glm::length(light_.direction);
  // The light's direction is the way it travels, so it is negated: (0, -2, 0) becomes (0, 1, 0). A
  // direction of almost no length would divide by zero and is replaced by light from straight
  // above.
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
  // Unit 0 is the one GlState binds textures to.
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
    // All 64 slots are rewritten for each item, so no matrix from the previous item lingers in
    // jointRows_.
    const glm::mat4 m = j < count ? item.joints[j] : glm::mat4(1.0f);
    // glm indexes by column, so transposing makes rows[n] the matrix's row n, with the translation
    // in w. The fourth row is not sent, which holds only for affine matrices, where it is 0, 0, 0,
    // 1. Joint 5 fills entries 15 to 17.
    const glm::mat4 rows = glm::transpose(m);
    jointRows_[j * 3 + 0] = rows[0];
    jointRows_[j * 3 + 1] = rows[1];
    jointRows_[j * 3 + 2] = rows[2];
  }
  glUniform4fv(v.jointRows, kMaxSkinJoints * 3, glm::value_ptr(jointRows_[0]));
}

// The variant, texture and colour come from the first item alone, so the caller must group items
// that share this mesh and an equivalent material.
void MeshPass::draw(const GpuMesh& mesh, std::span<const MeshItem* const> items, bool opaque,
                    GlState& gl, RenderStats& stats) {
  if (items.empty()) return;
  const MeshItem& first = *items.front();
  const unsigned bits = variantOf(mesh, first.material);
  Variant& v = variants_[bits];
  gl.useProgram(v.program.id());
  // Has to follow useProgram(), and runs once per variant and camera however many draws there are.
  if (v.cameraSerial != cameraSerial_) setCameraUniforms(v);
  if (bits & kTextured) gl.bindTexture(first.material.mainTexture->id());

  const glm::vec4 c = first.material.color;
  // Colour is multiplied by alpha up front: (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0,
  // 0.5).
  const glm::vec4 premultiplied(glm::vec3(c) * c.a, c.a);
  glUniform4fv(v.color, 1, glm::value_ptr(premultiplied));
  glUniform1f(v.opaque, opaque ? 1.0f : 0.0f);
  glBindVertexArray(mesh.vertexArray());
  if (!mesh.skinned()) {
    drawInstances(mesh, items, stats);
    return;
  }
  for (const MeshItem* item : items) {
    glUniformMatrix4fv(v.model, 1, GL_FALSE, glm::value_ptr(item->model));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
    // of (2, 1, 1) scales normals by (0.5, 1, 1).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item->model));
    glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    setJoints(v, *item);
    glDrawElements(GL_TRIANGLES, mesh.indexCount(), mesh.indexType(), nullptr);
    stats.drawCalls += 1;
    stats.triangles += mesh.indexCount() / 3;
  }
}

// Relies on draw() having bound the mesh's vertex array, which records the attribute setup made
// here.
void MeshPass::drawInstances(const GpuMesh& mesh, std::span<const MeshItem* const> items,
                             RenderStats& stats) {
  instances_.clear();
  for (const MeshItem* item : items) {
    instances_.push_back({item->model, glm::inverseTranspose(glm::mat3(item->model))});
  }
  // Must be bound before the attribute pointers are set, since glVertexAttribPointer captures the
  // buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
  // The mesh's vertex array takes the placements from this buffer, one per instance.
  const auto column = [](unsigned location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute takes one location per column: four vec4 for the model, three vec3 for the
  // normals.
  for (unsigned i = 0; i < 4; ++i) {
    column(kAttribInstanceModel + i, 4, offsetof(Instance, model) + i * sizeof(glm::vec4));
  }
  for (unsigned i = 0; i < 3; ++i) {
    column(kAttribInstanceNormal + i, 3, offsetof(Instance, normalMatrix) + i * sizeof(glm::vec3));
  }
  const auto count = static_cast<GLsizei>(instances_.size());
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), mesh.indexType(), nullptr, count);
  stats.drawCalls += 1;
  // A mesh of 36 indices drawn 10 times adds 120 triangles but a single draw call.
  stats.triangles += mesh.indexCount() / 3 * count;
}

}  // namespace engine
