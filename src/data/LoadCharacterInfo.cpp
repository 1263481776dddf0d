// The one instantiation of the CharacterInfo loader.
#include "data/Loading.h"

VORN_LOADER(, vorn::CharacterInfo)
