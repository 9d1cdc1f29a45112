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
if(ULMARCH_UNITY)
  # A batch includes its sources like headers: their anonymous-namespace types would be flagged.
  # Inlining across a batch's files also wakes GCC 12's false uninitialised-use warnings on
  # optionals moved through a task (the file-by-file build keeps both warnings).
  target_compile_options(ulmarch_options INTERFACE -Wno-subobject-linkage -Wno-maybe-uninitialized)
endif()
if(ULMARCH_SANITIZE)
  target_compile_options(ulmarch_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  if(ULMARCH_SANITIZE_TRAP)
    # Every check stays; a failed one traps at its line (ASAN_OPTIONS=handle_sigill=1 prints the
    # stack) instead of calling the runtime with a record of what it checked. The records, one per
    # check site and each padded by the address sanitizer, were 700 MB of relocated data in the
    # core library, written in every test process, and a seventh of the pass's compile time.
    target_compile_options(ulmarch_options INTERFACE -fsanitize-undefined-trap-on-error)
  endif()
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
  elseif(ULMARCH_UNITY)
    ulmarch_schema_batches(srcs ${srcs})
  endif()
  add_library(ulmarch_schemas OBJECT ${srcs})
  target_link_libraries(ulmarch_schemas PUBLIC ulmarch_options protobuf::libprotobuf)
  # Generated code is not ours to warn about.
  target_compile_options(ulmarch_schemas PRIVATE -w)
  set_property(GLOBAL APPEND PROPERTY ULMARCH_CORE_FOLDERS ulmarch_schemas)
endfunction()

# Unity batches of generated schema sources: <out> is the sources to compile, the generated ones
# kept as header-only sources (protoc still runs for the target) beside batches of eight. Each
# schema source defines two file-static arrays of the same name, renamed per source around its
# include; the protobuf header that names them is read first, unrenamed.
function(ulmarch_schema_batches out)
  set(sources ${ARGN})
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  list(LENGTH sources count)
  set(result ${sources})
  set(index 0)
  set(batch 0)
  while(index LESS count)
    list(SUBLIST sources ${index} ${ULMARCH_UNITY_BATCH} part)
    set(text "// Generated by the build: a batch of schema sources; do not edit.\n")
    foreach(h generated_message_reflection.h descriptor.h extension_set.h reflection_ops.h
              wire_format.h wire_format_lite.h io/coded_stream.h)
      string(APPEND text "#include <google/protobuf/${h}>\n")
    endforeach()
    set(n 0)
    foreach(cc ${part})
      file(RELATIVE_PATH rel ${ULMARCH_GEN} ${cc})
      string(APPEND text "#define schemas ulmarch_schemas_${n}\n"
                         "#define file_default_instances ulmarch_file_default_instances_${n}\n"
                         "#include \"${rel}\"\n#undef schemas\n#undef file_default_instances\n")
      math(EXPR n "${n} + 1")
    endforeach()
    set(unity ${ULMARCH_GEN}/unity/schemas_${batch}.cc)
    file(CONFIGURE OUTPUT ${unity} CONTENT "${text}" @ONLY)
    set_source_files_properties(${unity} PROPERTIES OBJECT_DEPENDS "${part}")
    list(APPEND result ${unity})
    math(EXPR index "${index} + ${ULMARCH_UNITY_BATCH}")
    math(EXPR batch "${batch} + 1")
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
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
# Tests that share a process, at most this many (cmake/TestChunks.cmake): a larger suite is split,
# smaller ones share; a target of long tests takes a smaller CHUNK, so they spread over the cores.
# ALONE names suites that must start in a process of their own.
set(ULMARCH_TEST_CHUNK 16 CACHE STRING "tests that share a process, at most")
function(ulmarch_test name)
  cmake_parse_arguments(A "" "MEMORY;CHUNK" "SOURCES;DEPS;ALONE" ${ARGN})
  if(NOT A_MEMORY)
    set(A_MEMORY 1)
  endif()
  if(NOT A_CHUNK)
    set(A_CHUNK ${ULMARCH_TEST_CHUNK})
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ulmarch_options ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests find the checkout's files through TestSupport::SourceDir(), never through __FILE__
  # (ccache may make it relative).
  target_link_libraries(${name} PRIVATE checkout_paths)
  # Test code itself at -O1 in the optimised build: it compiles 15 % faster and runs little of the
  # time (the core it drives keeps -O2); it comes after the configuration's flags, so it wins.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  # One CTest test per group of a suite's tests (cmake/TestChunks.cmake), listed once the binary links.
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  list(JOIN A_ALONE "|" alone)
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${tests_file}
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${tests_file}
                             -DCHUNK=${A_CHUNK} -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}
                             -DMEMORY=${A_MEMORY} "-DPROPS=ENVIRONMENT|TZ=UTC" "-DALONE=${alone}"
                             -DCOSTS=${ULMARCH_TEST_COSTS}
                             -P ${PROJECT_SOURCE_DIR}/cmake/TestChunks.cmake
                     VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS \"${tests_file}\")\n  include(\"${tests_file}\")\nelse()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  ulmarch_drop_objects_after(${name} ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir)
endfunction()

# What each long test took in the sanitizer pass, in seconds (scripts/test-costs writes it): CTest
# starts the costliest first, and a fresh build has no timings of its own, so without these the long
# end-to-end tests started wherever they were declared and held the run's tail.
set(ULMARCH_TEST_COSTS ${PROJECT_SOURCE_DIR}/tests/TestCosts.txt)

# A test that runs the client executable from a script weighs 2: the executable and the script.
function(ulmarch_run_test)
  cmake_parse_arguments(A "" "NAME" "" ${ARGN})
  add_test(${ARGN})
  # Long too: started early (COST), as are the heavier test groups (cmake/TestChunks.cmake).
  set(cost 3)
  file(STRINGS ${ULMARCH_TEST_COSTS} listed REGEX "^[^#]")
  foreach(line IN LISTS listed)
    if(line MATCHES "^([^ ]+) ([0-9]+)$")
      if("${CMAKE_MATCH_1}" STREQUAL "${A_NAME}" AND CMAKE_MATCH_2 GREATER cost)
        set(cost ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  set_tests_properties(${A_NAME} PROPERTIES RESOURCE_GROUPS "memory:2" COST ${cost})
  # What the executables it starts write to a temporary folder stays in the build tree.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tmp)
  set_tests_properties(${A_NAME} PROPERTIES
                       ENVIRONMENT_MODIFICATION "TMPDIR=set:${CMAKE_CURRENT_BINARY_DIR}/tmp")
  if(cost GREATER_EQUAL 30)
    # Among the first to start (see cmake/TestChunks.cmake).
    set_tests_properties(${A_NAME} PROPERTIES FIXTURES_SETUP ulmarch_long)
  endif()
endfunction()

# With ULMARCH_UNITY, every target's hand-written sources compile in batches (cmake/unity_groups.py
# picks them: files that name the same thing at namespace scope never share a batch, so no source
# needs renaming for it; a file that opens a namespace with a using-directive compiles alone).
# Generated sources, schemas among them, and a source with flags of its own compile one by one.
# The batch files are ours, not CMake's unity build: they include their sources by paths relative
# to themselves, so a build in another checkout compiles the same text and hits the compiler
# cache (CMake writes absolute paths). Called once, after every target is defined.
function(ulmarch_unity_finish)
  if(NOT ULMARCH_UNITY)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(targets)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(t DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(sub DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND targets ${t})
    list(APPEND dirs ${sub})
  endwhile()
  set(manifest "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    foreach(s ${srcs})
      if(s MATCHES "^\\$<" OR NOT s MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      if(abs MATCHES "^${ULMARCH_GEN}/" OR abs MATCHES "/cmake/empty\\.cpp$")
        continue()
      endif()
      set(own_flags FALSE)
      foreach(prop SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
                   INCLUDE_DIRECTORIES)
        get_source_file_property(value ${abs} TARGET_DIRECTORY ${t} ${prop})
        if(value)
          set(own_flags TRUE)
        endif()
      endforeach()
      if(own_flags)
        continue()
      endif()
      string(APPEND manifest "${t}\t${abs}\n")
    endforeach()
  endforeach()
  set(manifest_file ${PROJECT_BINARY_DIR}/unity/manifest.txt)
  set(groups_file ${PROJECT_BINARY_DIR}/unity/groups.cmake)
  file(WRITE ${manifest_file} "${manifest}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py
                          ${groups_file} ${ULMARCH_UNITY_BATCH} ${manifest_file}
                          ${PROJECT_BINARY_DIR}/unity
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake/unity_groups.py failed (${code})")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py)
  include(${groups_file})
endfunction()
