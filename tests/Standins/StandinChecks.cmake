# The stand-in modules' test program loads the modules and the converter library from the program folder.
target_include_directories(StandinsTests PRIVATE ${CMAKE_SOURCE_DIR}/src/Converter)
target_link_libraries(StandinsTests PRIVATE StandinsCommon)
add_dependencies(StandinsTests StandinModules Wendlecast_U)
# These tests start the picture program some fifty times per run: each shard runs a second Wine process beside
# its own, and Wine now and then fails to start a process on a machine crowded past its cores. CTest counts
# two processors for each shard, so that "ctest -j N" keeps the Wine processes near N.
math(EXPR last_shard "${TESSEL_TEST_SHARDS} - 1")
foreach(index RANGE ${last_shard})
    set_tests_properties(StandinsTests.shard${index} PROPERTIES PROCESSORS 2)
endforeach()

# Checks with Linux tools: one Wine run makes every output, then each check reads them.
# Exports go through the converter library, whose string the run takes from TesselLib.
add_executable(StandinsRun ${CMAKE_CURRENT_SOURCE_DIR}/StandinChecks/StandinsRun.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Standins/StandinTestSupport.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Support/TestRecordingCallback.cpp)
target_include_directories(StandinsRun PRIVATE
    ${CMAKE_SOURCE_DIR}/src/Converter ${CMAKE_CURRENT_SOURCE_DIR}/Standins ${CMAKE_CURRENT_SOURCE_DIR}/Support)
target_link_libraries(StandinsRun PRIVATE TesselLib)
target_compile_options(StandinsRun PRIVATE ${TESSEL_WARNINGS})
target_link_options(StandinsRun PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(StandinsRun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(StandinsRun StandinModules Wendlecast_U)

set(standin_checks ${CMAKE_CURRENT_SOURCE_DIR}/StandinChecks/standin-checks.sh)
set(standin_outputs ${CMAKE_BINARY_DIR}/standin-checks)
add_test(NAME StandinsOutputs
    COMMAND bash ${standin_checks} produce ${standin_outputs} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/bin)
# It starts the picture program some forty times: two processors, as for the shards.
set_tests_properties(StandinsOutputs PROPERTIES FIXTURES_SETUP standin_outputs TIMEOUT ${TESSEL_TEST_TIMEOUT} PROCESSORS 2)
foreach(check doc-text office rtf-text pictures parsed)
    add_test(NAME Standins-${check} COMMAND bash ${standin_checks} ${check} ${standin_outputs} ${CMAKE_SOURCE_DIR})
    set_tests_properties(Standins-${check} PROPERTIES FIXTURES_REQUIRED standin_outputs TIMEOUT ${TESSEL_TEST_TIMEOUT})
endforeach()
