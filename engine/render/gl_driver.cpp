/*
 * Detects the driver by substring search in GL's renderer string; a null string counts as no
 * match.
 */
#include "engine/render/gl_driver.h"

#include <string_view>

#include "engine/render/gl.h"

namespace engine {

bool shadesOnlyWhenFlushed() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name && std::string_view(name).find("llvmpipe") != std::string_view::npos;
}

}  // namespace engine
