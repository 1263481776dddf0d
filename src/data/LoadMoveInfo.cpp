// The one instantiation of the MoveInfo loader.
#include "data/Loading.h"

VORN_LOADER(, vorn::MoveInfo)
