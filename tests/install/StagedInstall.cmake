# Installs the build into WORK/stage (DESTDIR, its configured prefix), then runs the installed
# programs from WORK, outside the checkout: the game headless, its version, the save
# inspector on the saves it wrote; checks the menu entry, icons, metainfo and manual pages;
# and shows that the installed content is the one read.
# -DBUILD=build folder -DWORK=scratch folder -DVERSION=x.y.z -DAPP_ID=desktop id, and the
# layout: -DPREFIX -DBINDIR -DCONTENT -DDATADIR -DMANDIR (relative to the prefix but PREFIX).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(stage ${WORK}/stage)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(code ${code} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install failed (${code}):\n${out}\n${err}")
endif()

set(top ${stage}${PREFIX})
set(game ${top}/${BINDIR}/hollowtail)
set(desktop ${top}/${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${top}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
foreach(file ${BINDIR}/hollowtail ${BINDIR}/hollowtail-save ${CONTENT}/build.json ${CONTENT}/scenes/Main.scene.json
             ${MANDIR}/man6/hollowtail.6.gz ${MANDIR}/man1/hollowtail-save.1.gz
             ${DATADIR}/applications/${APP_ID}.desktop ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
             ${DATADIR}/icons/hicolor/48x48/apps/${APP_ID}.png ${DATADIR}/icons/hicolor/256x256/apps/${APP_ID}.png
             ${DATADIR}/doc/hollowtail/copyright ${DATADIR}/doc/hollowtail/changelog.gz)
  if(NOT EXISTS ${top}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
foreach(dev ${BINDIR}/forestgen ${BINDIR}/ht_manpage ${BINDIR}/ht_appicons ${CONTENT}/layout)
  if(EXISTS ${top}/${dev})
    message(FATAL_ERROR "the install holds the developer's ${dev}")
  endif()
endforeach()

run(${game} --version)
if(NOT code EQUAL 0 OR NOT out STREQUAL "hollowtail ${VERSION}\n")
  message(FATAL_ERROR "--version said (${code}) '${out}' '${err}'")
endif()

# A fresh HOME so that nothing of the developer's data folder is read.
set(home ${WORK}/home)
run(${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/.local/share ${game} --headless --seconds 5)
if(NOT code EQUAL 0 OR NOT err MATCHES "Ran 300 frames")
  message(FATAL_ERROR "the installed game failed (${code}):\n${out}\n${err}")
endif()
run(${top}/${BINDIR}/hollowtail-save verify ${home}/.local/share/hollowtail/files)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed inspector found the saves bad (${code}):\n${out}\n${err}")
endif()

# The installed program reads the installed content: broken there, the run stops with the
# content error (3), though the checkout's content is sound.
file(WRITE ${top}/${CONTENT}/scenes/Preload.scene.json "not a scene")
run(${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/.local/share ${game} --headless --seconds 1)
if(NOT code EQUAL 3)
  message(FATAL_ERROR "a broken installed scene did not stop the installed game (${code}):\n${out}\n${err}")
endif()

file(STRINGS ${desktop} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${PREFIX}/${BINDIR}/hollowtail")
  message(FATAL_ERROR "the menu entry starts '${exec}', not the installed program")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  run(${DESKTOP_VALIDATE} ${desktop})
  if(NOT code EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${code}):\n${out}\n${err}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net --pedantic ${metainfo})
  if(NOT code EQUAL 0 OR out MATCHES "\n[EWIP]: ")
    message(FATAL_ERROR "appstreamcli validate (${code}):\n${out}\n${err}")
  endif()
endif()
