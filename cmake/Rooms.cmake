# Each room of the source tree is a library whose include root holds its own folder and
# nothing else, so an include of another room's header compiles only where the target
# links that room: the one-way arrows between rooms hold by build, not by habit.
function(protractor_room target room)
    set(root ${PROJECT_BINARY_DIR}/rooms/${room})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${room} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
