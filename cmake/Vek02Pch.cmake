# Precompiled Qt headers, built once and reused by every target
# (target_precompile_headers(... REUSE_FROM ...)):
#   vek02_pch_core     QtCore headers: the libraries, programs and tests without widgets
#   vek02_pch_widgets  the same and Qt Widgets: the window layer, its programs and tests
#   vek02_pch_gtest    the QtCore headers and GoogleTest: the GoogleTest programs
# A target reuses a PCH only with the same compiler options, which the global
# options (warnings, sanitizers, C++ standard) and Qt's own (-fPIC) give all of
# them. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without.

set(vek02_pch_core_headers
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QHash> <QList> <QMap> <QObject> <QPointer> <QSaveFile> <QSet>
  <QString> <QStringList> <QTextStream> <QThread> <QTimer>
  <functional> <memory> <optional> <vector>)

add_library(vek02_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/vek02_pch.cpp)
set_target_properties(vek02_pch_core PROPERTIES AUTOMOC OFF)
target_link_libraries(vek02_pch_core PRIVATE Qt6::Core)
target_precompile_headers(vek02_pch_core PRIVATE ${vek02_pch_core_headers})

add_library(vek02_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/vek02_pch.cpp)
set_target_properties(vek02_pch_widgets PROPERTIES AUTOMOC OFF)
target_link_libraries(vek02_pch_widgets PRIVATE Qt6::Widgets)
set(vek02_pch_widgets_headers
  <QAction> <QApplication> <QCheckBox> <QDialog> <QGroupBox> <QHBoxLayout>
  <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
target_precompile_headers(vek02_pch_widgets PRIVATE ${vek02_pch_core_headers} ${vek02_pch_widgets_headers})

# The widget-test programs compile at -O0 (vek02_test_optimisation),
# which a precompiled header made at -O2 does not fit: they get their own.
if(VEK02_BUILD_TESTS)
  add_library(vek02_pch_widgets_test OBJECT ${CMAKE_CURRENT_LIST_DIR}/vek02_pch.cpp)
  set_target_properties(vek02_pch_widgets_test PROPERTIES AUTOMOC OFF)
  target_link_libraries(vek02_pch_widgets_test PRIVATE Qt6::Widgets)
  target_precompile_headers(vek02_pch_widgets_test PRIVATE ${vek02_pch_core_headers} ${vek02_pch_widgets_headers})
  if(NOT MSVC)
    target_compile_options(vek02_pch_widgets_test PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0>)
  endif()
endif()

# GoogleTest's headers are the largest part of a test file's compilation; the
# GoogleTest programs get them precompiled too. (The widget-test programs reuse
# vek02_pch_widgets: Qt Test defines its build and source folder for each
# target, so a precompiled <QtTest> would not fit the programs of another folder.)
if(VEK02_BUILD_TESTS)
  find_package(GTest REQUIRED)
  add_library(vek02_pch_gtest OBJECT ${CMAKE_CURRENT_LIST_DIR}/vek02_pch.cpp)
  set_target_properties(vek02_pch_gtest PROPERTIES AUTOMOC OFF)
  target_link_libraries(vek02_pch_gtest PRIVATE Qt6::Core GTest::gtest GTest::gmock)
  target_precompile_headers(vek02_pch_gtest PRIVATE ${vek02_pch_core_headers} <gtest/gtest.h> <gmock/gmock.h>)
  # Compiled as the GoogleTest programs are (vek02_test_optimisation).
  if(NOT MSVC)
    target_compile_options(vek02_pch_gtest PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0>)
  endif()
endif()
