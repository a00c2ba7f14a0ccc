#pragma once

#include <ostream>
#include <string>

// `hollowtail-save verify`: looks at the save files of a persistent data folder (by the
// game's path rule: the folder's path string with the file names appended), says which it
// found, checks the digest pair byte for byte and that each record decodes. Touches nothing.
class SaveVerifier {
public:
    enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2, kNotFound = 3 };

    static int Verify(const std::string& folder, std::ostream& out);
};
