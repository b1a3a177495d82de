#pragma once
// Where a link in a folder leads, for every write that must change nothing outside the folder it
// goes into (the levels, the progress, the log): a link to a file in its own folder or below it
// may be followed; any other link is replaced by the file written, and what it led to stays.

#include <string>

class folder_link {
  public:
    // The file that `path` leads to, with every link on the way resolved, when that file is in
    // the folder of `path` or below it; empty when it is elsewhere or nowhere.
    static std::string inside_target(const std::string& path);
};
