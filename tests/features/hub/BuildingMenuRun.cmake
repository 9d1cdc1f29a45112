# The running client presses the library in the town after login and writes its snapshot: exit 0,
# the press line, the building page opened (not the menu framework's "not found") with its function
# page, and a PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --press MainMenu/btnLibrary --fast --seconds 20
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "pressed: MainMenu/btnLibrary")
    message(FATAL_ERROR "the library was not pressed:\n${out}")
endif()
if(out MATCHES "未找到: BuildingUpgradeMenu")
    message(FATAL_ERROR "the building page did not open:\n${out}")
endif()
if("${out}${err}" MATCHES "the function menu [A-Za-z]+ did not open")
    message(FATAL_ERROR "the building's function page did not open:\n${out}${err}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
