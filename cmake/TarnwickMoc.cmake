# With Ninja, a target's moc step only re-runs when a file it saw last time changes, so a header
# added to a target in an existing build folder could be left without its moc output. When the
# target's list of sources changes, the moc step's stamp is removed so that it runs again.
function(tarnwick_watch_sources_for_moc target)
  get_target_property(sources ${target} SOURCES)
  string(REPLACE ";" "\n" content "${sources}")
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(list_file ${binary_dir}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${binary_dir}/${target}_autogen/timestamp)
  endif()
endfunction()
