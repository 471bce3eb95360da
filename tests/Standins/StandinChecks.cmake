# The stand-in modules' test program loads the modules from the program folder.
target_include_directories(StandinsTests PRIVATE ${CMAKE_SOURCE_DIR}/src/Converter)
target_link_libraries(StandinsTests PRIVATE StandinsCommon)
add_dependencies(StandinsTests Auto32w W001f32w W001t32w W049t32w)
