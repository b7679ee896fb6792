# Linux i386 with the host's gcc/g++ and -m32 (package g++-multilib).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# 32-bit programs run directly where the kernel has IA-32 emulation enabled. Where it
# has not (some VMs), the tests run under qemu-i386 (package qemu-user) if installed.
# Pass -DCMAKE_CROSSCOMPILING_EMULATOR=... to choose yourself.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(_tarvoxel_probe_dir "${CMAKE_BINARY_DIR}/CMakeFiles/tarvoxel-i386-probe")
  file(MAKE_DIRECTORY "${_tarvoxel_probe_dir}")
  file(WRITE "${_tarvoxel_probe_dir}/probe.c" "int main(void) { return 0; }\n")
  execute_process(COMMAND gcc -m32 probe.c -o probe WORKING_DIRECTORY "${_tarvoxel_probe_dir}"
                  RESULT_VARIABLE _tarvoxel_probe_built OUTPUT_QUIET ERROR_QUIET)
  if(_tarvoxel_probe_built EQUAL 0)
    execute_process(COMMAND "${_tarvoxel_probe_dir}/probe"
                    RESULT_VARIABLE _tarvoxel_probe_ran OUTPUT_QUIET ERROR_QUIET)
    if(NOT _tarvoxel_probe_ran EQUAL 0)
      find_program(TARVOXEL_QEMU_I386 qemu-i386)
      if(TARVOXEL_QEMU_I386)
        set(CMAKE_CROSSCOMPILING_EMULATOR "${TARVOXEL_QEMU_I386}")
      else()
        message(WARNING "This host cannot run 32-bit programs and qemu-i386 is missing: "
                        "the tests will not run (install qemu-user)")
      endif()
    endif()
  endif()
endif()
