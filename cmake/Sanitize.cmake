# The ThreadSanitizer build (scripts/tsan, in build-tsan/): every source compiled and linked with
# -fsanitize=thread, but of the tests only those of the code that runs threads are built and run.
# The suite's other tests, its fuzz targets and its benchmarks are not part of it.

option(SUITE_SANITIZE_THREAD "Build the tests of the threaded code under ThreadSanitizer" OFF)

# The test programs of the threaded code and, for each, the test sources that start its threads:
# the build compiles and runs those alone.
set(SUITE_TSAN_platform_tests WorkAheadTest AttributesAheadTest PendingFileTest SmtpSenderTest
    ZipDeflateAheadTest ZipSourceRootTest ZipNewArchiveTest)
set(SUITE_TSAN_bildetolk_tests BildetolkTest)
set(SUITE_TSAN_scan_tests ArbeidslagTest ScanTest)
set(SUITE_TSAN_sikra_tests ArbeidsdelingTest KopiererTest KopierTest ZipBackupTest)
set(SUITE_TSAN_brisna_overview_tests OversiktLeserTest)
set(SUITE_TSAN_brisna_main_tests ForhandslesingTest SokTest)
# Cases left out: they cap the address space, which ThreadSanitizer's shadow memory overruns.
set(SUITE_TSAN_LEFT_OUT ScanTest.PicturesThatStateAHugeSizeAreLoggedAndGetNoThumbnail
    ZipDeflateAhead.AFileShortOfMemoryIsLeftToTheWriter ZipNewArchive.AFileWhoseSizeChangedBeforeItsTurnIsLeftOut)
if(SUITE_SANITIZE_THREAD)
  # Optimised but lightly: -O1 keeps the reports' stacks whole and compiles in much less time
  # than -O2; line tables (-g1) are all a report's stack needs, at a fraction of full debug
  # information's cost.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
  add_custom_target(tsan_tests)
endif()

# The sources of a test program the ThreadSanitizer build compiles: its headers and the test
# sources it names for the program, or nothing for a program it leaves out.
function(suite_tsan_sources out target)
  set(kept)
  if(DEFINED SUITE_TSAN_${target})
    foreach(source IN LISTS ARGN)
      get_filename_component(stem ${source} NAME_WE)
      if(source MATCHES "\\.h$" OR stem IN_LIST SUITE_TSAN_${target})
        list(APPEND kept ${source})
      endif()
    endforeach()
  endif()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()
