# Makes a page of the site from its template: each element naming one of the
# page's scripts, <script src="page/NAME.js"></script> (or studio/NAME.js)
# alone on its line, becomes a script element holding that script (from the
# template's folder), so that the page, and the one-file player made from it,
# carry their scripts within.
# cmake -DPAGE=template.html -DOUT=page.html -P web_page.cmake
file(READ ${PAGE} page)
get_filename_component(folder ${PAGE} DIRECTORY)
string(REGEX MATCHALL "<script src=\"(page|studio)/[a-z_]+\\.js\"></script>" tags "${page}")
foreach(tag ${tags})
  string(REGEX REPLACE "^<script src=\"((page|studio)/[a-z_]+\\.js)\"></script>$" "\\1" name "${tag}")
  file(READ ${folder}/${name} script)
  # Inside a script element the HTML parser ends the script at "</script" and
  # changes its rules after "<!--", whatever JavaScript means there.
  string(TOLOWER "${script}" lower)
  foreach(breaking "</script" "<!--")
    string(FIND "${lower}" "${breaking}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${name} holds \"${breaking}\" at ${at}, which would break the page it is put into")
    endif()
  endforeach()
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE ${OUT} "${page}")
