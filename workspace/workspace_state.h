#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/coefficient_reading.h"
#include "workspace/canvas_model.h"
#include "workspace/picture.h"
#include "workspace/point.h"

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

// Everything the workspace knows: the chain, the flags, the animation, the
// results, the demonstration and the pictures. Handlers and the tick read
// and write it; restart() is the only bulk change.
struct WorkspaceState {
    // Chain. Until an animation starts, points are the clicked positions and
    // lengths the raw segment lengths; from its first frame on, points_fixed
    // and lengths_rescaled are set and lengths hold whole numbers.
    std::vector<PointF> points;
    // The same points on the picture itself, in its working copy's pixels,
    // so the chain can follow the picture when the canvas changes size.
    std::vector<PointF> picture_points;
    std::vector<ItemId> point_obj;
    std::vector<ItemId> ghost_point_obj;
    std::vector<ItemId> line_obj;
    std::vector<ItemId> ghost_line_obj;
    std::vector<double> lengths;
    bool points_fixed = false;
    bool lengths_rescaled = false;

    // Flags.
    bool allow_add = true;
    bool calculation_state = true;
    bool animation_state = false;
    bool demo_state = false;
    // The coefficient's reading is due; it runs in a tick after the one
    // that showed the values, so that it never holds them up.
    bool reading_state = false;

    // Animation.
    int smoothness = 400;
    std::optional<std::vector<long long>> coords_x;
    std::optional<std::vector<PointF>> new_coords;
    std::optional<std::vector<PointF>> check_copy;
    std::optional<std::vector<PointF>> shifts;

    // Results.
    double std = 0.0;
    double mean = 0.0;
    double coef = 0.0;
    // What the coefficient says (interval, chance band, p-value, reading),
    // once worked out for the straightened chain.
    std::optional<CoefficientFigures> reading;

    // Demonstration.
    std::vector<PointF> demo_points{kDemoPresetPoints.begin(), kDemoPresetPoints.end()};
    std::optional<int> demo_ind;
    std::optional<PointF> demo_shift;
    std::optional<PointF> demo_point;
    std::optional<ItemId> demo_obj;
    PictureHandle cursor;
    int demo_counter = 0;

    // Pictures. source_img is the decoded working copy of the current
    // picture; pil_img is it stretched to the canvas, img what the canvas shows.
    std::vector<std::string> img_names;
    int counter = 0;
    std::optional<std::string> img_name;
    PictureHandle source_img;
    PictureHandle pil_img;
    PictureHandle img;
    std::optional<ItemId> img_obj;
};

// The two process-wide values beside the workspace state: the language
// (0 Russian, 1 English) and the entry counter (0 before the first entry
// into the workspace, 1 until the next tick, 2 afterwards).
struct SessionFlags {
    int english = 0;
    int costil = 0;
};

}  // namespace vantrel
