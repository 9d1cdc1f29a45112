# The run plays as a finger: the code that plays a run for a player (the run's finger, the mode
# driver's lines, the main battle's watch) taps what the screen shows and calls no game function
# where a player taps. A call of the list below there fails the check, naming the file and line,
# unless its line or the line above says "not a tap:" and why (the login's own start of a tutorial,
# a menu that no screen of the sample leads to, opened as --open opens one).
cmake_minimum_required(VERSION 3.25)

set(files
    src/debug/client/NewPlayerFinger.cpp
    src/debug/modes/BattleTaps.cpp
    src/debug/modes/FollowTaps.cpp
    src/debug/modes/FollowVisits.cpp
    src/debug/modes/ModeDriver.cpp
    src/debug/modes/ModeRuns.cpp
    src/debug/modes/ResourceRaidRun.cpp
    src/debug/modes/TrialRun.cpp
    src/debug/root/ClientRunBattle.cpp)
# What a player does by a tap: a fight or mode started, a button's or menu's handler, a widget shown
# or hidden, smart idle switched, the battle brought to the front or quit, a menu opened or a route
# followed, a request sent.
set(forbidden
    "FightWith[A-Za-z]*\\("
    "StartGame[A-Za-z0-9]*\\("
    "SubStorySubmit\\("
    "[.>]OnClick\\("
    "OnBtnClick\\("
    "On[A-Za-z]*Click(ed)?\\("
    "SetActive\\("
    "SetSmartOnHook\\("
    "OnSmartHookChange\\("
    "[Rr]estoreGame[A-Za-z]*\\("
    "RealQuitGame\\("
    "popMenu[A-Za-z]*[<(]"
    "OpenBattleMenu\\("
    "ToMenu\\("
    "GotoMenu\\("
    "OXRestClient::Instance\\("
    "OXTCPManager::Instance\\("
    "Requests::[A-Za-z]+\\(")

set(found "")
foreach(file IN LISTS files)
    file(READ "${SOURCE_DIR}/${file}" content)
    # One list entry a line (a list separator in the code is no separator here).
    string(REPLACE ";" "," content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    set(previous "")
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        # Comments say what a player does; only code counts.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        foreach(pattern IN LISTS forbidden)
            if(code MATCHES "${pattern}" AND NOT line MATCHES "not a tap:"
               AND NOT previous MATCHES "not a tap:")
                string(STRIP "${line}" shown)
                list(APPEND found "${file}:${number}: ${shown}")
            endif()
        endforeach()
        set(previous "${line}")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES found)
if(found)
    string(REPLACE ";" "\n" found "${found}")
    message(FATAL_ERROR "the run calls game functions where a player taps:\n${found}")
endif()
message(STATUS "the run's code taps only")
