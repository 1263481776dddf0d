// The one instantiation of the AIInfo loader.
#include "data/Loading.h"

VORN_LOADER(, vorn::AIInfo)
