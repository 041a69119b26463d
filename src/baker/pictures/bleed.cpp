#include "baker/pictures/bleed.h"

#include <utility>
#include <vector>

namespace baker {

void BleedColors(orvandel::Image& image) {
    const int width = image.GetWidth(), height = image.GetHeight();
    std::vector<bool> colored(static_cast<size_t>(width) * height);
    std::vector<std::pair<int, int>> front;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            colored[y * width + x] = image.GetPixel(x, y).A() != 0;
            if (colored[y * width + x]) front.emplace_back(x, y);
        }
    }

    for (size_t next = 0; next < front.size(); ++next) {
        const auto [x, y] = front[next];
        const orvandel::Color32 color = image.GetPixel(x, y).WithAlpha(0);
        for (const auto& [toX, toY] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (toX < 0 || toY < 0 || toX >= width || toY >= height || colored[toY * width + toX]) continue;
            colored[toY * width + toX] = true;
            image.SetPixel(toX, toY, color);
            front.emplace_back(toX, toY);
        }
    }
}

}  // namespace baker
