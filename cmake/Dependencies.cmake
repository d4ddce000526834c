# Libraries come from Debian's packages. On the web the header-only ones are read from
# /usr/include after Emscripten's own headers, and GL, OpenAL and html5 come with Emscripten.
add_library(hr_deps INTERFACE)
if(HR_WEB)
  target_compile_options(hr_deps INTERFACE "SHELL:-idirafter /usr/include"
                                           "SHELL:-idirafter /usr/include/stb")
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(glm REQUIRED)
  find_package(glfw3 3.3 REQUIRED)
  find_package(OpenAL REQUIRED)
  find_package(Threads REQUIRED)
  target_link_libraries(hr_deps INTERFACE nlohmann_json::nlohmann_json glm::glm glfw
                                          ${OPENAL_LIBRARY} GLESv2 EGL Threads::Threads)
  target_include_directories(hr_deps SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR} /usr/include/stb)
endif()
