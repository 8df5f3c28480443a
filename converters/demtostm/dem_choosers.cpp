// The terrain converter's chooser texts, in a file of their own so that the
// shell's tests offer the same ones.
#include "converter_shell.h"

const ChooserTexts conversionChoosers[2] = {
    {"Open VistaPro Binary DEM", "DEM (*.dem)\0*.dem\0All (*.*)\0*.*\0", "dem"},
    {"Save Simple Terrain Map", "STM (*.stm)\0*.stm\0All (*.*)\0*.*\0", "stm"},
};
