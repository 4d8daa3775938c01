# The checks of the build settings: a digest table that lacks videos or holds a bad line, and a
# link setting of the wrong form, each fail the configure step with a message naming what is
# wrong, and the build-time step fails the same way on a generated table; quotes and backslashes
# in a link reach the program as they were given.
#   cmake -DSOURCE=<source folder> -DWORK=<folder> -DGENERATOR=<generator> -DCXX=<compiler>
#         -P SettingsChecksTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${SOURCE}/cmake/VideoDigestTable.cmake)

# A complete table and copies of it with one fault each.
brisalm_video_stems(stems)
set(good "")
foreach(stem IN LISTS stems)
  string(SHA256 hex "${stem}")
  string(APPEND good "${hex}  video_${stem}.anim\n")
endforeach()
string(SHA256 hex017 "017")
file(WRITE ${WORK}/good.txt "${good}")
string(REPLACE "${hex017}  video_017.anim\n" "" lacking "${good}")
string(REGEX REPLACE "[0-9a-f]+  video_AboutUs.anim\n" "" lacking "${lacking}")
file(WRITE ${WORK}/lacking.txt "${lacking}")
file(WRITE ${WORK}/empty.txt "")
file(WRITE ${WORK}/short-digest.txt "${good}0123abcd  video_050.anim\n")
file(WRITE ${WORK}/not-a-line.txt "${good}video_050.anim is fine\n")
file(WRITE ${WORK}/twice.txt "${good}${hex017}  video_017.anim\n")

set(problems "")
# check(WHAT CODE OUTPUT WANTED SAYS): notes a problem unless the run WANTED ("fails" or
# "passes") came out so and its output holds SAYS, spaces aside (CMake wraps its messages).
function(check what code output wanted says)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  string(REGEX REPLACE "[ \n]+" " " says "${says}")
  if(wanted STREQUAL "fails" AND code EQUAL 0)
    list(APPEND problems "${what}: passed, expected to fail")
  elseif(wanted STREQUAL "passes" AND NOT code EQUAL 0)
    list(APPEND problems "${what}: failed: ${output}")
  endif()
  string(FIND "${output}" "${says}" at)
  if(at EQUAL -1)
    list(APPEND problems "${what}: output lacks \"${says}\": ${output}")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# configure(NAME WANTED SAYS SETTING...): configures the settings project with the settings.
function(configure name wanted says)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/cmake/SettingsProject -B ${WORK}/${name}
                          -G ${GENERATOR} -DBRISALM_SOURCE_DIR=${SOURCE} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  check("configure ${name}" "${code}" "${out}${err}" ${wanted} "${says}")
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

configure(defaults passes "Configuring done")
configure(good-table passes "Configuring done" -DBRISALM_VIDEO_DIGESTS=${WORK}/good.txt)
configure(lacking fails "no digest for video 017 AboutUs" -DBRISALM_VIDEO_DIGESTS=${WORK}/lacking.txt)
configure(empty fails "no digest for video 001 002 003" -DBRISALM_VIDEO_DIGESTS=${WORK}/empty.txt)
configure(no-table fails "${WORK}/none.txt: no such file" -DBRISALM_VIDEO_DIGESTS=${WORK}/none.txt)
configure(short-digest fails "not a SHA-256 digest: 0123abcd  video_050.anim"
          -DBRISALM_VIDEO_DIGESTS=${WORK}/short-digest.txt)
configure(not-a-line fails "not a digest line: video_050.anim is fine"
          -DBRISALM_VIDEO_DIGESTS=${WORK}/not-a-line.txt)
configure(twice fails "video 017 is given twice" -DBRISALM_VIDEO_DIGESTS=${WORK}/twice.txt)
foreach(bad "BRISALM_LINK_TELE2=tel:+96611000002" "BRISALM_LINK_FAX=tel:00966 1100 0009"
            "BRISALM_LINK_TELE1=0096611000001" "BRISALM_LINK_MAIL1=mailto:contact@example.com?subject=hi"
            "BRISALM_LINK_MAIL1=contact@example.com" "BRISALM_LINK_FACEBOOK=http://facebook.example.com/movalde"
            "BRISALM_LINK_OTHER_APP=https://" "BRISALM_LINK_ADDRESS=https://maps.example.com/?q=مكتب"
            "BRISALM_LINK_WEB=https://www.example.com/home" "BRISALM_CONTENT_SERVER_BASE=https://videos.example.com/"
            "BRISALM_CONTENT_SERVER_BASE=http://videos.example.com" "BRISALM_PROBE_ADDRESS=https://example.com/")
  string(REGEX MATCH "^[A-Z0-9_]+" setting "${bad}")
  string(MAKE_C_IDENTIFIER "${bad}" name)
  configure(${name} fails "${setting} is \"" "-D${bad}")
endforeach()

# The step that compiles a table in fails on a table that lacks videos, the generated one too.
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/lacking.txt -DOUTPUT=${WORK}/VideoDigests.cpp
                        -P ${SOURCE}/cmake/VideoDigestsSource.cmake
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("compile in lacking.txt" "${code}" "${out}${err}" fails "no digest for video 017 AboutUs")

# Quotes and backslashes, which the forms allow in a web path and a mail address, come out whole.
set(facebook "https://facebook.example.com/a\"b\\c\\\\\"")
set(mail "mailto:\"odd\\name\"@example.com")
configure(escaped passes "Configuring done" -DBRISALM_PRINT_LINKS=ON -DCMAKE_CXX_COMPILER=${CXX}
          "-DBRISALM_LINK_FACEBOOK=${facebook}" "-DBRISALM_LINK_MAIL1=${mail}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/escaped RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
check("build escaped" "${code}" "${out}${err}" passes "")
execute_process(COMMAND ${WORK}/escaped/print_links RESULT_VARIABLE code OUTPUT_VARIABLE printed)
check("print escaped" "${code}" "${printed}" passes "\n${facebook}\n")
check("print escaped" "${code}" "${printed}" passes "\n${mail}\n")

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(REMOVE_RECURSE ${WORK})
