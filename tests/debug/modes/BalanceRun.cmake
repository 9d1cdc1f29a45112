# One long main-mode run through the executable (`ulmarch --auto-login [OPTIONS] --fast --seconds
# SECONDS --seed 7`): the hero climbs the floors for the whole span, gains ranks, dies seldom and
# never on the first floors, its supporters keep their footing, and nothing logs a missing rank, a replayed floor (but the top one) or
# a guide that points at nothing.
cmake_minimum_required(VERSION 3.25)

separate_arguments(options UNIX_COMMAND "${OPTIONS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND "${ULMARCH}" --auto-login ${options} --fast --seconds ${SECONDS} --seed 7
                        --battle-log "${DATA}/battle.log" --ui-text "${DATA}/ui.txt"
                        --data-dir "${DATA}/client"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 1500)
set(all "${out}\n${err}")
if(NOT code EQUAL 0)
    string(LENGTH "${all}" length)
    math(EXPR from "${length} - 4000")
    if(from LESS 0)
        set(from 0)
    endif()
    string(SUBSTRING "${all}" ${from} -1 tail)
    message(FATAL_ERROR "the run exited with ${code}:\n${tail}")
endif()
# A guide whose widget, route button or route the running game lacks logs one of the last three.
foreach(bad "未能找到" "未找到指定的引导按钮" "未找到指定引导路径" "the guide widget ")
    string(FIND "${all}" "${bad}" at)
    if(NOT at EQUAL -1)
        string(SUBSTRING "${all}" ${at} 200 line)
        message(FATAL_ERROR "the run logged \"${bad}\": ${line}")
    endif()
endforeach()

if(NOT out MATCHES "(^|\n)summary: floors ([0-9]+) kills ([0-9]+) deaths ([0-9]+)")
    message(FATAL_ERROR "no summary line:\n${out}")
endif()
set(floors ${CMAKE_MATCH_2})
set(deaths ${CMAKE_MATCH_4})
if(floors LESS MIN_FLOORS OR deaths GREATER MAX_DEATHS)
    message(FATAL_ERROR "floors ${floors} (at least ${MIN_FLOORS}), deaths ${deaths} "
                        "(at most ${MAX_DEATHS})")
endif()

# The battle log: "<frame> <seconds> floor reward <floor>" on each floor reached, "herodeath".
file(STRINGS "${DATA}/battle.log" events REGEX " (floor reward|herodeath) ")
math(EXPR half "${SECONDS} / 2")
set(late 0)
set(reached 1)
foreach(event IN LISTS events)
    string(REGEX MATCH "^ *[0-9]+ +([0-9.]+) ([a-z]+)" _ "${event}")
    set(when ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 STREQUAL "floor")
        string(REGEX MATCH "([0-9]+)\\.[0-9]+$" _ "${event}")
        set(reached ${CMAKE_MATCH_1})
        if(when GREATER half)
            set(late 1)
        endif()
    elseif(reached LESS_EQUAL SAFE_FLOORS)
        message(FATAL_ERROR "the hero died on floor ${reached}: ${event}")
    endif()
endforeach()
if(NOT late)
    message(FATAL_ERROR "no floor was reached in the second half of the run (last: ${reached})")
endif()
# A replayed floor is a fault, but for the highest floor the server has: past it there is no boss
# reward, so a run that climbs it fights it again until its end. A replay of a floor the run later
# climbed past fails.
string(REGEX MATCHALL "re battle floor:[0-9]+" replays "${all}")
foreach(replay IN LISTS replays)
    string(REGEX MATCH "[0-9]+$" floor "${replay}")
    if(floor LESS reached)
        message(FATAL_ERROR "the run logged \"${replay}\" and then climbed to floor ${reached}")
    endif()
endforeach()

# Supporters keep their footing: fewer than 20 put-backs ("reset <supporter> far|level|stuck") in
# the run, and none from below the floor (a far reset logs the supporter's height, then its owner's).
file(STRINGS "${DATA}/battle.log" resets REGEX " reset support")
list(LENGTH resets reset_count)
if(reset_count GREATER_EQUAL 20)
    list(GET resets 0 first)
    message(FATAL_ERROR "${reset_count} supporter resets (fewer than 20), the first: ${first}")
endif()
foreach(reset IN LISTS resets)
    if(reset MATCHES " far (-?[0-9.]+) (-?[0-9.]+)$")
        set(strayed ${CMAKE_MATCH_1})
        set(owner ${CMAKE_MATCH_2})
        string(REGEX REPLACE "\\..*" "" strayed_whole "${strayed}")
        string(REGEX REPLACE "\\..*" "" owner_whole "${owner}")
        math(EXPR drop "${owner_whole} - ${strayed_whole}")
        if(drop GREATER 3)
            message(FATAL_ERROR "a supporter was put back from below the floor: ${reset}")
        endif()
    endif()
endforeach()

# The rank the top bar shows ("R.<promotion level> Lv.<rank>") rose above where it began.
file(STRINGS "${DATA}/ui.txt" bar REGEX "UpperBar/UserLv")
if(NOT bar MATCHES "Lv\\.([0-9]+)")
    message(FATAL_ERROR "no rank on the top bar: ${bar}")
endif()
if(CMAKE_MATCH_1 LESS_EQUAL START_RANK)
    message(FATAL_ERROR "the hero did not gain ranks: ${bar}")
endif()
file(REMOVE_RECURSE "${DATA}")
message(STATUS "floors ${floors} deaths ${deaths} ${bar}")
