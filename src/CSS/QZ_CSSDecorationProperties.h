// Registration of the background, border, colour, decoration, placement and list property classes.
#pragma once

// Makes the factory build these classes in place of their placeholders.
void QZ_RegisterDecorationPropertyClasses();
