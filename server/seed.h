#pragma once
// Loading the readable seed files of the demo store (see seed/README.md).
#include <string>
#include <vector>

namespace server {

class Store;

// Loads every seed file of the directory into the store in one transaction; raises
// Error naming the file and line of the first bad entry (the store is unchanged then).
void LoadSeed(Store& store, const std::string& seedDir);

// A tab-separated table: the header's column names and the rows, each as long as the
// header. Lines beginning with "#" and empty lines are skipped.
struct TsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines; // source line of each row
    int Column(const std::string& name) const;
};
TsvTable ReadTsv(const std::string& path);

} // namespace server
