#pragma once
#include <string>
#include <vector>

namespace tournament {

// The win matrix as a picture: one cell per pairing, red where the row's weapon loses, green
// where it wins, with the weapon ids along the edges and each row's share against the field.
class HeatMap {
public:
    // share[row][column] in 0..1, or negative where no round was played; fieldShare per row.
    static bool write(const std::string& path, const std::vector<std::string>& labels,
                      const std::vector<std::vector<double>>& share, const std::vector<double>& fieldShare,
                      const std::string& fontPath, std::string& error);
};

}  // namespace tournament
