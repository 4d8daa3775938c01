# The table of video digests that the app compiles in: one line per video as sha256sum prints it,
# "<64 hex digits>  video_<stem>.anim" (or " *video_..." in binary mode), a line for every video
# the app shows. A video with no digest could be downloaded but never shown, so a table that
# lacks one is refused as a whole, as is one with a line that is not a digest line.

# brisalm_video_stems(OUT): the stems of the app's videos, "001" to "100" and "AboutUs".
function(brisalm_video_stems out)
  set(stems "")
  foreach(n RANGE 1 100)
    math(EXPR padded "1000 + ${n}")
    string(SUBSTRING ${padded} 1 3 stem)
    list(APPEND stems ${stem})
  endforeach()
  list(APPEND stems AboutUs)
  set(${out} ${stems} PARENT_SCOPE)
endfunction()

# brisalm_read_video_digests(TABLE STEMS DIGESTS): the table's stems and their digests (lower
# case), in the table's order. Stops CMake with a message naming the bad line, the stem given
# twice or the stems missing.
function(brisalm_read_video_digests table stems_out digests_out)
  if(NOT EXISTS "${table}" OR IS_DIRECTORY "${table}")
    message(FATAL_ERROR "video digest table ${table}: no such file")
  endif()
  file(STRINGS "${table}" lines)
  set(stems "")
  set(digests "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([0-9a-fA-F]+) [ *]video_([A-Za-z0-9]+)\\.anim$")
      message(FATAL_ERROR "video digest table ${table}: not a digest line: ${line}")
    endif()
    set(stem ${CMAKE_MATCH_2})
    string(LENGTH "${CMAKE_MATCH_1}" length)
    if(NOT length EQUAL 64)
      message(FATAL_ERROR "video digest table ${table}: not a SHA-256 digest: ${line}")
    endif()
    if(stem IN_LIST stems)
      message(FATAL_ERROR "video digest table ${table}: video ${stem} is given twice")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" hex)
    list(APPEND stems ${stem})
    list(APPEND digests ${hex})
  endforeach()
  brisalm_video_stems(missing)
  list(REMOVE_ITEM missing ${stems})
  if(missing)
    list(JOIN missing " " names)
    message(FATAL_ERROR "video digest table ${table}: no digest for video ${names} "
                        "(the table needs a line for each of 001 to 100 and AboutUs)")
  endif()
  set(${stems_out} ${stems} PARENT_SCOPE)
  set(${digests_out} ${digests} PARENT_SCOPE)
endfunction()
