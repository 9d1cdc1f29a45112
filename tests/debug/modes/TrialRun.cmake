# The trial through the executable (`ulmarch --auto-login --sample-gear --unlock 9 --play trial --seed
# 7 --fast`, the portal's trial entry opened for the sample character): the run clears its ten rooms and wins, the stored trial code moves on as the reply gives it (the
# local server's first floor of trial 1 done: floor 2 at 0), the battle HUD's trial clock ran down
# from 03:00 and stopped at the finish, and a second run on a fresh folder writes the same battle log.
cmake_minimum_required(VERSION 3.25)

function(play_trial var)
    set(dir "${DATA}/${var}")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    execute_process(COMMAND "${ULMARCH}" --auto-login --sample-gear --unlock 9 --play trial --fast
                            --seed 7
                            --data-dir "${dir}/data" --battle-log "${dir}/battle.log"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
    if(NOT code EQUAL 0)
        string(LENGTH "${out}" length)
        math(EXPR from "${length} - 4000")
        if(from LESS 0)
            set(from 0)
        endif()
        string(SUBSTRING "${out}" ${from} -1 tail)
        message(FATAL_ERROR "--play trial exited with ${code}:\n${tail}\n${err}")
    endif()
    if(NOT out MATCHES "\nmode=trial result=win")
        message(FATAL_ERROR "--play trial did not win:\n${out}")
    endif()
    # 65792: trial 1, floor 1 at 0; 66048: floor 2 at 0.
    if(NOT out MATCHES "play trial: trial code 65792>66048")
        message(FATAL_ERROR "--play trial stored another trial code:\n${out}")
    endif()
    if(NOT out MATCHES "play trial: clock 0[0-2]:[0-5][0-9]")
        message(FATAL_ERROR "the battle HUD showed no running trial clock:\n${out}")
    endif()
    file(READ "${dir}/battle.log" log)
    set(${var} "${log}" PARENT_SCOPE)
endfunction()

play_trial(first)
play_trial(second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "a second trial run wrote another battle log")
endif()
file(REMOVE_RECURSE "${DATA}")
