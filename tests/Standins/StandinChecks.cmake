# The stand-in modules' test program loads the modules from the program folder.
target_include_directories(StandinsTests PRIVATE ${CMAKE_SOURCE_DIR}/src/Converter)
target_link_libraries(StandinsTests PRIVATE StandinsCommon)
add_dependencies(StandinsTests Auto32w W001f32w W001t32w W049t32w)
foreach(number 504 512 513 521)
    add_dependencies(StandinsTests G${number}f32w G${number}t32w)
endforeach()
add_dependencies(StandinsTests Tolpin)
