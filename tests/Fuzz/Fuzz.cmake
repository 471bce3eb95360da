# The fuzzing harness (tests/Fuzz): built with the tests; scripts/fuzz runs it long, scripts/test a short
# seeded slice over fixed corpora that fails on any crash, hang or memory finding.
add_executable(Fuzz ${CMAKE_CURRENT_LIST_DIR}/FuzzMain.cpp ${CMAKE_CURRENT_LIST_DIR}/FuzzInputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuzzMutator.cpp ${CMAKE_CURRENT_LIST_DIR}/FuzzSupervisor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuzzWorker.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Support/TestPagePath.cpp)
target_include_directories(Fuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Support)
target_compile_options(Fuzz PRIVATE ${TESSEL_WARNINGS})
target_link_libraries(Fuzz PRIVATE TesselLib psapi)
target_link_options(Fuzz PRIVATE -municode)
set_target_properties(Fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
tessel_add_program_resources(Fuzz)

# The slices: about a minute on a two-core machine between them. A page that changes at its second
# save fails the slice too, unless TESSEL_FUZZ_FIXED_POINT is turned off.
set(TESSEL_FUZZ_SLICE_PAGES 400 CACHE STRING "Mutated pages in scripts/test's fuzzing slice")
set(TESSEL_FUZZ_SLICE_PICTURES 1500 CACHE STRING "Mutated pictures in scripts/test's fuzzing slice")
option(TESSEL_FUZZ_FIXED_POINT "Pages that fail the fixed point fail the fuzzing slice" ON)
set(fuzz_fixed_point)
if(TESSEL_FUZZ_FIXED_POINT)
    set(fuzz_fixed_point --fixed-point)
endif()
add_test(NAME FuzzSlice.pages COMMAND Fuzz pages "${TESSEL_TEST_DATA}/Fuzz/pages" 1 0 ${TESSEL_FUZZ_SLICE_PAGES}
    "Z:${CMAKE_BINARY_DIR}/fuzz-findings" ${fuzz_fixed_point})
add_test(NAME FuzzSlice.pictures COMMAND Fuzz pictures "${TESSEL_TEST_DATA}/Images" 1 0 ${TESSEL_FUZZ_SLICE_PICTURES}
    "Z:${CMAKE_BINARY_DIR}/fuzz-findings")
# The debug tree lays a wide table out in seconds of processor time: the slice's bound leaves room
# for that beside the tests running at once, and still ends a real hang.
set_tests_properties(FuzzSlice.pages FuzzSlice.pictures PROPERTIES TIMEOUT 900 ENVIRONMENT TESSEL_FUZZ_TIME_BOUND_MS=30000)
