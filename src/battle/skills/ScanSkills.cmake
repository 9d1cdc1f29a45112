# Writes the skill registry's table (OUT) from the ORVEX_SKILL(id, Class) lines of every source
# under DIR; run by the build whenever a skill source changes. The file is rewritten only when its
# text changes, so an edit that registers nothing new recompiles nothing.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources "${DIR}/*.cpp")
list(SORT sources)
set(mark "^[ \t]*ORVEX_SKILL\\(")
set(line "^[ \t]*ORVEX_SKILL\\([ \t]*([0-9]+)[ \t]*,[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\)")
set(ids "")
set(decls "")
set(entries "")
foreach(src IN LISTS sources)
  file(STRINGS "${src}" marks REGEX "${mark}")
  foreach(m IN LISTS marks)
    if(NOT m MATCHES "${line}")
      message(FATAL_ERROR "${src}: a registration reads ORVEX_SKILL(<id>, <Class>): ${m}")
    endif()
    set(id "${CMAKE_MATCH_1}")
    set(cls "${CMAKE_MATCH_2}")
    if(id IN_LIST ids)
      message(FATAL_ERROR "${src}: skill id ${id} is registered a second time (${cls})")
    endif()
    list(APPEND ids "${id}")
    string(APPEND decls "Skill* OrvexSkill_${id}(platform::GameObject& object);\n")
    string(APPEND entries "        {${id}u, \"${cls}\", &OrvexSkill_${id}},\n")
  endforeach()
endforeach()
file(WRITE "${OUT}.tmp"
"// Generated from the ORVEX_SKILL lines under src/battle/skills/ (ScanSkills.cmake); do not edit.
#include \"battle/skills/SkillRegistry.h\"

namespace Orvex::Data {

${decls}
const std::vector<SkillRegistry::Entry>& SkillRegistry::Registered() {
    static const std::vector<Entry> entries{
${entries}    };
    return entries;
}

}  // namespace Orvex::Data
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
