# tessvane_find_qt_private(<component>...): makes the Qt6::<component> targets of Qt's private
# modules (WidgetsPrivate, CorePrivate, ...) known. Since Qt 6.9 each private module is a package of
# its own that must be found before its target links; before, its public module's package brought it.
macro(tessvane_find_qt_private)
  if(Qt6_VERSION VERSION_GREATER_EQUAL 6.9)
    find_package(Qt6 REQUIRED COMPONENTS ${ARGN})
  endif()
endmacro()
