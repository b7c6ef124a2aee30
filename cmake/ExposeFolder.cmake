# A library's users see its own folder and nothing else of the source tree: the folder is
# linked into an include root of its own, so "engine/..." resolves for whoever links the
# engine while "game/..." from inside the engine does not compile.
function(korvel_expose_folder target folder)
  set(root "${CMAKE_BINARY_DIR}/include/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
