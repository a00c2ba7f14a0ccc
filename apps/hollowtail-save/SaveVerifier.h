#pragma once

#include <ostream>
#include <string>

// `hollowtail-save verify`: looks at the save files of a persistent data folder (by the
// game's path rule: the folder's path string with the file names appended), says which it
// found, checks the digest pair byte for byte and that each record decodes, and shows each
// decoded record member by member. Touches nothing. The report always ends with a line
// "result: ...".
class SaveVerifier {
public:
    enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2, kNotFound = 3 };

    static int Verify(const std::string& folder, std::ostream& out);

private:
    static int Report(const std::string& folder, std::ostream& out);
};
