# The running client opens the promotion menu after login and writes its snapshot: exit 0, the open
# line, no error of the drawing, a PNG file, and the first step's condition shown unmet for a new
# character (the hero's level, 1 of 15).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../app/RunTail.cmake)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --open PromotionMenu --fast --seconds 20
                        --snapshot "${SNAPSHOT}" --ui-text "${DATA}-texts.txt" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    ulmarch_run_tail("${out}" tail)
    message(FATAL_ERROR "the run exited with ${code}:\n${tail}\n${err}")
endif()
if(NOT out MATCHES "menu open: PromotionMenu")
    message(FATAL_ERROR "the promotion menu did not open:\n${out}")
endif()
if(out MATCHES "没有晋升等级" OR err MATCHES "没有晋升等级" OR err MATCHES "taskId = ")
    message(FATAL_ERROR "the promotion step was not drawn:\n${err}")
endif()
file(READ "${DATA}-texts.txt" texts)
file(REMOVE "${DATA}-texts.txt")
if(NOT texts MATCHES "ConditionGrid/1000/desc\t英雄达到15级\t"
   OR NOT texts MATCHES "ConditionGrid/1000/progress/txt\t1/15\t")
    message(FATAL_ERROR "the promotion menu shows no unmet level condition:\n${texts}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
