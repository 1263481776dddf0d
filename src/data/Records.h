#pragma once
// Every record of the designer data, complete: include this where whole assets are loaded, so that every record
// and asset they refer to is known.
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Template.h"
