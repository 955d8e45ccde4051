#pragma once
// The configuration shipped with the program, read as the program reads it, for the tests and the
// benchmarks that draw with its patterns.
#include <filesystem>
#include <string>

#include "config/Quor_Log_Config.h"
#include "tests/support/TestSupport.h"

namespace QuorTest {

// The shipped configuration in `tables`, with the hatch list `hatchList` current.
inline void LoadShippedConfiguration(ConfigurationTables& tables, const std::wstring& hatchList = L"Standard")
{
    QuorLogConfig config(tables);
    ConfigMessageList messages;
    config.ResetConfiguration();
    const std::filesystem::path path = source_dir() / "resources" / "QuorLogConfig.txt";
    config.ReadConfigurationText(read_file(path), path.wstring(), messages);
    for (const auto& [id, list] : tables.hatchLists)
        if (list.GetName() == hatchList)
            tables.currentHatchListId = id;
}

} // namespace QuorTest
