// The one instantiation of the GlobalInfo loader.
#include "data/Loading.h"

VORN_LOADER(, vorn::GlobalInfo)
