# Fails unless every C++ source of the built folders and every window test
# is named in LISTED (one absolute path a line), that is in a target's list.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LISTED}" listed)
file(GLOB_RECURSE on_disk
     "${SOURCE_DIR}/context/*.cpp" "${SOURCE_DIR}/shell/*.cpp" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/tests/support/*.cpp" "${SOURCE_DIR}/tests/unit/*.cpp"
     "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tests/window/test_*.py")
set(missing "")
foreach(file IN LISTS on_disk)
  if(NOT file IN_LIST listed)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    string(APPEND missing "\n  ${name}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "in no source list of a CMakeLists.txt, so never built or run:${missing}")
endif()
