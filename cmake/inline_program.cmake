# Makes the one-file player from the site's page: the page's one element
# naming the program, <script type="text/plain" id="readme-intro-program"
# src="PROGRAM_SRC" ...></script>, becomes that element holding PROGRAM, which
# the page starts from its text as the rest is read. Before the release's
# place, the page's one line "<!-- readme-intro release -->", go the ELEMENTS
# (files, each holding elements of the page: the program's wasm and its
# fonts), then a script that gives them to the program at once, while the
# release after them is still read.
# cmake -DPAGE=index.html -DPROGRAM=player.js -DPROGRAM_SRC=readme-intro.js -DELEMENTS="a;b" -DOUT=player.html
#   -P inline_program.cmake
file(READ ${PAGE} page)
file(READ ${PROGRAM} program)
set(elements "")
foreach(file ${ELEMENTS})
  file(READ ${file} element)
  string(APPEND elements "${element}")
endforeach()

# Each text the player is made at stands in the page exactly once.
function(require_once text)
  string(FIND "${page}" "${text}" first)
  string(FIND "${page}" "${text}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${PAGE} must hold ${text} once")
  endif()
endfunction()

set(opening "<script type=\"text/plain\" id=\"readme-intro-program\"")
string(REGEX MATCH "${opening} src=\"${PROGRAM_SRC}\"[^>]*></script>" tag "${page}")
set(release "<!-- readme-intro release -->")
if(NOT tag)
  message(FATAL_ERROR "${PAGE} must hold ${opening} src=\"${PROGRAM_SRC}\"...></script>")
endif()
require_once("${tag}")
require_once("${release}")
# Inside a script element the HTML parser ends the script at "</script" and
# changes its rules after "<!--", whatever JavaScript means there.
string(TOLOWER "${program}" lower)
foreach(breaking "</script" "<!--")
  string(FIND "${lower}" "${breaking}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} holds \"${breaking}\" at ${at}, which would break the page it is inlined into")
  endif()
endforeach()

string(REPLACE "${tag}" "${opening}>\n${program}</script>" player "${page}")
string(REPLACE "${release}" "${elements}<script>readmeIntroPage.carry();</script>\n${release}" player "${player}")
file(WRITE ${OUT} "${player}")
