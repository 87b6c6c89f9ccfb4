# Fails the build when the engine reaches into the game or a header spreads a namespace.
# Run as: cmake -DROOT=<source dir> -P CheckBoundary.cmake
file(GLOB_RECURSE engine_files "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
file(GLOB_RECURSE headers "${ROOT}/engine/*.h" "${ROOT}/game/*.h" "${ROOT}/app/*.h"
     "${ROOT}/tests/*.h" "${ROOT}/bench/*.h" "${ROOT}/tools/*.h" "${ROOT}/fuzz/*.h")
set(problems "")

# Appends a line for every file of `files` with a line matching `pattern`.
function(find_lines files pattern what)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    if(lines)
      file(RELATIVE_PATH rel "${ROOT}" "${file}")
      string(APPEND problems "\n  ${rel}: ${what} (${lines})")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

find_lines("${engine_files}" "^[ \t]*#[ \t]*include[ \t]*[\"<]game/" "the engine includes the game")
find_lines("${headers}" "^[ \t]*using[ \t]+namespace[ \t]" "a header spreads a namespace")
if(problems)
  message(FATAL_ERROR "layer boundary broken:${problems}")
endif()
