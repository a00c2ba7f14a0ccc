/*
 * Feeds one SHA-256 with a record for each save file, in a fixed order that shapes the result:
 * reordering the names would change the digest.
 */
#include "game/autoplay/RunDigest.h"

#include <string_view>
#include <vector>

#include "engine/io/DurableFiles.h"
#include "engine/io/Sha256.h"
#include "game/core/save/SavePaths.h"

std::string RunDigest::Of(const std::string& folder) {
    constexpr std::size_t kMaxSaveBytes = std::size_t{256} << 20;
    engine::Sha256 hash;
    const engine::DurableFiles& files = engine::DurableFiles::Durable();
    for (std::string_view name : {SavePaths::kDataFile, SavePaths::kCheckFile, SavePaths::kManagersFile}) {
        const std::string path = SavePaths::File(folder, name);
        hash.Add(name);
        hash.Add(std::string_view("\n", 1));
        if (!files.Exists(path)) {
            // An absent file stays distinct from an empty one, which adds "0\n".
            hash.Add("absent\n");
            continue;
        }
        const std::vector<std::uint8_t> bytes = files.ReadAll(path, kMaxSaveBytes);
        // The size marks where the content ends, so bytes cannot pass for the next record.
        hash.Add(std::to_string(bytes.size()) + "\n");
        hash.Add(bytes);
    }
    return engine::Sha256::Hex(hash.Finish());
}
