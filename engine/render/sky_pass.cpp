/*
 * Draws the sky as a grid over the screen, in a procedural and a panorama variant that share one
 * vertex and one index buffer. init() starts both programs and uploads the corners, and finish()
 * must succeed before draw(), since it looks up the uniforms. draw() turns camera, light and sky
 * settings into those uniforms, then has selectCells() pick the cells worth drawing. The cloud
 * noise is computed on the CPU at the first draw without a panorama.
 */
#include "engine/render/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/shaders.h"
#include "engine/render/vertex_layout.h"

namespace engine {

namespace {

// Value noise on a lattice that wraps every `period` cells, so the texture tiles.
float latticeValue(int x, int y, int period, std::uint32_t seed) {
  // The second remainder handles negatives: with period 4, -1 becomes 3, and 4 becomes 0.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Blends the four lattice values around the point. The smoothed weights are flat at the lattice
// lines, which hides creases: a quarter of the way across, the weight is 0.156. Just below u = 1
// the right-hand neighbour wraps to column 0, so the edges meet.
float tilingNoise(float u, float v, int period, std::uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top =
      glm::mix(latticeValue(x0, y0, period, seed), latticeValue(x0 + 1, y0, period, seed), sx);
  const float bottom = glm::mix(latticeValue(x0, y0 + 1, period, seed),
                                latticeValue(x0 + 1, y0 + 1, period, seed), sx);
  return glm::mix(top, bottom, sy);
}

// Six octaves of tiling noise, grey.
Texture makeCloudTexture() {
  constexpr int size = 256;
  std::vector<std::uint8_t> pixels(size * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size,
                  v = (static_cast<float>(y) + 0.5f) / size;
      for (int layer = 0; layer < 2; ++layer) {
        float value = 0.0f, amplitude = 0.5f, total = 0.0f;
        // The periods are 4, 8, 16, 32 and 64, all whole numbers of cells, so each octave tiles.
        // The amplitudes sum to 0.96875, which dividing by total evens out.
        for (int octave = 0, period = 4; octave < 5; ++octave, period *= 2) {
          value +=
              amplitude * tilingNoise(u, v, period, static_cast<std::uint32_t>(layer * 7 + octave));
          total += amplitude;
          amplitude *= 0.5f;
        }
        // Sums of octaves crowd around one half; stretch them to use the whole range.
        const float stretched = std::clamp((value / total - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f);
        pixels[static_cast<std::size_t>((y * size + x) * 4 + layer)] =
            static_cast<std::uint8_t>(std::lround(stretched * 255.0f));
      }
    }
  }
  return Texture::fromRgba(pixels.data(), size, size);
}

}  // namespace

// Column 0 and row 0 are the left and bottom screen edges. init() and selectCells() both use this,
// so the corners tested are the corners drawn.
glm::vec2 SkyPass::cornerAt(int column, int row) {
  return glm::vec2(static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows) * 2.0f -
         1.0f;
}

SkyPass::~SkyPass() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void SkyPass::init() {
  for (bool panorama : {false, true}) {
    (panorama ? panorama_ : procedural_).program = ShaderProgram::start(
        panorama ? "sky panorama" : "sky", panorama ? "#define PANORAMA\n" : "",
        shaders::kSkyVertex, shaders::kSkyFragment);
  }

  std::vector<glm::vec2> corners;
  for (int r = 0; r <= kRows; ++r) {
    for (int c = 0; c <= kColumns; ++c) corners.push_back(cornerAt(c, r));
  }
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)),
               corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // The element buffer binding belongs to the vertex array, so the array is unbound while still
  // holding it. The buffer has no data until selectCells() fills it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Expected<bool> SkyPass::finish() {
  for (bool panorama : {false, true}) {
    Variant& v = panorama ? panorama_ : procedural_;
    if (auto built = v.program.finish(); !built) return built;
    const ShaderProgram& p = v.program;
    // A name the variant lacks, such as uTopColor with PANORAMA, gives -1, which GL ignores, so
    // draw() can set the same list for both.
    v.forward = p.uniform("uForward");
    v.right = p.uniform("uRight");
    v.up = p.uniform("uUp");
    v.topColor = p.uniform("uTopColor");
    v.horizonColor = p.uniform("uHorizonColor");
    v.sunDirection = p.uniform("uSunDirection");
    v.sunColor = p.uniform("uSunColor");
    v.fogColor = p.uniform("uFogColor");
    v.sky = p.uniform("uSky");
    v.sunScreen = p.uniform("uSunScreen");
    v.texture = p.uniform(panorama ? "uPanorama" : "uClouds");
  }
  return true;
}

void SkyPass::draw(const CameraContext& camera, const RenderFrame& frame, unsigned panorama,
                   GlState& gl, RenderStats& stats) {
  // Made for the first sky drawn: the screens before it, the first among them, need none.
  if (!panorama && !clouds_.valid()) {
    clouds_ = makeCloudTexture();
    gl.texture = 0;  // making it left unit 0 unbound
  }
  const Variant& v = panorama ? panorama_ : procedural_;
  gl.useProgram(v.program.id());
  // Orthographic cameras have no view rays of their own; give them a 60 degree lens so the
  // sky still shows its gradient.
  const float fov =
      camera.orthographic ? glm::radians(60.0f) : 2.0f * std::atan(1.0f / camera.projection[1][1]);
  // Half the view's height at distance 1, about 0.577 for 60 degrees. With right and up scaled by
  // it, forward + right * x + up * y reaches the screen edges at x and y of -1 and 1.
  const float halfHeight = std::tan(fov * 0.5f);
  const glm::vec3 right = camera.right * halfHeight * camera.aspect;
  const glm::vec3 up = camera.up * halfHeight;
  glUniform3fv(v.forward, 1, glm::value_ptr(camera.forward));
  glUniform3fv(v.right, 1, glm::value_ptr(right));
  glUniform3fv(v.up, 1, glm::value_ptr(up));
  glUniform3fv(v.topColor, 1, glm::value_ptr(frame.sky.topColor));
  glUniform3fv(v.horizonColor, 1, glm::value_ptr(frame.sky.horizonColor));
  // The light's direction is the way it travels, so the sun lies opposite; a direction too short
  // to normalise puts it straight overhead.
  const float length = glm::length(frame.light.direction);
  const glm::vec3 sunDirection =
      length > 1e-6f ? -frame.light.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(v.sunDirection, 1, glm::value_ptr(sunDirection));
  glUniform3fv(v.sunColor, 1, glm::value_ptr(frame.light.color));
  glUniform3fv(v.fogColor, 1, glm::value_ptr(camera.fog.color));
  // Where the sun's disc falls on the screen: its clip-space centre and the scale from clip
  // units to disc radii (an angular radius of 1.6 degrees).
  const float ahead = glm::dot(sunDirection, camera.forward);
  // A sun behind the camera or almost square to the view would make the division by ahead flip or
  // blow up the centre. sunScreen then stays zero, which puts every pixel at the disc's centre, so
  // it is the zero in sky.z that hides the sun.
  const bool sunShown = frame.sky.sun && ahead > 0.05f;
  glm::vec4 sunScreen(0.0f, 0.0f, 0.0f, 0.0f);
  if (sunShown) {
    const glm::vec2 centre(glm::dot(sunDirection, right) / glm::dot(right, right),
                           glm::dot(sunDirection, up) / glm::dot(up, up));
    // At 60 degrees this is about 0.048, a scale of 20.7 vertically; the horizontal scale is
    // multiplied by the aspect to keep the disc round.
    const float radius = std::tan(glm::radians(1.6f)) / halfHeight;  // clip units, vertically
    sunScreen = glm::vec4(centre / ahead, camera.aspect / radius, 1.0f / radius);
  }
  glUniform4fv(v.sunScreen, 1, glm::value_ptr(sunScreen));
  // Reducing the time before the cast keeps its fraction, which a float loses at large values. At
  // the wrap the cloud drift is 300 and 100 whole tiles, so a repeating texture shows no jump.
  const glm::vec4 sky(glm::clamp(frame.sky.cloudCover, 0.0f, 1.0f),
                      static_cast<float>(std::fmod(frame.time, 100000.0)), sunShown ? 1.0f : 0.0f,
                      camera.fog.enabled ? 1.0f : 0.0f);
  glUniform4fv(v.sky, 1, glm::value_ptr(sky));
  glUniform1i(v.texture, 0);
  gl.bindTexture(panorama ? panorama : clouds_.id());

  glBindVertexArray(vertexArray_);
  // Needs the vertex array bound, because the upload goes to the element buffer it holds.
  selectCells(camera.forward.y, right.y, up.y, camera.fog.enabled);
  if (cells_.empty()) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cells_.size()), GL_UNSIGNED_SHORT, nullptr);
  stats.drawCalls += 1;
  stats.triangles += static_cast<int>(cells_.size()) / 3;
}

void SkyPass::selectCells(float forwardY, float rightY, float upY, bool fog) {
  // A view ray's height grows linearly across the grid, so a cell whose corners all look level
  // or down looks no higher anywhere inside.
  const auto above = [&](int column, int row) {
    const glm::vec2 corner = cornerAt(column, row);
    return forwardY + rightY * corner.x + upY * corner.y > 0.0f;
  };
  selected_.clear();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // With fog on, the shader gives plain fog colour from the horizon down, so these cells are
      // skipped and keep what the target already holds. A level, unrolled camera loses the cells
      // in the lower half of the screen; without fog all cells are drawn.
      if (fog && !above(c, r) && !above(c + 1, r) && !above(c, r + 1) && !above(c + 1, r + 1)) {
        continue;
      }
      // Indices of 16 bits limit the grid to 65536 corners.
      const auto i0 = static_cast<std::uint16_t>(r * (kColumns + 1) + c);
      const auto i2 = static_cast<std::uint16_t>(i0 + kColumns + 1);
      selected_.insert(selected_.end(),
                       {i0, static_cast<std::uint16_t>(i0 + 1), i2, i2,
                        static_cast<std::uint16_t>(i0 + 1), static_cast<std::uint16_t>(i2 + 1)});
    }
  }
  // The buffer keeps its data between draws, so the same cells need no new upload.
  if (selected_ == cells_) return;
  cells_ = selected_;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(cells_.size() * sizeof(std::uint16_t)), cells_.data(),
               GL_DYNAMIC_DRAW);
}

}  // namespace engine
