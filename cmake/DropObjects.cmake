# cmake -DDIRS="dir|dir|..." -P DropObjects.cmake: deletes every object file under the folders.
string(REPLACE "|" ";" dirs "${DIRS}")
foreach(d ${dirs})
  file(GLOB_RECURSE objects "${d}/*.o")
  if(objects)
    file(REMOVE ${objects})
  endif()
endforeach()
