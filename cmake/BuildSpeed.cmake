# How the build is kept quick: CI builds everything twice (as usual and with the sanitizers) on
# two cores. Included once from CMakeLists.txt; at the end of the configure it goes over every
# target of the project, so a target added anywhere is taken without a line of its own here.
#
# - Precompiled headers. Most of a compile is spent reading the outside headers (Qt, the
#   standard library, GoogleTest). Each target that uses Qt gets those of its group, below,
#   precompiled once per group by a carrier target (bv_pch_<group>) and reused by every target
#   of the group. GCC takes a precompiled header only where the flags that shape it (-O, the
#   sanitizers, the macros the headers test) are those it was made with: a target gets the
#   group whose carrier links what it links (Qt Core or Widgets, GoogleTest), and a
#   mismatch stops the compile with "not used because ..." (-Winvalid-pch, an error here).
#   Only outside headers are precompiled, never the project's own, so the layers' include
#   rules hold as before; a source still includes what it uses (a build with
#   -DBRENVOLT_PCH=OFF shows a missing include).
# - The tests' own code (the targets of tests/) is compiled without optimisation: it is read
#   far more often than it runs, and optimising GoogleTest's expanded checks is most of their
#   compile. The code under test is built as configured (-O2 as usual, -O1 sanitized) and
#   linked in from the layers, so the tests still run the program's optimised code.

# Off by default under ccache, which caches no compile that reads a precompiled header (without
# sloppiness settings of its own): there the cache is the quicker, and a source that misses an
# include is seen at once.
set(bv_pch_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(bv_pch_default OFF)
endif()
option(BRENVOLT_PCH "Precompile the outside headers (cmake/BuildSpeed.cmake)" ${bv_pch_default})
set(BRENVOLT_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation of the tests' own code")

# The outside headers of each group: those the project's sources include most.
set(BV_PCH_core
  <algorithm> <array> <atomic> <functional> <map> <memory> <mutex> <optional> <set> <string>
  <string_view> <utility> <variant> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo>
  <QHash> <QJsonDocument> <QJsonObject> <QList> <QMap> <QObject> <QProcess>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTextStream> <QThread> <QTimer> <QUrl>
  <QVariant>)
set(BV_PCH_gui ${BV_PCH_core}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMdiArea>
  <QMdiSubWindow> <QMenu> <QPlainTextEdit> <QPushButton> <QRadioButton> <QTableView>
  <QTabWidget> <QVBoxLayout> <QWidget>)
set(BV_PCH_test_core <gtest/gtest.h> <QTemporaryDir> ${BV_PCH_core})
# (Not <QTest>: it tests QT_TESTCASE_BUILDDIR, which Qt Test sets to each target's own folder.)
set(BV_PCH_test_gui <gtest/gtest.h> <QTemporaryDir> ${BV_PCH_gui})
# What each carrier links: the same as its group's targets, for the same flags.
set(BV_PCH_LINKS_core Qt6::Core)
set(BV_PCH_LINKS_gui Qt6::Widgets)
set(BV_PCH_LINKS_test_core Qt6::Core GTest::gtest)
set(BV_PCH_LINKS_test_gui Qt6::Widgets GTest::gtest)

# bv_linked(TARGET OUT): every target TARGET links, directly or through others (by name: the
# imported targets of tests/, GoogleTest's, are not seen from here).
function(bv_linked target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l ${links})
      if(l MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(l ${CMAKE_MATCH_1})
      endif()
      if(NOT l MATCHES "^\\$<")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# bv_targets_in(DIR OUT): the targets defined in DIR and its subdirectories.
function(bv_targets_in dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    bv_targets_in(${s} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(bv_speed_up)
  bv_targets_in(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    set(test OFF)
    if(dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      set(test ON)
      target_compile_options(${t} PRIVATE ${BRENVOLT_TEST_OPTIMIZE})
    endif()
    if(NOT BRENVOLT_PCH)
      continue()
    endif()
    bv_linked(${t} linked)
    if(NOT "Qt6::Core" IN_LIST linked)
      continue()
    endif()
    set(group core)
    if("Qt6::Widgets" IN_LIST linked)
      set(group gui)
    endif()
    if(test)
      if(NOT "GTest::gtest" IN_LIST linked)
        continue()  # a test program without GoogleTest: its flags fit no carrier
      endif()
      set(group test_${group})
    endif()
    set(carrier bv_pch_${group})
    if(NOT TARGET ${carrier})
      set(source ${CMAKE_BINARY_DIR}/pch/${group}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "// The carrier of the ${group} precompiled header.\n")
      if(test)
        find_package(GTest REQUIRED)
      endif()
      add_library(${carrier} OBJECT ${source})
      set_target_properties(${carrier} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
      target_link_libraries(${carrier} PRIVATE ${BV_PCH_LINKS_${group}} bv_warnings)
      if(test)
        target_compile_options(${carrier} PRIVATE ${BRENVOLT_TEST_OPTIMIZE})
      endif()
      target_precompile_headers(${carrier} PRIVATE ${BV_PCH_${group}})
    endif()
    target_precompile_headers(${t} REUSE_FROM ${carrier})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bv_speed_up)
