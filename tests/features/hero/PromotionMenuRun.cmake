# The running client opens the promotion menu after login and writes its snapshot: exit 0, the open
# line, no error of the drawing, and a PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --open PromotionMenu --fast --seconds 20
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "menu open: PromotionMenu")
    message(FATAL_ERROR "the promotion menu did not open:\n${out}")
endif()
if(out MATCHES "没有晋升等级" OR err MATCHES "没有晋升等级" OR err MATCHES "taskId = ")
    message(FATAL_ERROR "the promotion step was not drawn:\n${err}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
