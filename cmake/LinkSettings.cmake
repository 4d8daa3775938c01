# The outgoing links of the side menu and the contact panel: ten cache variables BRISALM_LINK_*,
# one per link button, each checked for its form when the project is configured and escaped into
# a C++ string literal (BRISALM_LINK_*_LITERAL, quotes included) for the generated source. The
# video items' two addresses, the content server and the network probe, are checked the same way.
#
# Forms: printable ASCII with no spaces throughout; web links "https://" and a host (optionally a
# port), the web site with no path; telephone and fax "tel:00" and the number's digits (the
# international form, no plus sign, spaces or dashes); mail "mailto:" and one address, no query;
# the content server "https://" and a host with no path and no closing slash; the probe
# "http://" and a host.

# brisalm_cxx_string_literal(OUT VALUE): VALUE as a C++ string literal, quotes included.
function(brisalm_cxx_string_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# brisalm_link_setting(NAME FORM DEFAULT DOC): declares the cache variable NAME, stops CMake with
# a message naming it when its value is not of FORM (web, site, tel, mail, server or probe), and sets
# NAME_LITERAL in the caller's scope.
function(brisalm_link_setting name form default doc)
  set(${name} "${default}" CACHE STRING "${doc}")
  set(value "${${name}}")
  string(ASCII 33 first)
  string(ASCII 126 last)
  set(host "[A-Za-z0-9.-]+(:[0-9]+)?")
  if(form STREQUAL "web")
    set(pattern "^https://${host}([/?#].*)?$")
    set(expected "an https:// address")
  elseif(form STREQUAL "site")
    set(pattern "^https://${host}/?$")
    set(expected "the https:// address of a site's home page, with no path")
  elseif(form STREQUAL "tel")
    set(pattern "^tel:00[0-9]+$")
    set(expected "tel:00 and the number's digits, with no plus sign, spaces or dashes")
  elseif(form STREQUAL "server")
    set(pattern "^https://${host}$")
    set(expected "the https:// scheme and host of the content server, with no path and no closing slash")
  elseif(form STREQUAL "probe")
    set(pattern "^http://${host}([/?#].*)?$")
    set(expected "a plain http:// address")
  elseif(form STREQUAL "mail")
    set(pattern "^mailto:[^?@]+@[A-Za-z0-9.-]+$")
    set(expected "mailto: and one mail address, with no subject, body or other query")
  else()
    message(FATAL_ERROR "brisalm_link_setting: unknown form ${form}")
  endif()
  if(value MATCHES "[^${first}-${last}]" OR NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${name} is \"${value}\": it must be ${expected}, in printable ASCII "
                        "with no spaces")
  endif()
  brisalm_cxx_string_literal(literal "${value}")
  set(${name}_LITERAL "${literal}" PARENT_SCOPE)
endfunction()

# brisalm_link_settings(): every link setting, with the maker's defaults.
macro(brisalm_link_settings)
  brisalm_link_setting(BRISALM_LINK_OTHER_APP web "https://apps.example.com/developer/movalde"
                       "The store page of the maker's apps")
  brisalm_link_setting(BRISALM_LINK_FACEBOOK web "https://facebook.example.com/movalde" "The maker's Facebook page")
  brisalm_link_setting(BRISALM_LINK_LINKEDIN web "https://linkedin.example.com/company/movalde"
                       "The maker's LinkedIn page")
  brisalm_link_setting(BRISALM_LINK_ADDRESS web "https://maps.example.com/?q=movalde+office" "A map of the maker's office")
  brisalm_link_setting(BRISALM_LINK_TELE1 tel "tel:0096611000001" "The maker's first telephone number")
  brisalm_link_setting(BRISALM_LINK_TELE2 tel "tel:0096611000002" "The maker's second telephone number")
  brisalm_link_setting(BRISALM_LINK_TELE3 tel "tel:0096611000003" "The maker's third telephone number")
  brisalm_link_setting(BRISALM_LINK_FAX tel "tel:0096611000009" "The maker's fax number")
  brisalm_link_setting(BRISALM_LINK_MAIL1 mail "mailto:contact@example.com" "The maker's contact mail address")
  brisalm_link_setting(BRISALM_LINK_WEB site "https://www.example.com" "The maker's web site")
endmacro()

# brisalm_video_addresses(): the content server and the probe address, with the demo server's
# defaults on 127.0.0.1.
macro(brisalm_video_addresses)
  brisalm_link_setting(BRISALM_CONTENT_SERVER_BASE server "https://127.0.0.1:8443"
                       "The content server's base address: https scheme and host, no path, no closing slash")
  brisalm_link_setting(BRISALM_PROBE_ADDRESS probe "http://127.0.0.1:8080/"
                       "The plain-HTTP address that the network monitor probes")
endmacro()
