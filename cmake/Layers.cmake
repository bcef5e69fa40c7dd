# The layers of the system, bottom up, and the folders (or files) each one is made of. A layer may
# use its own files and those of the layers below it. The build makes one link target a layer
# (cmake/GameCore.cmake) and the include check walks the same table (cmake/LayerCheck.cmake):
#
#   engine        engine/                      the engine stand-in
#   messages      Core/platmsg/                the protocol messages: every generated "X.pb.h"
#                                              (the table games' schemas live in Classes/, but their
#                                              code is built into the messages library with the rest)
#   core          Core/                        connection, game manager, platform bridge, services
#   table         Classes/                     table model, game logic, card rules
#   hall          lobbylayer/                  hall state, base scene, hall screens
#   scenes        Classes/GameLayer/           table scenes and their widgets
#   startup       Classes/Game.*, HallApplication.*, HallMain.cpp
#                                              start-up, the global game object, the JNI entry points
set(HALL_LAYERS engine messages core table hall scenes startup)
set(HALL_STARTUP_FILES
    Classes/Game.cpp Classes/Game.h
    Classes/HallApplication.cpp Classes/HallApplication.h
    Classes/HallMain.cpp)

# hall_layer_of(<path from the project root> <out>): the name of the layer the file belongs to, or
# the empty text when it lies in none of the system's folders.
function(hall_layer_of path out)
    set(layer "")
    if(path IN_LIST HALL_STARTUP_FILES)
        set(layer startup)
    elseif(path MATCHES "^Classes/GameLayer/")
        set(layer scenes)
    elseif(path MATCHES "^lobbylayer/")
        set(layer hall)
    elseif(path MATCHES "^Classes/")
        set(layer table)
    elseif(path MATCHES "^Core/platmsg/")
        set(layer messages)
    elseif(path MATCHES "^Core/")
        set(layer core)
    elseif(path MATCHES "^engine/")
        set(layer engine)
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()
