# One function per kind of deliverable, so that a module's CMakeLists is a few
# lines. Beside each module's CMakeLists:
#   resources/<name>.rc   its dialogs, string tables and bitmaps (optional)
#   <name>.def            its exports in ordinal order (3D host modules, LW modules)
#
#   dll_module(<name> EXT <ext> SOURCES ... [FRAMES ...] [LIBS ...])
#   host3d_module(<name> EXT dlo|dlu|dlm|flt|bmi SOURCES ... [FRAMES ...] [LIBS ...])
#   lw_module(<name> SOURCES ... [FRAMES ...] [LIBS ...])
#   win_program(<name> SOURCES ... [FRAMES ...] [LIBS ...])
#   frame_library(<name> SOURCES ... [LIBS ...])     a shared frame, linked whole into each user
#   native_test(<name> SOURCES ... [LIBS ...] [MODULES ...])   GoogleTest, native build only
#
# FRAMES are static frame libraries linked whole (their DllMain and exports are
# not referenced by the module's own code); every module gets its own copy of
# their statics, as each Windows DLL does.

if(PLUGINS_WIN32)
  find_program(PLUGINS_OBJDUMP NAMES i686-w64-mingw32-objdump REQUIRED)
else()
  find_program(PLUGINS_WINDRES NAMES i686-w64-mingw32-windres windres REQUIRED)
endif()

# Natively the .rc is compiled by the same windres into a binary .res whose
# bytes are linked into the module; the Win32 stand-in finds them by the
# symbols module_resources and module_resources_size.
function(_embed_resources target rc)
  get_filename_component(rcdir "${rc}" DIRECTORY)
  set(res "${CMAKE_CURRENT_BINARY_DIR}/${target}.res")
  set(src "${CMAKE_CURRENT_BINARY_DIR}/${target}_res.cpp")
  file(GLOB deps CONFIGURE_DEPENDS "${rcdir}/*")
  add_custom_command(OUTPUT "${res}"
    COMMAND ${PLUGINS_WINDRES} -O res -I "${rcdir}" -i "${rc}" -o "${res}"
    DEPENDS ${deps}
    COMMENT "Compiling resources of ${target}")
  add_custom_command(OUTPUT "${src}"
    COMMAND ${CMAKE_COMMAND} -DIN=${res} -DOUT=${src} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS "${res}" ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
  target_sources(${target} PRIVATE "${src}")
endfunction()

function(_add_resources target)
  set(rc "${CMAKE_CURRENT_SOURCE_DIR}/resources/${target}.rc")
  if(NOT EXISTS "${rc}")
    return()
  endif()
  if(PLUGINS_WIN32)
    target_sources(${target} PRIVATE "${rc}")
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/resources")
  else()
    _embed_resources(${target} "${rc}")
  endif()
endfunction()

function(_link_frames target)
  foreach(frame IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${frame}>")
  endforeach()
endfunction()

# The static checks of an i386 deliverable: PE32 i386, and for a DLL exactly
# the exports of its .def file, by name, in ordinal order.
function(_add_pe_check target kind)
  if(NOT PLUGINS_WIN32)
    return()
  endif()
  set(def "${CMAKE_CURRENT_SOURCE_DIR}/${target}.def")
  add_test(NAME pe_${target}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${PLUGINS_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
            -DKIND=${kind} -DDEF=${def} -P ${PROJECT_SOURCE_DIR}/cmake/CheckPe.cmake)
endfunction()

function(dll_module target)
  cmake_parse_arguments(M "" "EXT" "SOURCES;FRAMES;LIBS" ${ARGN})
  set(suffix ${M_EXT})
  add_library(${target} MODULE ${M_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".${suffix}"
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  _link_frames(${target} ${M_FRAMES})
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  _add_resources(${target})
  if(PLUGINS_WIN32)
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${target}.def")
  else()
    set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN" LINK_FLAGS "-Wl,--no-undefined")
  endif()
  _add_pe_check(${target} dll)
endfunction()

function(host3d_module target)
  cmake_parse_arguments(M "" "EXT" "" ${ARGN})
  dll_module(${target} EXT ${M_EXT} ${M_UNPARSED_ARGUMENTS} LIBS host3dcore)
endfunction()

function(lw_module target)
  dll_module(${target} EXT p ${ARGN})
endfunction()

function(win_program target)
  cmake_parse_arguments(M "" "" "SOURCES;FRAMES;LIBS" ${ARGN})
  if(PLUGINS_WIN32)
    add_executable(${target} WIN32 ${M_SOURCES})
  else()
    # The stand-in's entry calls the program's WinMain.
    add_executable(${target} ${M_SOURCES})
    target_link_libraries(${target} PRIVATE win32main)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN" ENABLE_EXPORTS ON)
  endif()
  _link_frames(${target} ${M_FRAMES})
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  _add_resources(${target})
  _add_pe_check(${target} exe)
endfunction()

function(frame_library target)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${M_SOURCES})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${M_LIBS})
endfunction()

function(native_test target)
  if(PLUGINS_WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;MODULES" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE testmain ${T_LIBS})
  target_compile_definitions(${target} PRIVATE
    MODULE_DIR="${CMAKE_BINARY_DIR}/bin" SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN")
  if(T_MODULES)
    add_dependencies(${target} ${T_MODULES})
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/bin" DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in name order, so a
# new module or stand-in area needs no line in its parent.
function(add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt")
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
