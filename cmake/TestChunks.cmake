# cmake -DEXE=<test binary> -DOUT=<tests file> -DCHUNK=<n> -DWORKDIR=<dir> -DMEMORY=<n> -DPROPS=<a|b|...>
#       [-DALONE=<suite|suite|...>] [-DCOSTS=<tests/TestCosts.txt>]
#       -P TestChunks.cmake
#
# Lists a GoogleTest binary's tests and writes one CTest test per group of at most CHUNK tests of a
# suite ("Suite" when the suite fits one group, else "Suite#1", "Suite#2", ...), run in shuffled
# order; suites smaller than a group share one ("SuiteA+SuiteB"), except those in ALONE. A
# sanitizer process takes seconds to start, so one process per test spent most of a run starting
# processes.
# PROPS are the tests' properties, key and value in turn ("ENVIRONMENT|TZ=UTC"). MEMORY is what one
# test's process weighs (see ulmarch_test); a process running several tests holds what they leave
# (about half as much again under the sanitizers), so it weighs one more.
# COSTS lists the seconds long tests took (scripts/test-costs): a group costs the sum of what it
# runs ("Suite#2", or each suite of "SuiteA+SuiteB"), so CTest starts it early; one of 30 s or more
# starts among the first (FIXTURES_SETUP ulmarch_long).
cmake_minimum_required(VERSION 3.25)
set(SEED 17)
execute_process(COMMAND "${EXE}" --gtest_list_tests WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE listing
                RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests exited with ${code}:\n${err}")
endif()
string(REPLACE "|" ";" props "${PROPS}")
file(MAKE_DIRECTORY "${WORKDIR}/tmp")
string(REPLACE "|" ";" alone "${ALONE}")
set(costs "")
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" costs REGEX "^[^# ][^ ]* [0-9]+$")
endif()
set(script "")
set(suite "")
set(names "")
# Suites too small to fill a process share one: the pack's tests, its name the suites' names
# joined with "+".
set(pack_names "")
set(pack_suites "")

# One CTest test running the tests `part` (a list) in one process, named `test`.
function(add_group test part)
  list(JOIN part ":" filter)
  # The group's tests run shuffled, the seed printed ("Randomizing tests' orders with a seed of
  # N"): a test that needs another to have run first fails here rather than when a suite is
  # regrouped. The seed is fixed, so a run fails or passes the same on every machine; running a
  # binary with --gtest_shuffle and no seed tries a new order.
  string(APPEND script "add_test([==[${test}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==]"
                       " --gtest_shuffle --gtest_random_seed=${SEED})\n")
  list(LENGTH part held)
  if(held GREATER 1)
    math(EXPR weight "${MEMORY} + 1")
  else()
    set(weight ${MEMORY})
  endif()
  string(APPEND script "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]")
  # Heavier tests start the executable or hold more and run longest: they start first, not at the
  # end of the run when a gap of free memory at last fits them.
  set(cost 0)
  string(REPLACE "+" ";" ran "${test}")
  foreach(line IN LISTS costs)
    string(REPLACE " " ";" entry "${line}")
    list(GET entry 0 name)
    if(name IN_LIST ran)
      list(GET entry 1 seconds)
      math(EXPR cost "${cost} + ${seconds}")
    endif()
  endforeach()
  if(cost LESS weight)
    set(cost ${weight})
  endif()
  string(APPEND script " RESOURCE_GROUPS [==[memory:${weight}]==] COST ${cost}")
  # A long group is set-up of the fixture that tests/scripts' long_tests_first needs: CTest starts
  # set-ups (the deepest level) before the rest, so a long one that weighs more than a finished
  # test frees is not starved of memory slots to the end of the run.
  if(cost GREATER_EQUAL 30)
    string(APPEND script " FIXTURES_SETUP ulmarch_long")
  endif()
  foreach(p IN LISTS props)
    string(APPEND script " [==[${p}]==]")
  endforeach()
  # Temporary files too stay in the test's folder.
  string(APPEND script " ENVIRONMENT_MODIFICATION [==[TMPDIR=set:${WORKDIR}/tmp]==]")
  string(APPEND script ")\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

macro(flush_pack)
  if(pack_names)
    list(JOIN pack_suites "+" test)
    add_group("${test}" "${pack_names}")
  endif()
  set(pack_names "")
  set(pack_suites "")
endmacro()

macro(flush_suite)
  list(LENGTH names count)
  if(count EQUAL 0)
  elseif(count GREATER CHUNK OR suite IN_LIST alone)
    # Groups of even size: nine tests in groups of eight run as five and four. A suite that
    # must start in a fresh process (ALONE) runs on its own.
    math(EXPR groups "(${count} + ${CHUNK} - 1) / ${CHUNK}")
    math(EXPR size "(${count} + ${groups} - 1) / ${groups}")
    set(index 0)
    set(group 1)
    while(index LESS count)
      list(SUBLIST names ${index} ${size} part)
      if(groups EQUAL 1)
        add_group("${suite}" "${part}")
      else()
        add_group("${suite}#${group}" "${part}")
      endif()
      math(EXPR index "${index} + ${size}")
      math(EXPR group "${group} + 1")
    endwhile()
  else()
    list(LENGTH pack_names held)
    math(EXPR after "${held} + ${count}")
    if(after GREATER CHUNK)
      flush_pack()
    endif()
    list(APPEND pack_names ${names})
    list(APPEND pack_suites "${suite}")
  endif()
  set(names "")
endmacro()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A value-parameterised or typed test carries a "  # GetParam() = ..." comment.
  string(REGEX REPLACE " +#.*" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND names "${suite}.${name}")
    endif()
  endif()
endforeach()
flush_suite()
flush_pack()
file(WRITE "${OUT}" "${script}")
