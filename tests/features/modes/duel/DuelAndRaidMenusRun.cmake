# The running client on the sample gear opens, after login, the duel menu in one run and the raid
# menu in another, writing a snapshot of each: exit 0, the open line, the duel arena asking the
# server for its opponents and the login checking for a raid room, a PNG file each, and in neither
# run a line that reports the duel menu, the raid menu, the room detail menu or the world boss
# manager missing.
cmake_minimum_required(VERSION 3.25)

# Runs `--open menu` into the data folder DATA-<menu>, writes SNAPSHOT_DIR/<png>, and leaves the
# run's output in `out`.
function(open_menu menu png)
    set(data "${DATA}-${menu}")
    set(snapshot "${SNAPSHOT_DIR}/${png}")
    file(REMOVE_RECURSE "${data}")
    file(REMOVE "${snapshot}")
    file(MAKE_DIRECTORY "${SNAPSHOT_DIR}")
    execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --open ${menu} --fast
                            --seconds 20 --snapshot "${snapshot}" --data-dir "${data}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 180)
    file(REMOVE_RECURSE "${data}")
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the ${menu} run exited with ${code}:\n${stderr}")
    endif()
    if(NOT stdout MATCHES "menu open: ${menu}")
        message(FATAL_ERROR "${menu} did not open:\n${stdout}\n${stderr}")
    endif()
    set(all "${stdout}\n${stderr}")
    string(REGEX MATCHALL "[^\n]*(DuelMenu|DuelReward|RaidMenu|TeamDetailMenu|WorldBossManager)[^\n]*"
           named "${all}")
    foreach(line IN LISTS named)
        if(line MATCHES "missing|not installed|no menu|未找到")
            message(FATAL_ERROR "the ${menu} run reports a menu missing: ${line}")
        endif()
    endforeach()
    file(READ "${snapshot}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${snapshot} is no PNG")
    endif()
    set(out "${all}" PARENT_SCOPE)
endfunction()

open_menu(DuelMenu duel.png)
if(NOT out MATCHES "PVP/GetOpponent")
    message(FATAL_ERROR "the arena did not ask for its opponents:\n${out}")
endif()
open_menu(RaidMenu raid.png)
if(NOT out MATCHES "TCP: GroupRaidCheck")
    message(FATAL_ERROR "the login did not check for a raid room:\n${out}")
endif()
