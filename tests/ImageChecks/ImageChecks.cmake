# Checks of the picture readers and the GIF writer beside Pillow: one Wine run decodes every picture of a
# generated corpus, then a Linux step compares each with the independent decoder's result.
add_executable(ImagesRun ${CMAKE_CURRENT_SOURCE_DIR}/ImageChecks/ImagesRun.cpp)
target_link_libraries(ImagesRun PRIVATE TesselLib)
target_compile_options(ImagesRun PRIVATE ${TESSEL_WARNINGS})
set_target_properties(ImagesRun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(image_checks ${CMAKE_CURRENT_SOURCE_DIR}/ImageChecks/image-checks.sh)
set(image_outputs ${CMAKE_BINARY_DIR}/image-checks)
add_test(NAME ImagesOutputs COMMAND bash ${image_checks} produce ${image_outputs} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(ImagesOutputs PROPERTIES FIXTURES_SETUP image_outputs TIMEOUT ${TESSEL_TEST_TIMEOUT})
add_test(NAME Images-pillow COMMAND bash ${image_checks} check ${image_outputs} ${CMAKE_SOURCE_DIR})
set_tests_properties(Images-pillow PROPERTIES FIXTURES_REQUIRED image_outputs TIMEOUT ${TESSEL_TEST_TIMEOUT})
