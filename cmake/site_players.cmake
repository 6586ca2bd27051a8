# Puts the players the studio packs into beside it in the site: the player
# page, and the Windows program where the build has one (EXE); players.json
# names those that are there, so that the studio asks for no other.
# cmake -DSITE=folder -DPAGE=player.html -DEXE=program.exe -P site_players.cmake
file(COPY_FILE ${PAGE} ${SITE}/readme-intro-player.html ONLY_IF_DIFFERENT)
set(names "\"readme-intro-player.html\"")
if(EXISTS ${EXE})
  file(COPY_FILE ${EXE} ${SITE}/readme-intro.exe ONLY_IF_DIFFERENT)
  string(APPEND names ", \"readme-intro.exe\"")
else()
  file(REMOVE ${SITE}/readme-intro.exe)
endif()
file(WRITE ${SITE}/players.json "[${names}]\n")
