#pragma once
#include <QString>

namespace builddata {

// carabidae, wcarabidae and collez from <table>.csv in demoDir (header line of
// field names, one row per record). A missing file gives an empty table; each
// checklist gets exactly one control row either way.
void buildDemoTables(const QString& dataDir, const QString& demoDir);

} // namespace builddata
