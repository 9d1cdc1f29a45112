# Build conventions shared by every folder.
#
#   ulmarch_platform_library(<name> SOURCES ... [DEPS ...])
#       a platform layer: static library platform_<name>, never depends on the game.
#   ulmarch_game_folder(<name> SOURCES ... [DEPS ...])
#       a game folder: object library ulmarch_<name>, combined into ulmarch_core.
#       Its schemas (.proto below src/data/<area>/proto/) are found by ulmarch_schemas().
#   ulmarch_test(<name> SOURCES ... [DEPS ...])
#       one GoogleTest binary, its tests registered with CTest.
#   ulmarch_collect_marks(<prefix> <mark> <files>...)
#       the registration marks (a macro line such as ORVEX_CONFIG_TABLE(Name) or
#       ORVEX_SKILL(506, Skill506)) of generated registries.
#
# Include roots: src/ for all hand-written headers ("platform/engine/Scene.h",
# "framework/FlintLog.h"), the build's gen/ folder for generated schemas ("DataStructs/UserData.pb.h").

set(ULMARCH_SRC ${PROJECT_SOURCE_DIR}/src)
set(ULMARCH_GEN ${PROJECT_BINARY_DIR}/gen)
file(MAKE_DIRECTORY ${ULMARCH_GEN})

add_library(ulmarch_options INTERFACE)
target_include_directories(ulmarch_options INTERFACE ${ULMARCH_SRC} ${ULMARCH_GEN})
# Single precision in the source's order of evaluation: no contraction, no fast maths.
target_compile_options(ulmarch_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(ULMARCH_WERROR)
  target_compile_options(ulmarch_options INTERFACE -Werror)
endif()
if(ULMARCH_SANITIZE)
  target_compile_options(ulmarch_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(ulmarch_options INTERFACE -fsanitize=address,undefined)
endif()

# Every schema of every data folder compiles into one object library, ulmarch_schemas, built
# before any game folder, so a folder may include another folder's generated headers.
# A schema lives below its folder's proto/ root and is imported by its path from that root
# ("DataStructs/UserData.proto"); all roots are on the import path.
function(ulmarch_schemas)
  file(GLOB roots LIST_DIRECTORIES true ${ULMARCH_SRC}/data/*/proto)
  set(import_args)
  foreach(r ${roots})
    if(IS_DIRECTORY ${r})
      list(APPEND import_args -I ${r})
    endif()
  endforeach()
  set(srcs)
  foreach(r ${roots})
    # ".Proto" too: a few schema files keep that spelling, and protoc keeps it in the output name
    # ("Messages/LoginMsg.Proto.pb.h").
    file(GLOB_RECURSE protos CONFIGURE_DEPENDS ${r}/*.proto ${r}/*.Proto)
    list(SORT protos)
    foreach(abs ${protos})
      file(RELATIVE_PATH rel ${r} ${abs})
      string(REGEX REPLACE "\\.proto$" "" stem ${rel})
      set(cc ${ULMARCH_GEN}/${stem}.pb.cc)
      set(hh ${ULMARCH_GEN}/${stem}.pb.h)
      add_custom_command(
        OUTPUT ${cc} ${hh}
        COMMAND protobuf::protoc --cpp_out=${ULMARCH_GEN} ${import_args} ${abs}
        DEPENDS ${abs} protobuf::protoc
        COMMENT "protoc ${rel}"
        VERBATIM)
      list(APPEND srcs ${cc})
    endforeach()
  endforeach()
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(ulmarch_schemas OBJECT ${srcs})
  target_link_libraries(ulmarch_schemas PUBLIC ulmarch_options protobuf::libprotobuf)
  # Generated code is not ours to warn about.
  target_compile_options(ulmarch_schemas PRIVATE -w)
  set_property(GLOBAL APPEND PROPERTY ULMARCH_CORE_FOLDERS ulmarch_schemas)
endfunction()

macro(ulmarch_add_folders)
  foreach(pattern ${ARGN})
    file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    list(SORT lists)
    foreach(l ${lists})
      get_filename_component(d ${l} DIRECTORY)
      add_subdirectory(${d})
    endforeach()
  endforeach()
endmacro()

function(ulmarch_platform_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(platform_${name} STATIC ${A_SOURCES})
  target_link_libraries(platform_${name} PUBLIC ulmarch_options ${A_DEPS})
endfunction()

function(ulmarch_game_folder name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(ulmarch_${name} OBJECT ${A_SOURCES})
  target_link_libraries(ulmarch_${name} PUBLIC ulmarch_options protobuf::libprotobuf ${A_DEPS})
  add_dependencies(ulmarch_${name} ulmarch_schemas)
  set_property(GLOBAL APPEND PROPERTY ULMARCH_CORE_FOLDERS ulmarch_${name})
  set_property(GLOBAL APPEND PROPERTY ULMARCH_CORE_OBJECT_DIRS
               ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/ulmarch_${name}.dir)
endfunction()

# With ULMARCH_DROP_OBJECTS, deletes the object files under the given folders after <target> links.
function(ulmarch_drop_objects_after target)
  if(ULMARCH_DROP_OBJECTS)
    string(REPLACE ";" "|" dirs "${ARGN}")
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} "-DDIRS=${dirs}" -P ${PROJECT_SOURCE_DIR}/cmake/DropObjects.cmake
                       VERBATIM)
  endif()
endfunction()

# The files among the given ones that carry lines starting with <mark>(Name): sets <prefix>_INCLUDES
# (their #include lines, relative to src/) and <prefix>_NAMES (every Name, in file order). A mark
# may carry several comma-separated arguments (ORVEX_SKILL(506, Skill506)): its Name is then their
# text without blanks ("506,Skill506"). A marked file re-runs the scan when edited; callers glob
# their files so that a new one is found.
function(ulmarch_collect_marks prefix mark)
  set(headers ${ARGN})
  list(SORT headers)
  set(includes "")
  set(names "")
  foreach(h ${headers})
    file(STRINGS ${h} marks REGEX "^[ \t]*${mark}\\([A-Za-z0-9_, \t]+\\)")
    if(marks)
      file(RELATIVE_PATH rel ${ULMARCH_SRC} ${h})
      string(APPEND includes "#include \"${rel}\"\n")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${h})
      foreach(m ${marks})
        string(REGEX REPLACE "^[ \t]*${mark}\\(([A-Za-z0-9_, \t]+)\\).*" "\\1" name "${m}")
        string(REGEX REPLACE "[ \t]" "" name "${name}")
        list(APPEND names ${name})
      endforeach()
    endif()
  endforeach()
  set(${prefix}_INCLUDES "${includes}" PARENT_SCOPE)
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
endfunction()

# Every game folder's objects in one library (static, or shared with ULMARCH_SHARED_CORE); folders
# may call each other.
function(ulmarch_finish_core)
  get_property(folders GLOBAL PROPERTY ULMARCH_CORE_FOLDERS)
  set(objs)
  set(deps)
  foreach(f ${folders})
    list(APPEND objs $<TARGET_OBJECTS:${f}>)
    get_target_property(d ${f} LINK_LIBRARIES)
    if(d)
      list(APPEND deps ${d})
    endif()
  endforeach()
  if(objs)
    add_library(ulmarch_core ${ULMARCH_CORE_KIND} ${objs})
  else()
    add_library(ulmarch_core ${ULMARCH_CORE_KIND} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  foreach(f ${folders})
    add_dependencies(ulmarch_core ${f})
  endforeach()
  list(REMOVE_DUPLICATES deps)
  list(REMOVE_ITEM deps ${folders})
  target_link_libraries(ulmarch_core PUBLIC ulmarch_options protobuf::libprotobuf ${deps})
  get_property(object_dirs GLOBAL PROPERTY ULMARCH_CORE_OBJECT_DIRS)
  ulmarch_drop_objects_after(ulmarch_core ${object_dirs})
endfunction()

# What a test holds in memory, in gigabytes, as a CTest resource ("memory"): only a run given a
# resource spec (the sanitizer pass in .ci/run) counts it. Under the sanitizers every process that
# loads the core holds about a gigabyte of relocated sanitizer data, so a test process weighs 1, and
# one that also starts the client executable 2 or 3; unweighed, a parallel run outgrew the memory.
# A process running several tests of a suite weighs one more (cmake/TestChunks.cmake).
# Tests of one suite that share a process, at most this many (cmake/TestChunks.cmake).
set(ULMARCH_TEST_CHUNK 8 CACHE STRING "tests of a suite run in one process")
function(ulmarch_test name)
  cmake_parse_arguments(A "" "MEMORY" "SOURCES;DEPS" ${ARGN})
  if(NOT A_MEMORY)
    set(A_MEMORY 1)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ulmarch_options ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests find the checkout's files through this, never through __FILE__ (ccache may make it relative).
  target_compile_definitions(${name} PRIVATE ULMARCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # One CTest test per group of a suite's tests (cmake/TestChunks.cmake), listed once the binary links.
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${tests_file}
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${tests_file}
                             -DCHUNK=${ULMARCH_TEST_CHUNK} -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}
                             -DMEMORY=${A_MEMORY} "-DPROPS=ENVIRONMENT|TZ=UTC"
                             -P ${PROJECT_SOURCE_DIR}/cmake/TestChunks.cmake
                     VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS \"${tests_file}\")\n  include(\"${tests_file}\")\nelse()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  ulmarch_drop_objects_after(${name} ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir)
endfunction()

# A test that runs the client executable from a script weighs 2: the executable and the script.
function(ulmarch_run_test)
  cmake_parse_arguments(A "" "NAME" "" ${ARGN})
  add_test(${ARGN})
  set_tests_properties(${A_NAME} PROPERTIES RESOURCE_GROUPS "memory:2")
endfunction()
