# The running client presses the portal in the town after login and writes its snapshot: exit 0, the
# press line, the play-method list opened (not the menu framework's "not found") without a table
# error from its entries, and a PNG file.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${SNAPSHOT}")
get_filename_component(folder "${SNAPSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${ULMARCH}" --auto-login --press MainMenu/btnPortal --fast --seconds 20
                        --snapshot "${SNAPSHOT}" --data-dir "${DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
file(REMOVE_RECURSE "${DATA}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "pressed: MainMenu/btnPortal")
    message(FATAL_ERROR "the portal was not pressed:\n${out}")
endif()
if(out MATCHES "未找到: PlayMethod")
    message(FATAL_ERROR "the play-method list did not open:\n${out}")
endif()
if("${out}${err}" MATCHES "的解锁条件")
    message(FATAL_ERROR "an entry's unlock condition has no row:\n${out}${err}")
endif()
file(READ "${SNAPSHOT}" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SNAPSHOT} is no PNG")
endif()
