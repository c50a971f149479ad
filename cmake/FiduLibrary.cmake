# One static library per source folder. Each library sees only its own headers and those of
# the libraries it links, so an include that breaks the layering fails to compile.
function(fidu_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_inc ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${_inc})
  if(NOT EXISTS ${_inc}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${_inc}/${name} SYMBOLIC COPY_ON_ERROR)
  endif()
  if(NOT _src)  # a folder without sources yet
    add_library(fidu_${name} INTERFACE)
    target_include_directories(fidu_${name} INTERFACE ${_inc})
    return()
  endif()
  add_library(fidu_${name} STATIC ${_src})
  target_include_directories(fidu_${name} PUBLIC ${_inc})
  if(ARGN)
    target_link_libraries(fidu_${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(fidu_test_folder name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE FIDU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
