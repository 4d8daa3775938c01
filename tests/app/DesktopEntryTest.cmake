# The desktop entry passes desktop-file-validate (Debian's desktop-file-utils) with nothing to say:
# registered categories, known keys, well-formed values.
#   cmake -DENTRY=<brisalm.desktop> -P DesktopEntryTest.cmake
cmake_minimum_required(VERSION 3.25)
find_program(validate desktop-file-validate)
if(NOT validate)
  message("SKIP: desktop-file-validate is not installed (Debian package desktop-file-utils)")
  return()
endif()
execute_process(COMMAND ${validate} ${ENTRY} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY}:\n${said}")
endif()
