# quintor_library(<folder> <link libraries...>)
# Builds src/<folder> (every .cpp/.h below it) as the static library quintor_<folder>.
# A folder without sources yet gives no target; link libraries that do not exist (yet) are
# left out, so a subsystem's library appears with its first screen.
function(quintor_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.qrc)
  if(NOT sources)
    return()
  endif()
  set(libs)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib} OR NOT lib MATCHES "^quintor_")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  add_library(quintor_${folder} STATIC ${sources})
  target_include_directories(quintor_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quintor_${folder} PUBLIC ${libs})
  set_property(GLOBAL APPEND PROPERTY QUINTOR_LIBRARIES quintor_${folder})
endfunction()

# quintor_header_check()
# Compiles every header under src/ alone, once, in a translation unit of its own: a header
# that leans on what its includers happened to include before it fails the build here.
function(quintor_header_check)
  get_property(libs GLOBAL PROPERTY QUINTOR_LIBRARIES)
  set(units)
  foreach(lib IN LISTS libs)
    string(REGEX REPLACE "^quintor_" "" folder ${lib})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER ${header} stem)
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  add_library(quintor_header_check OBJECT ${units})
  target_link_libraries(quintor_header_check PRIVATE ${libs} Qt6::Widgets Qt6::PrintSupport Qt6::Sql)
  set_target_properties(quintor_header_check PROPERTIES AUTOMOC OFF)
endfunction()

# quintor_tests(<folder> <link libraries...>)
# Every tests/<folder>/tst_*.cpp becomes one Qt Test executable. A test whose source uses
# QUINTOR_DB_TEST_MAIN is registered twice: on SQLite and on the PostgreSQL server named by
# QUINTOR_PG_PORT (started by scripts/test.sh). Tests of anything above the report engine
# also get the screen fixture (tests/support/ScreenFixture.h); the report engine's tests
# stay clear of widgets and the database.
function(quintor_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(support quintor_test_support)
  set(engine_only ${ARGN})
  list(REMOVE_ITEM engine_only quintor_report quintor_core)
  if(engine_only)
    list(APPEND support quintor_screen_test_support)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${support} ${ARGN} Qt6::Test)
    file(STRINGS ${src} db_marker REGEX "QUINTOR_DB_TEST_MAIN")
    if(db_marker)
      add_test(NAME ${folder}.${name}.sqlite COMMAND ${name})
      set_tests_properties(${folder}.${name}.sqlite PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUINTOR_TEST_BACKEND=sqlite" LABELS "db;sqlite")
      add_test(NAME ${folder}.${name}.postgres COMMAND ${name})
      set_tests_properties(${folder}.${name}.postgres PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUINTOR_TEST_BACKEND=postgres" LABELS "db;postgres")
    else()
      add_test(NAME ${folder}.${name} COMMAND ${name})
      set_tests_properties(${folder}.${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "plain")
    endif()
  endforeach()
endfunction()
