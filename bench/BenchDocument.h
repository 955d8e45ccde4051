#pragma once
// A document and its view over the shipped configuration, for the benchmarks that print: the schema
// is the configuration's first, the hatch list "Standard", and the view saves no settings.
#include <memory>

#include "bench/BenchApplication.h"
#include "docview/document/QuorDoc.h"
#include "docview/view/QuorView.h"
#include "tests/support/ShippedConfiguration.h"

struct BenchDocument {
    ConfigurationTables tables;
    std::unique_ptr<CQuorDoc> document;
    std::unique_ptr<CQuorView> view;

    BenchDocument()
    {
        BenchApplication();
        QuorTest::LoadShippedConfiguration(tables);
        document = std::make_unique<CQuorDoc>(tables.schemas.front());
        view = std::make_unique<CQuorView>(document.get());
        view->saveSettingsWanted = [] { return false; };
        view->SetConfigurationTables(&tables);
    }
};
