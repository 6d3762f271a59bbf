# Compiler and linker choices that keep a clean build short.
#
# Release is the default build type and is built with -O2, the optimisation of
# RelWithDebInfo, without debug information: the debug sections were most of
# the bytes every executable linked and wrote. For full debug information
# configure with -DCMAKE_BUILD_TYPE=RelWithDebInfo (or Debug); those builds put
# it into .dwo files beside the objects (VEK02_SPLIT_DWARF), so the linker
# does not copy it into every executable.
#
# VEK02_FAST_LINKER links with lld when the compiler accepts -fuse-ld=lld.
#
# VEK02_UNITY_BUILD compiles the libraries under src/ as unity builds: a few
# sources per compilation, so the headers are read once per batch instead of
# once per file. A file whose file-local names clash with a neighbour's is
# kept out of its batch with SKIP_UNITY_BUILD_INCLUSION in its folder.

option(VEK02_FAST_LINKER "Link with lld when it is installed" ON)
option(VEK02_UNITY_BUILD "Compile the libraries under src/ in batches (unity build)" ON)
option(VEK02_UNITY_TESTS "Compile the test programs in batches (unity build)" ${VEK02_UNITY_BUILD})
option(VEK02_SPLIT_DWARF "Keep debug information in .dwo files beside the objects" ON)

if(NOT MSVC)
  string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  if(VEK02_SPLIT_DWARF)
    foreach(config RELWITHDEBINFO DEBUG)
      string(APPEND CMAKE_CXX_FLAGS_${config} " -gsplit-dwarf")
    endforeach()
  endif()
  if(VEK02_FAST_LINKER)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" VEK02_HAVE_LLD)
    if(VEK02_HAVE_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()
