#pragma once
// Loading the data assets by path. The loader of each asset reads its whole tree of records, so it is instantiated
// once, in this folder (Load*.cpp); include this header rather than instantiating it again in every caller.
#include <string>

#include "data/Records.h"
#include "platform/resources/Resources.h"

#define VORN_LOADER(kind, Asset)                                                                            \
    kind template vorn::Ref<Asset> vorn::platform::Resources::Load<Asset>(                                \
        const std::string& path, vorn::platform::LoadReport& report, const std::string& referrer,          \
        const std::string& field);

VORN_LOADER(extern, vorn::GlobalInfo)
VORN_LOADER(extern, vorn::CharacterInfo)
VORN_LOADER(extern, vorn::MoveInfo)
VORN_LOADER(extern, vorn::AIInfo)
