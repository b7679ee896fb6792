# Tests of the C-ABI library. Included at the end of the top-level directory (see
# ffi/CMakeLists.txt), after GoogleTest is set up; paths are relative to this file.
include(GoogleTest)
find_package(Threads REQUIRED)
set(_ffi_tests ${CMAKE_CURRENT_LIST_DIR})
set(_ffi_dir ${CMAKE_CURRENT_LIST_DIR}/..)

# Plain C through the public header.
add_executable(tarvoxel_ffi_c_test ${_ffi_tests}/c_api_test.c)
set_target_properties(tarvoxel_ffi_c_test PROPERTIES
  C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(tarvoxel_ffi_c_test PRIVATE -Wall -Werror)
target_link_libraries(tarvoxel_ffi_c_test PRIVATE tarvoxel_ffi)
add_test(NAME tarvoxel_ffi_c_api COMMAND tarvoxel_ffi_c_test)

# The exports against the core, and the frame on its own.
add_executable(tarvoxel_ffi_tests ${_ffi_tests}/exports_test.cpp ${_ffi_tests}/frame_test.cpp)
target_link_libraries(tarvoxel_ffi_tests PRIVATE
  tarvoxel_ffi tarvoxel_ffi_frame tarvoxel_core GTest::gtest_main Threads::Threads)
target_include_directories(tarvoxel_ffi_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
gtest_discover_tests(tarvoxel_ffi_tests TEST_PREFIX "ffi." DISCOVERY_TIMEOUT 60)

# Many threads at once; also under valgrind where it exists, for the slot's release.
add_executable(tarvoxel_ffi_thread_test ${_ffi_tests}/thread_test.cpp)
target_link_libraries(tarvoxel_ffi_thread_test PRIVATE tarvoxel_ffi Threads::Threads)
target_include_directories(tarvoxel_ffi_thread_test PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_test(NAME tarvoxel_ffi_threads COMMAND tarvoxel_ffi_thread_test)

# (Not under an emulator such as qemu-i386, which valgrind cannot run inside.)
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TARVOXEL_VALGRIND valgrind)
  if(TARVOXEL_VALGRIND)
    add_test(NAME tarvoxel_ffi_threads_valgrind
             COMMAND sh ${_ffi_tests}/valgrind_or_skip.sh
                     ${TARVOXEL_VALGRIND} --error-exitcode=1 --leak-check=full
                     --errors-for-leak-kinds=definite,indirect,possible
                     $<TARGET_FILE:tarvoxel_ffi_thread_test> 4)
    set_tests_properties(tarvoxel_ffi_threads_valgrind PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()

# The library exports exactly the names of exports.txt.
if(WIN32)
  set(_export_mode objdump)
  set(_export_tool ${CMAKE_OBJDUMP})
else()
  set(_export_mode nm)
  set(_export_tool ${CMAKE_NM})
endif()
add_test(NAME tarvoxel_ffi_exports
         COMMAND ${CMAKE_COMMAND} -DMODE=${_export_mode} -DTOOL=${_export_tool}
                 -DLIBRARY=$<TARGET_FILE:tarvoxel_ffi> -DEXPECTED=${_ffi_dir}/exports.txt
                 -P ${_ffi_dir}/check_exports.cmake)
