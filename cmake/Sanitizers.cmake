# PLUGINS_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, float-to-int overflow included (it is not part of
# "undefined"), and makes every report fatal so a test fails on it.
#
# With clang the sanitizer runtime is linked statically into executables only,
# so the modules (linked with --no-undefined and loaded at run time) need the
# shared runtime instead; its folder goes into every rpath.
#
# PLUGINS_FUZZ (clang only) instruments everything for coverage as well, so the
# same build serves the sanitized tests and the libFuzzer harnesses in fuzz/
# (PLUGINS_FUZZER_DRIVER is libFuzzer's archive, with its main).
option(PLUGINS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PLUGINS_FUZZ "Also build the libFuzzer harnesses (clang)" OFF)

if(NOT PLUGINS_SANITIZE)
  return()
endif()

set(_checks address,undefined,float-cast-overflow)
add_compile_options(-fno-omit-frame-pointer -fsanitize=${_checks} -fno-sanitize-recover=all)
add_link_options(-fsanitize=${_checks})

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                  OUTPUT_VARIABLE _runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_runtime_dir "${_runtime}" DIRECTORY)
  add_link_options(-shared-libsan "LINKER:-rpath,${_runtime_dir}")
  # libFuzzer's driver is linked as its archive after the objects rather than
  # by -fsanitize=fuzzer, which would put libstdc++ ahead of the shared
  # sanitizer runtime, and that runtime must be the first library loaded.
  # The harnesses want speed, so the fuzz build is optimised a little; the
  # tests alone run fast enough unoptimised, which builds far faster.
  if(PLUGINS_FUZZ)
    add_compile_options(-O1 -fsanitize=fuzzer-no-link)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-x86_64.a
                    OUTPUT_VARIABLE PLUGINS_FUZZER_DRIVER OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
elseif(PLUGINS_FUZZ)
  message(FATAL_ERROR "PLUGINS_FUZZ needs clang")
endif()
