# cmake -DCHUNKS=<cmake/TestChunks.cmake> -DLISTING=<fake_gtest_listing.sh> -DWORK=<dir> -P TestChunksTest.cmake
#
# The CTest groups of a listing: a suite larger than a group splits evenly, smaller suites share one
# up to the bound, an ALONE suite and parameterised and disabled tests as GoogleTest names them;
# a group costs what its listed parts took, at least its weight.
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/costs.txt" "# seconds\nBig#2 40\nSmall2 30\nSmall1 5\nSmall3x 99\nAlone 1\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DEXE=${LISTING} -DOUT=${WORK}/tests.cmake -DCHUNK=4
                        -DWORKDIR=${WORK} -DMEMORY=1 "-DPROPS=ENVIRONMENT|TZ=UTC" -DALONE=Alone
                        -DCOSTS=${WORK}/costs.txt -P ${CHUNKS}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "TestChunks.cmake exited with ${code}")
endif()
file(READ "${WORK}/tests.cmake" script)
file(STRINGS "${WORK}/tests.cmake" lines REGEX "^add_test")
set(got "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^add_test\\(\\[==\\[(.*)\\]==\\] \\[==\\[.*\\]==\\] \\[==\\[--gtest_filter=(.*)\\]==\\] --gtest.*$" "\\1 \\2" t "${line}")
  string(APPEND got "${t}\n")
endforeach()
set(want "Big#1 Big.A:Big.B:Big.C
Big#2 Big.D:Big.E
Alone Alone.A
Small1+Small2 Small1.A:Small2.A:Small2.B
Small3 Small3.A:Small3.B:Small3.C
Rows/Param Rows/Param.Case/0:Rows/Param.Case/1
")
if(NOT got STREQUAL want)
  message(FATAL_ERROR "groups:\n${got}\nwanted:\n${want}")
endif()
# A group of several tests weighs one more than one test, and every group runs shuffled.
string(REGEX MATCHALL "memory:[0-9]+" weights "${script}")
if(NOT weights STREQUAL "memory:2;memory:2;memory:1;memory:2;memory:2;memory:2")
  message(FATAL_ERROR "weights: ${weights}")
endif()
string(REGEX MATCHALL "COST [0-9]+" costs "${script}")
if(NOT costs STREQUAL "COST 2;COST 40;COST 1;COST 35;COST 2;COST 2")
  message(FATAL_ERROR "costs: ${costs}")
endif()
# The long groups (30 s or more) start first.
string(REGEX MATCHALL "COST [0-9]+( FIXTURES_SETUP ulmarch_long)?" long "${script}")
if(NOT long STREQUAL "COST 2;COST 40 FIXTURES_SETUP ulmarch_long;COST 1;COST 35 FIXTURES_SETUP ulmarch_long;COST 2;COST 2")
  message(FATAL_ERROR "long groups: ${long}")
endif()
string(REGEX MATCHALL "--gtest_shuffle --gtest_random_seed=17" shuffled "${script}")
list(LENGTH shuffled n)
if(NOT n EQUAL 6)
  message(FATAL_ERROR "${n} of 6 groups shuffled")
endif()
