# quintor_library(<folder> <link libraries...>)
# Builds src/<folder> (every .cpp/.h below it) as the static library quintor_<folder>.
function(quintor_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.qrc)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(quintor_${folder} STATIC ${sources})
  target_include_directories(quintor_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quintor_${folder} PUBLIC ${ARGN})
endfunction()

# quintor_tests(<folder> <link libraries...>)
# Every tests/<folder>/tst_*.cpp becomes one Qt Test executable. A test whose source uses
# QUINTOR_DB_TEST_MAIN is registered twice: on SQLite and on the PostgreSQL server named by
# QUINTOR_PG_PORT (started by scripts/test.sh).
function(quintor_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE quintor_test_support ${ARGN} Qt6::Test)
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
