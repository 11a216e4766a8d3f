# The program, in floors whose includes run one way, top down:
#
#   app/     the entry point and its helpers
#   start/   the start window and the login page window
#   game/    the game window and the full-screen bar
#   form/    the skinned window base every window derives from, and what all title bars share
#   client/  the browser client, opening addresses outside the program, the program's own messages
#   config/  what a build configuration fixes, and the executable's folder it needs
#
# Each floor is one library. Its sources and its users see the program's folders through an include
# root of its own, a folder of links in the build tree to its own folder and the floors below it, so
# a file that includes a floor above its own does not compile. The platform layers are reached only
# through the targets each floor names. What a build configuration fixes (login page, login window
# offset, site addresses, icon) is defined in a small object library per configuration, so the tests
# can also build the other configurations' executables.

set(TESSVANE_FLOORS app start game form client config)

# Thread contracts (the engine's CEF_REQUIRE_UI_THREAD, the windows' own thread, the settings' main
# thread) are checked where
# NDEBUG is not defined or DCHECK_ALWAYS_ON is: in debug builds, in the sanitizer build, and in the
# tests, which link <floor>_checked, a copy of each floor built with DCHECK_ALWAYS_ON. Where every
# floor checks already, the copy is the floor itself.
if(TESSVANE_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(TESSVANE_CHECKED_COPIES OFF)
else()
  set(TESSVANE_CHECKED_COPIES ON)
endif()

# tessvane_floor(<floor> LINKS <targets below> SOURCES <files>): the floor's library and its checked
# copy (<floor>_checked, which links the checked copies of the floors below).
function(tessvane_floor floor)
  cmake_parse_arguments(arg "" "" "LINKS;SOURCES" ${ARGN})
  list(FIND TESSVANE_FLOORS ${floor} index)
  list(SUBLIST TESSVANE_FLOORS ${index} -1 visible)
  set(root ${CMAKE_BINARY_DIR}/floors/${floor})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${visible})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  add_library(${floor} STATIC ${arg_SOURCES})
  target_include_directories(${floor} PUBLIC ${root})
  target_link_libraries(${floor} PUBLIC ${arg_LINKS})
  if(NOT TESSVANE_CHECKED_COPIES)
    add_library(${floor}_checked ALIAS ${floor})
    return()
  endif()
  set(checked_links)
  foreach(target ${arg_LINKS})
    if(target IN_LIST TESSVANE_FLOORS)
      list(APPEND checked_links ${target}_checked)
    else()
      list(APPEND checked_links ${target})
    endif()
  endforeach()
  add_library(${floor}_checked STATIC ${arg_SOURCES})
  target_compile_definitions(${floor}_checked PRIVATE DCHECK_ALWAYS_ON)
  target_include_directories(${floor}_checked PUBLIC ${root})
  target_link_libraries(${floor}_checked PUBLIC ${checked_links})
endfunction()

tessvane_floor(config LINKS cef win32 SOURCES
  config/ExecutableFolder.cpp
  config/Profile.cpp
  config/HotKeyName.cpp
  config/Settings.cpp
  config/WideText.cpp
  config/SettingsLines.cpp
)
tessvane_floor(client LINKS config cef win32 SOURCES
  client/AddressSpace.cpp
  client/BrowserKeys.cpp
  client/ErrorPage.cpp
  client/GameEntry.cpp
  client/GameMarker.cpp
  client/GameSites.cpp
  client/LocalFileRule.cpp
  client/PageZoom.cpp
  client/ReloadGuard.cpp
  client/RetrySchedule.cpp
  client/SimpleDevToolsObserver.cpp
  client/SimpleDragHandler.cpp
  client/SimpleHandler.cpp
  client/SiteRule.cpp
  client/SystemBrowser.cpp
  client/WebAddress.cpp
  client/ZoomSteps.cpp
)
tessvane_floor(form LINKS client duilib SOURCES
  form/CDuiFormMenu.cpp
  form/CXMLWnd.cpp
  form/SiteButtons.cpp
)
tessvane_floor(game LINKS form SOURCES
  game/BarPosition.cpp
  game/BossHotKey.cpp
  game/BossKeyStates.cpp
  game/CDuiFormFullScreen.cpp
  game/CDuiFormGame.cpp
  game/PageDevTools.cpp
  game/SavedPlace.cpp
  game/ScreenshotFile.cpp
  game/TrayHider.cpp
  game/WheelZoom.cpp
  game/WorkAreaFit.cpp
)
tessvane_floor(start LINKS game SOURCES
  start/CDuiFormLogin.cpp
  start/CDuiFormLoginBrowser.cpp
)
tessvane_floor(app LINKS start SOURCES
  app/AppDataFolder.cpp
  app/DataFolderSpace.cpp
  app/InstanceLock.cpp
  app/SimpleApp.cpp
  app/StartOptions.cpp
)

# tessvane_configuration(<config> <library>): the configuration's values as an object library.
function(tessvane_configuration config library)
  set(TESSVANE_LOGIN_Y 287)
  if(config STREQUAL "main")
    set(TESSVANE_LOGIN_URL "http://${TESSVANE_LOGIN_HOST}/pc_game_qorm.php?lm=qorm_8lweiduan&referer_param=qorm_8lweiduan")
  elseif(config STREQUAL "second")
    set(TESSVANE_LOGIN_URL "https://${TESSVANE_LOGIN_HOST}/mini")
    set(TESSVANE_LOGIN_Y 217)
  elseif(config STREQUAL "demo")
    set(TESSVANE_LOGIN_URL "")
  else()
    message(FATAL_ERROR "TESSVANE_CONFIG must be demo, main or second, not '${config}'")
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated/${config})
  configure_file(${PROJECT_SOURCE_DIR}/config/BuildConfig.h.in ${generated}/BuildConfig.h @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/config/res/icon-${config}.png ${generated}/icons/101.png COPYONLY)
  # Object files, so that the program's references to them resolve whatever the link order.
  add_library(${library} OBJECT ${PROJECT_SOURCE_DIR}/config/ConfigurationValues.cpp)
  target_include_directories(${library} PUBLIC ${generated})
  target_link_libraries(${library} PUBLIC config)
endfunction()

# tessvane_executable(<target> <config> <folder>): the executable with skin/, demo/ and the engine's
# fonts/ beside it.
function(tessvane_executable target config folder)
  tessvane_configuration(${config} ${target}_configuration)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/app/WinMain.cpp)
  target_link_libraries(${target} PRIVATE ${target}_configuration app win32_main)
  set(icons ${CMAKE_CURRENT_BINARY_DIR}/generated/${config}/icons)
  qt_add_resources(${target} ${target}_icons PREFIX /icons BASE ${icons} FILES ${icons}/101.png)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tessvane RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_custom_target(${target}_shipped_files ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/skin ${folder}/skin
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/demo ${folder}/demo
    COMMENT "Copying skin/ and demo/ beside ${folder}/tessvane")
  cef_fonts_beside(${target})
  add_dependencies(${target} ${target}_shipped_files)
endfunction()

tessvane_executable(tessvane ${TESSVANE_CONFIG} ${CMAKE_BINARY_DIR})
