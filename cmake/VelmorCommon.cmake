# Configuration shared by every target of the project.
add_library(velmor_common INTERFACE)
target_compile_features(velmor_common INTERFACE cxx_std_20)
target_compile_options(velmor_common INTERFACE -Wall -Wextra)
target_compile_definitions(velmor_common INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
target_include_directories(velmor_common INTERFACE
  ${CMAKE_SOURCE_DIR}/src
  ${CMAKE_BINARY_DIR}/generated)
if(VELMOR_WERROR)
  target_compile_options(velmor_common INTERFACE -Werror)
endif()
if(VELMOR_SANITIZE)
  target_compile_options(velmor_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velmor_common INTERFACE -fsanitize=address,undefined)
endif()

# velmor_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1 l2] [TIMEOUT s])
# A Qt Test executable run by CTest on the offscreen platform.
# The tests run in the C locale, where the program takes Turkish forms. Windows always names a
# locale (the regional settings); under Wine (the Windows build) LC_ALL makes the regional
# settings of the prefix a Turkish Windows's, whose own forms the program then reads.
if(WIN32)
  set(velmor_test_locale tr_TR.UTF-8)
else()
  set(velmor_test_locale C.UTF-8)
endif()

function(velmor_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE velmor_common Qt6::Test ${T_LIBS})
  if(WIN32)
    # Qt Test on Windows writes an unredirected log to the debugger only: the log goes to a
    # file beside the program (scripts/windows-test shows its failures).
    add_test(NAME ${name} COMMAND ${name} -o $<TARGET_FILE_DIR:${name}>/${name}.log,txt)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${velmor_test_locale};VELMOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELMOR_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# velmor_require_targets(targets...)
# Stops the configuration when one of the named libraries or programs was not defined.
function(velmor_require_targets)
  foreach(t ${ARGN})
    if(NOT TARGET ${t})
      message(FATAL_ERROR "The library or program ${t} is missing: its folder must be part of the build.")
    endif()
  endforeach()
endfunction()

# velmor_window_folder(NAME [WINDOW_LINKS libs...] WINDOW_SOURCES files...)
# A folder of windows: its windows make velmor_NAME (widgets); the rules they call are in
# velmor_books. The links are required (checked once every folder is in).
function(velmor_window_folder name)
  cmake_parse_arguments(W "" "" "WINDOW_LINKS;WINDOW_SOURCES" ${ARGN})
  add_library(velmor_${name} STATIC ${W_WINDOW_SOURCES})
  target_link_libraries(velmor_${name} PUBLIC velmor_common velmor_store velmor_dbcontrols Qt6::Widgets)
  target_link_libraries(velmor_${name} PUBLIC ${W_WINDOW_LINKS})
endfunction()

# velmor_add_lupdate(TARGET TS_FILES...)
# TARGET_lupdate brings the .ts files up to date with the sources of every target under src/ (the
# same sources the build compiles, in path order), dropping vanished texts. Called once every
# folder is in.
function(velmor_add_lupdate target)
  set(sources)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(target_sources ${t} SOURCES)
      get_target_property(target_dir ${t} SOURCE_DIR)
      foreach(s ${target_sources})
        if(s MATCHES "\\.(cpp|h)$" AND NOT s MATCHES "\\$<")
          cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${target_dir} NORMALIZE)
          string(FIND "${s}" "${CMAKE_SOURCE_DIR}/src/" at)
          if(at EQUAL 0)
            list(APPEND sources ${s})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  qt_add_lupdate(${target}
    TS_FILES ${ARGN}
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src
    OPTIONS -no-obsolete -locations none -source-language tr_TR)
endfunction()
