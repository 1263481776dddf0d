#pragma once
// Loads and checks all designer data under a content folder, as `vorn --check-content DIR` does.
//
// Layout: config.json is the configuration; characters/ holds character assets and moves/ move assets (any depth);
// input.json defines the named axes and buttons that the players' configured inputs name.
// Everything the configuration refers to is loaded through it; the other assets in those folders are loaded too,
// so that a file nothing refers to yet is still checked. The AI definition of every character is built into its
// inference system: each rule or label the inference system refuses is an error of that definition's file.
#include <filesystem>

#include "core/Forward.h"
#include "platform/records/LoadReport.h"

namespace vorn {

struct ContentCheck {
    platform::LoadReport report;
    Ref<GlobalInfo> config;
};

ContentCheck CheckContent(const std::filesystem::path& root);

// Story indexes that point outside the configured character and stage lists, and missing entries, as errors.
void CheckStoryIndexes(const GlobalInfo& config, const std::string& file, platform::LoadReport& report);

}  // namespace vorn
