#pragma once

#include <array>

#include "measurement/point.h"

namespace vantrel {

// The demonstration's preset points, for the default picture shown in a
// 1280 x 720 area, in visiting order.
constexpr int kDemoReferenceWidth = 1280;
constexpr int kDemoReferenceHeight = 720;
inline constexpr std::array<PointF, 15> kDemoPresetPoints{{
    {73, 382}, {143, 421}, {232, 369}, {277, 408}, {331, 348},
    {454, 340}, {547, 415}, {600, 364}, {700, 422}, {753, 372},
    {905, 322}, {952, 392}, {984, 383}, {1110, 385}, {1247, 478},
}};

}  // namespace vantrel
