# One place for compiler flags shared by every target of ours.
add_library(hr_flags INTERFACE)
target_compile_options(hr_flags INTERFACE -Wall -Wextra)
# GCC 12 at -O2 sees an overlap in std::string's operator+ that cannot happen (its bug 105651):
# a false alarm in every optimised build, nothing of ours to mend.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(hr_flags INTERFACE -Wno-restrict)
endif()
if(HR_WERROR)
  target_compile_options(hr_flags INTERFACE -Werror)
endif()
if(HR_SANITIZE)
  target_compile_options(hr_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
  target_link_options(hr_flags INTERFACE -fsanitize=address,undefined)
endif()
# Coverage for libFuzzer in every library of ours; the fuzz targets add the fuzzer's main.
option(HR_FUZZ "Instrument for libFuzzer (clang only) and build tests/fuzz" OFF)
if(HR_FUZZ)
  target_compile_options(hr_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(HR_WEB)
  # Native wasm exceptions: the checked-reference rule throws and catches at the engine boundary.
  target_compile_options(hr_flags INTERFACE -fwasm-exceptions)
  target_link_options(hr_flags INTERFACE -fwasm-exceptions)
  # This toolchain's libc++ has only <experimental/coroutine> (coroutine_compat.h), which clang
  # flags at every coroutine; there is nothing else to use.
  target_compile_options(hr_flags INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
