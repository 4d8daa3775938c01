# `cmake --install` into a fresh prefix puts the program, its package, the desktop entry and the
# icon in place, and the installed program finds its installed package on its own.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/brisalm share/brisalm/package/main.anim share/brisalm/package/images/image_100.anim
             share/brisalm/package/text/text_100.anim share/applications/brisalm.desktop
             share/icons/hicolor/256x256/apps/brisalm.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/brisalm/package/main.json)
  message(FATAL_ERROR "the authors' readable copy is installed")
endif()
file(READ ${PREFIX}/share/applications/brisalm.desktop entry)
foreach(line "\nExec=brisalm\n" "\nIcon=brisalm\n" "\nName[ar]=بريسالم\n")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# The installed program, run from elsewhere, shows the intro of its installed package.
file(WRITE ${PREFIX}/tour "tick 1\ndump\n")
execute_process(COMMAND ${PREFIX}/bin/brisalm --headless --tour ${PREFIX}/tour
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed OR NOT out MATCHES "\"frame\":1")
  message(FATAL_ERROR "the installed program did not start on its package: ${out}${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
