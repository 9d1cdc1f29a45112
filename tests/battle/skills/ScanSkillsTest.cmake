# The registry scan on made-up sources: lines starting with the mark are collected (several per
# file, comments and the macro's own definition left out); a repeated id or a malformed line fails.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

function(scan dir out result error)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DDIR=${dir} -DOUT=${out} -P "${SCAN}"
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")  # the error text as one line, unwrapped
  set(${result} "${code}" PARENT_SCOPE)
  set(${error} "${err}" PARENT_SCOPE)
endfunction()

file(WRITE "${WORK}/ok/hero/Skill506.cpp" "namespace Orvex::Data {\nORVEX_SKILL(506, Skill506)\n}\n")
file(WRITE "${WORK}/ok/common/Skill5004.cpp"
     "// ORVEX_SKILL(1, Skill1) is how a class registers\n#define ORVEX_SKILL(id, Class) x\n"
     "ORVEX_SKILL(5004, Skill5004)\n  ORVEX_SKILL( 5005 , Skill5004 )\nORVEX_SKILL(5006, Skill5004)\n")
scan("${WORK}/ok" "${WORK}/ok.cpp" code err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scan failed: ${err}")
endif()
file(READ "${WORK}/ok.cpp" table)
foreach(expected "{506u, \"Skill506\", &OrvexSkill_506}" "{5005u, \"Skill5004\", &OrvexSkill_5005}"
        "{5006u, \"Skill5004\", &OrvexSkill_5006}" "Skill* OrvexSkill_5004(platform::GameObject& object);")
  string(FIND "${table}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the table lacks ${expected}:\n${table}")
  endif()
endforeach()
string(FIND "${table}" "OrvexSkill_1(" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "a comment was registered:\n${table}")
endif()

file(WRITE "${WORK}/twice/a/Skill506.cpp" "ORVEX_SKILL(506, Skill506)\n")
file(WRITE "${WORK}/twice/b/Other.cpp" "ORVEX_SKILL(506, Other)\n")
scan("${WORK}/twice" "${WORK}/twice.cpp" code err)
if(code EQUAL 0 OR NOT err MATCHES "skill id 506 is registered a second time")
  message(FATAL_ERROR "a repeated id passed: ${code} ${err}")
endif()

file(WRITE "${WORK}/bad/Skill506.cpp" "ORVEX_SKILL(Skill506)\n")
scan("${WORK}/bad" "${WORK}/bad.cpp" code err)
if(code EQUAL 0 OR NOT err MATCHES "a registration reads ORVEX_SKILL\\(<id>, <Class>\\)")
  message(FATAL_ERROR "a malformed line passed: ${code} ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
